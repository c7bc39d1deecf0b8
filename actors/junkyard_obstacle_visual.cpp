/*
 * Keeps the handle of the poke motion it starts, so that disposal can kill the motion before the
 * base class is disposed.
 */
#include "actors/junkyard_obstacle_visual.hpp"

#include "actors/obstacle_idle_motion.hpp"

namespace kvo::zeph {

void JunkyardObstacleVisual::onStart() {
    const ObstacleIdleMotion::Timing timing = ObstacleIdleMotion::Begin(transform());
    m_PokeSequence = ObstacleIdleMotion::Poke(transform(), timing);
}

void JunkyardObstacleVisual::DisposeSelf() {
    ObstacleIdleMotion::Kill(m_PokeSequence);
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
