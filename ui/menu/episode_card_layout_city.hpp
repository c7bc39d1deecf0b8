#pragma once
// The city card's illustration: two search lights sweep against each other and the clouds turn
// slowly.
#include "platform/core/ref.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui/menu/parallax_card_layout.hpp"

namespace kvo::zeph {

class EpisodeCardLayoutCity : public ParallaxCardLayout {
public:
    static constexpr float SEARCH_LIGHT_DEGREES = 50.0f;
    static constexpr float SEARCH_LIGHT_HALF_PERIOD = 10.0f;
    static constexpr float CLOUDS_TURN_TIME = 360.0f;

    platform::Ref<platform::ui::RectTransform> m_Clouds;
    platform::Ref<platform::ui::RectTransform> m_SearchLight1;
    platform::Ref<platform::ui::RectTransform> m_SearchLight2;

protected:
    void BuildSequences() override;
};

}  // namespace kvo::zeph
