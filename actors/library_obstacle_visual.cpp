/*
 * Starts the idle motion selected by m_AnimType and keeps its handle, so that disposal can kill it
 * before the base class is disposed.
 */
#include "actors/library_obstacle_visual.hpp"

#include "actors/obstacle_idle_motion.hpp"

namespace kvo::zeph {

void LibraryObstacleVisual::onStart() {
    const ObstacleIdleMotion::Timing timing = ObstacleIdleMotion::Begin(transform());
    switch (m_AnimType) {
        case EAnimType::Poke:
            m_AnimSequence = ObstacleIdleMotion::Poke(transform(), timing);
            break;
        case EAnimType::Rotate:
            // The turn takes no timing; Begin has still run for it.
            m_AnimSequence = ObstacleIdleMotion::Rotate(transform());
            break;
    }
}

void LibraryObstacleVisual::DisposeSelf() {
    ObstacleIdleMotion::Kill(m_AnimSequence);
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
