/*
 * Sets the city card's background moving: two search lights swaying in opposite directions and, if
 * present, clouds that turn forever.
 */
#include "ui/menu/episode_card_layout_city.hpp"

#include "platform/tween/transform_tweens.hpp"

namespace kvo::zeph {

void EpisodeCardLayoutCity::BuildSequences() {
    namespace tween = platform::tween;
    AddSway(m_SearchLight1.get(), -SEARCH_LIGHT_DEGREES, SEARCH_LIGHT_HALF_PERIOD);
    AddSway(m_SearchLight2.get(), SEARCH_LIGHT_DEGREES, SEARCH_LIGHT_HALF_PERIOD);
    if (!m_Clouds) return;
    tween::Sequence clouds = tween::sequence();
    // Linear easing and a full 360 degrees make the restart invisible, since each turn ends in the
    // orientation it began with.
    clouds.append(tween::localRotate(m_Clouds.get(), platform::Vec3(0.0f, 0.0f, 360.0f), CLOUDS_TURN_TIME,
                                     tween::RotateMode::Beyond360)
                      .ease(tween::Ease::Linear));
    clouds.relative().loops(-1, tween::LoopType::Restart).target(this);
    m_Sequences.push_back(clouds);
}

}  // namespace kvo::zeph
