#include "ui/menu/episode_card_layout_junkyard.hpp"

#include "platform/tween/transform_tweens.hpp"

namespace kvo::zeph {

void EpisodeCardLayoutJunkyard::BuildSequences() {
    namespace tween = platform::tween;
    AddSway(m_BossLeftArm.get(), -ARM_DEGREES, ARM_HALF_PERIOD);
    if (!m_Clouds) return;
    // Not relative: each loop jumps back to the start x.
    tween::Sequence clouds = tween::sequence();
    clouds.append(
        tween::localMoveX(m_Clouds.get(), CLOUDS_END_X, CLOUDS_DRIFT_TIME).ease(tween::Ease::Linear));
    clouds.loops(-1, tween::LoopType::Restart).target(this);
    m_Sequences.push_back(clouds);
}

}  // namespace kvo::zeph
