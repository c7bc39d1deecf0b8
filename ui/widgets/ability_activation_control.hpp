#pragma once
// The run HUD's ability button. A press starts its timeline: an activation meter drains over the
// ability's duration, then a cool-down overlay over the cool-down, and only then does it take presses
// again. While another ability runs it shrinks and shows a disabled overlay. Its sequences follow the
// run's time scale through DeltaTimeManager, so they stand still while the run is paused.
#include "platform/core/object.hpp"
#include "platform/tween/sequence.hpp"
#include "ui/widgets/ability_control.hpp"

namespace kvo::zeph {

class AbilityActivationControl : public AbilityControl {
public:
    enum class ActivationState : int32_t { NORMAL = 0, ACTIVE = 1, COOL_DOWN = 2 };

    static constexpr const char* READY_ABILITY_BACKGROUND_NAME = "ButtonRoundHighlightBlack";
    static constexpr const char* USED_ABILITY_BACKGROUND_NAME = "ButtonRoundSimpleBlack";
    static constexpr const char* INACTIVE_BACKGROUND_NAME = "ButtonRoundDisabledBlack";
    static constexpr float OTHER_ABILITY_ACTIVE_SCALE = 0.75f;
    static constexpr float SCALE_DURATION = 0.1f;
    static constexpr platform::Color INACTIVE_COLOR{1.0f, 1.0f, 1.0f, 0.2f};
    static constexpr const char* HUD_LOOKUP = "LibraryGameViewUIAssets_VUSpriteLookup.template";

    // Set in the template.
    platform::Ref<platform::Object> m_DisabledOverlay;
    platform::Ref<platform::ui::Image> m_AbilityButtonBackground;
    platform::Ref<platform::ui::Image> m_CoolDownOverlay;
    platform::Ref<platform::ui::Image> m_ActivationMeter;

    ActivationState State() const { return m_State; }
    bool IsOtherAbilityActive() const { return m_IsOtherAbilityActive; }
    float ActivationDuration() const { return m_ActivationDuration; }
    float CoolDownDuration() const { return m_CoolDownDuration; }

    void onCreate() override;

    using AbilityControl::SetAbility;
    // Takes the duration and cool-down of the shown level; later level changes keep them.
    void SetAbility(std::shared_ptr<AbilityDefinition> ability) override;
    // The disabled look of a button the run never uses.
    void SetInactive();
    void Activate();
    void OtherAbilityActivated();
    void OtherAbilityEnded();

protected:
    void DisposeSelf() override;
    bool ShouldUpdateBackground() const override { return false; }
    void HandleOnPress() override;

private:
    void UpdateDisabledOverlay();
    void PaintBackground(const char* spriteName);
    void DisposeScaleSequence();
    void DisposeActivationSequence();

    platform::tween::Sequence m_ScaleSequence;
    platform::tween::Sequence m_ActivationSequence;
    ActivationState m_State = ActivationState::NORMAL;
    bool m_IsOtherAbilityActive = false;
    float m_ActivationDuration = 0.0f;
    float m_CoolDownDuration = 0.0f;
    velmo::SpriteAtlasLookup* m_AbilityUILookup = nullptr;
};

}  // namespace kvo::zeph
