#pragma once
// The pirate card's illustration: the water and the ship bob on one looping background sequence
// (the ship also rocks), and three tentacles sway in the foreground.
#include "platform/core/ref.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui/menu/parallax_card_layout.hpp"

namespace kvo::zeph {

class EpisodeCardLayoutPirate : public ParallaxCardLayout {
public:
    static constexpr float BOB_HEIGHT = 50.0f;
    static constexpr float BOB_HALF_PERIOD = 10.0f;
    static constexpr float SHIP_START = 2.0f;
    static constexpr float SHIP_ROCK_DEGREES = 10.0f;
    static constexpr float SHIP_ROCK_OUT_AT = 12.0f;
    static constexpr float SHIP_ROCK_OUT_TIME = 5.0f;
    static constexpr float SHIP_ROCK_BACK_AT = 17.0f;
    static constexpr float SHIP_ROCK_BACK_TIME = 7.5f;

    platform::Ref<platform::ui::RectTransform> m_Water;
    platform::Ref<platform::ui::RectTransform> m_Ship;
    platform::Ref<platform::ui::RectTransform> m_Tentacle1;
    platform::Ref<platform::ui::RectTransform> m_Tentacle2;
    platform::Ref<platform::ui::RectTransform> m_Tentacle3;

protected:
    void BuildSequences() override;
};

}  // namespace kvo::zeph
