#pragma once
// The star burst where the boss was hit.
#include <string>

#include "effects/camera_facing_effect.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class BossHitEffect : public CameraFacingEffect {
public:
    static constexpr platform::Vec3 EFFECT_POSITION{0.0f, 2.75f, 2.75f};
    static constexpr float BURST_SCALE_START = 0.35f;
    static constexpr float BURST_SCALE_END = 1.2f;
    static constexpr float BURST_SCALE_TIME = 0.33f;
    static constexpr float TEXT_DELAY = 0.1f;
    static constexpr float TEXT_HEIGHT_START = 0.9f;
    static constexpr float TEXT_HEIGHT_END = 3.5f;
    static constexpr float TEXT_MOVE_TIME = 0.6f;
    static constexpr float TEXT_FADE_TIME = 0.1f;
    static constexpr float TEXT_FADE_START = 0.6f;

    platform::Ref<platform::render::SpriteRenderer> m_StarBurst;
    platform::Ref<platform::ui::Text> m_PercentageText;

    platform::Vec3 Offset() const override { return EFFECT_POSITION; }
    void Play() override;
    // "{0}%" with the boss's hit points left, in percent rounded up and at most 99.
    static std::string BuildBossHitPointPercentageText();

protected:
    void onEnable() override;
    void Face() override;
};

}  // namespace kvo::zeph
