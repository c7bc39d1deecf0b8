/*
 * Holds the timings, sizes and scene references of an effect that is used in two steps: set the
 * amounts, then play. Times are in seconds on the tween sequence, and each amount above zero adds
 * one part to it.
 */
#pragma once
// The Vuzez Edir and experience a defeated minion gives, rising and spinning over it.
#include <cstdint>

#include "effects/camera_facing_effect.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class MinionRewardEffect : public CameraFacingEffect {
public:
    // Equals the length of the tags in REWARD_XP_TEXT, 12 for the opening and 8 for the closing
    // one, so the two constants must change together.
    static constexpr int32_t REWARD_EXPERIENCE_LETTER_REMOVE_COUNT = 20;
    // Estimated width of one character, used in place of measuring the text.
    static constexpr float REWARD_TEXT_CHARACTER_LENGTH = 1.3f;
    static constexpr float REWARD_GLOW_WIDTH = 1.0f;
    static constexpr float REWARD_HEIGHT_START = 0.5f;
    static constexpr float REWARD_HEIGHT_END = 1.0f;
    static constexpr float REWARD_ROOT_SCALE_END = 0.35f;
    static constexpr float REWARD_IMAGE_SCALE_END = 1.0f;
    static constexpr float REWARD_FADE_START = 1.0f;
    static constexpr float REWARD_FADE_END = 0.0f;
    // Also times the glow's own growth and fade-in, which begin once the root has finished
    // growing.
    static constexpr float REWARD_SCALE_TIME = 0.25f;
    static constexpr float REWARD_MOVE_TIME = 0.75f;
    static constexpr float REWARD_SPIN_TIME = 0.25f;
    static constexpr float REWARD_FADE_TIME = 0.33f;
    // Counted from the end of the rise, not of the shorter spin.
    static constexpr float REWARD_PAUSE_TIME = 0.2f;
    static constexpr float REWARD_PARTICLE_START_TIME = 0.25f;
    // Applies only when both rewards are shown.
    static constexpr float REWARD_EXPERIENCE_START_TIME = 0.6f;
    // Must keep the {0} placeholder, which SetRewardAmounts replaces without checking that it was
    // found.
    static constexpr const char* REWARD_XP_TEXT = "XP<color=#fff>{0}</color>";
    static constexpr platform::Vec3 REWARD_LOCALPOS_START{0.0f, 0.0f, -1.0f};
    // One full turn about y when the root starts unrotated.
    static constexpr platform::Vec3 REWARD_ROTATION_END{0.0f, 360.0f, 0.0f};

    platform::Ref<platform::Object> m_VisualElements;
    platform::Ref<platform::render::ParticleSystem> m_StarParticleSystem;
    platform::Ref<platform::Transform> m_VuzezEdirRoot;
    platform::Ref<platform::render::SpriteRenderer> m_VuzezEdirIcon;
    platform::Ref<platform::ui::Text> m_VuzezEdirAmountText;
    platform::Ref<platform::render::SpriteRenderer> m_VuzezEdirGlow;
    platform::Ref<platform::Transform> m_ExperienceRoot;
    platform::Ref<platform::ui::Text> m_ExperienceText;
    platform::Ref<platform::render::SpriteRenderer> m_ExperienceGlow;

    // These two tests gate both the layout and the building of the parts, so the two stay in step.
    bool VuzezEdirEnabled() const { return m_VuzezEdirReward > 0; }
    bool ExperienceEnabled() const { return m_ExperienceReward > 0; }

    void SetRewardAmounts(int32_t vuzezEdirRewards, int32_t experienceRewards);
    void Play() override;

protected:
    void onEnable() override;
    void Face() override;
    void DisposeSelf() override;

private:
    void Animate();
    // One part: grow, rise and spin with the glow, pause, fade out.
    platform::tween::Sequence BuildPart(platform::Transform* root, platform::render::SpriteRenderer* icon,
                                        platform::ui::Text* text, platform::render::SpriteRenderer* glow);

    int32_t m_VuzezEdirReward = 0;
    int32_t m_ExperienceReward = 0;
    // True from Play until Animate runs, or until enabling or disposal cancels it.
    bool m_PlayPending = false;
};

}  // namespace kvo::zeph
