#pragma once
// The library card's illustration: Nubbo swings both arms, a bullet and its tail fly once, ink
// drops drift once, and the tilt also grows or shrinks the shelves and the background.
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui/menu/parallax_card_layout.hpp"

namespace kvo::zeph {

class EpisodeCardLayoutLibrary : public ParallaxCardLayout {
public:
    static constexpr float ARM_DEGREES = 30.0f;
    static constexpr float ARM_HALF_PERIOD = 10.0f;
    static constexpr float BULLET_DISTANCE = 400.0f;
    static constexpr float BULLET_TIME = 360.0f;
    static constexpr float BULLET_TAIL_TIME = 540.0f;
    static constexpr float INK_DROP_DISTANCE = -1000.0f;
    static constexpr float INK_DROP_TIME = 600.0f;
    static constexpr float FRONT_SHELVES_SCALE_FACTOR = 0.01f;
    static constexpr float BACK_SCALE_FACTOR = 0.007f;

    platform::Ref<platform::ui::RectTransform> m_NubboLeftArm;
    platform::Ref<platform::ui::RectTransform> m_NubboRightArm;
    platform::Ref<platform::ui::RectTransform> m_ShelvesFront;
    platform::Ref<platform::ui::RectTransform> m_ShelvesBack;
    platform::Ref<platform::ui::RectTransform> m_Background;
    platform::Ref<platform::ui::RectTransform> m_Bullet;
    platform::Ref<platform::ui::RectTransform> m_BulletTail;
    std::vector<platform::Ref<platform::ui::RectTransform>> m_InkDrops;

protected:
    void BuildSequences() override;
    // Adds factor x 0.01 to every axis of the front shelves' scale and factor x 0.007 to the
    // back shelves' and the background's; the changes add up frame after frame.
    void ParallaxUpdate(float parallaxFactor) override;
};

}  // namespace kvo::zeph
