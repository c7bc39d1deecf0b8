#pragma once
// The junkyard card's illustration: the boss swings its left arm and the clouds drift across.
#include "platform/core/ref.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui/menu/parallax_card_layout.hpp"

namespace kvo::zeph {

class EpisodeCardLayoutJunkyard : public ParallaxCardLayout {
public:
    static constexpr float ARM_DEGREES = 50.0f;
    static constexpr float ARM_HALF_PERIOD = 10.0f;
    static constexpr float CLOUDS_END_X = 600.0f;
    static constexpr float CLOUDS_DRIFT_TIME = 60.0f;

    platform::Ref<platform::ui::RectTransform> m_Clouds;
    platform::Ref<platform::ui::RectTransform> m_BossLeftArm;

protected:
    void BuildSequences() override;
};

}  // namespace kvo::zeph
