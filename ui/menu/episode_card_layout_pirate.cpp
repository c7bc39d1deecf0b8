/*
 * Builds one endless background loop for the water and the ship and hands the tentacles to
 * AddSway. Bob and Rock return pieces written as offsets; BuildSequences places them by time and
 * makes the whole relative before looping it.
 */
#include "ui/menu/episode_card_layout_pirate.hpp"

#include "platform/tween/transform_tweens.hpp"

namespace kvo::zeph {

namespace {

namespace tween = platform::tween;

// Up by the bob height and back down, each over the half period, eased in-out-cubic.
tween::Sequence Bob(platform::ui::RectTransform* element) {
    tween::Sequence bob = tween::sequence();
    bob.append(tween::localMoveY(element, EpisodeCardLayoutPirate::BOB_HEIGHT,
                                 EpisodeCardLayoutPirate::BOB_HALF_PERIOD)
                   .ease(tween::Ease::InOutCubic))
        .append(tween::localMoveY(element, -EpisodeCardLayoutPirate::BOB_HEIGHT,
                                  EpisodeCardLayoutPirate::BOB_HALF_PERIOD)
                    .ease(tween::Ease::InOutCubic));
    return bob;
}

tween::Tween Rock(platform::ui::RectTransform* element, float degrees, float duration) {
    return tween::localRotate(element, platform::Vec3(0.0f, 0.0f, degrees), duration,
                              tween::RotateMode::Beyond360)
        .ease(tween::Ease::InOutCubic);
}

}  // namespace

void EpisodeCardLayoutPirate::BuildSequences() {
    if (m_Water || m_Ship) {
        tween::Sequence background = tween::sequence();
        if (m_Water) background.insert(0.0f, Bob(m_Water.get()));
        if (m_Ship) {
            tween::Sequence ship = Bob(m_Ship.get());
            // The bob lasts 20; the rock goes out from 12 to 17 and back from 17 to 24.5, so the
            // ship's part outlasts its bob by 4.5.
            ship.insert(SHIP_ROCK_OUT_AT, Rock(m_Ship.get(), -SHIP_ROCK_DEGREES, SHIP_ROCK_OUT_TIME))
                .insert(SHIP_ROCK_BACK_AT, Rock(m_Ship.get(), SHIP_ROCK_DEGREES, SHIP_ROCK_BACK_TIME));
            background.insert(SHIP_START, ship);
        }
        // The offsets cancel out (50 and -50, -10 and 10 degrees), so a restart shows no jump. A
        // loop lasts 26.5 with the ship (2 + 24.5), 20 with water alone.
        background.relative().loops(-1, tween::LoopType::Restart).target(this);
        m_Sequences.push_back(background);
    }
    AddSway(m_Tentacle1.get(), 25.0f, 8.0f);
    AddSway(m_Tentacle2.get(), -15.0f, 5.0f);
    AddSway(m_Tentacle3.get(), -20.0f, 6.0f);
}

}  // namespace kvo::zeph
