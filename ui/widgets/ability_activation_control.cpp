/*
 * Drives an ability button through NORMAL, ACTIVE while its meter drains, and COOL_DOWN while its
 * overlay drains. SetAbility stores the two durations, and Activate builds from them one sequence
 * that moves the state along and ends in NORMAL. Another ability's activity is kept in a separate
 * flag, which blocks presses and scales the button without touching the state. Both sequences are
 * registered with DeltaTimeManager and are disposed through it.
 */
#include "ui/widgets/ability_activation_control.hpp"

#include <memory>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/tweens.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/ability_definition_extensions.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

void AbilityActivationControl::onCreate() {
    AbilityControl::onCreate();
    // PaintBackground does nothing until this lookup is there.
    m_AbilityUILookup =
        velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(HUD_LOOKUP);
    if (m_DisabledOverlay) m_DisabledOverlay->setActive(false);
    if (m_CoolDownOverlay) m_CoolDownOverlay->setFillAmount(0.0f);
    if (m_ActivationMeter) m_ActivationMeter->setFillAmount(0.0f);
}

void AbilityActivationControl::DisposeSelf() {
    // The sequences' callbacks capture this, so both are stopped before the base class tears the
    // control down.
    DisposeScaleSequence();
    DisposeActivationSequence();
    AbilityControl::DisposeSelf();
}

void AbilityActivationControl::SetAbility(std::shared_ptr<AbilityDefinition> ability) {
    StoreAbility(std::move(ability));
    UpdateAbilityDetails();
    // Read back from the base class because the argument has been moved from.
    const std::shared_ptr<AbilityDefinition>& shown = Ability();
    // The durations are sampled for the current level, and Activate does not look at the level
    // again. A null ability gives zero for both.
    m_ActivationDuration = shown ? AbilityDefinitionExtensions::GetDurationForLevel(*shown, Level()) : 0.0f;
    m_CoolDownDuration = shown ? AbilityDefinitionExtensions::GetCoolDownForLevel(*shown, Level()) : 0.0f;
}

// Changes the look only; the state and the press test stay as they are.
void AbilityActivationControl::SetInactive() {
    PaintBackground(INACTIVE_BACKGROUND_NAME);
    if (m_AbilityButtonBackground) m_AbilityButtonBackground->setColor(INACTIVE_COLOR);
}

void AbilityActivationControl::HandleOnPress() {
    // Presses are dropped while this ability runs or cools down and while another one is active.
    if (m_State != ActivationState::NORMAL || m_IsOtherAbilityActive) return;
    AbilityControl::HandleOnPress();
}

void AbilityActivationControl::Activate() {
    m_State = ActivationState::ACTIVE;
    PaintBackground(USED_ABILITY_BACKGROUND_NAME);
    if (m_ActivationMeter) m_ActivationMeter->setFillAmount(1.0f);
    if (m_CoolDownOverlay) m_CoolDownOverlay->setFillAmount(0.0f);
    // A sequence left from an earlier activation could otherwise change the state in the middle of
    // the new run.
    DisposeActivationSequence();

    platform::tween::Sequence sequence = platform::tween::sequence().target(this);
    sequence.append(platform::ui::tweenFillAmount(m_ActivationMeter.get(), 0.0f, m_ActivationDuration)
                        .ease(platform::tween::Ease::Linear));
    // Runs between the two tweens. With a duration of 5 and a cool-down of 20 the control is
    // ACTIVE for the first 5 seconds and in COOL_DOWN until second 25.
    sequence.appendCallback([this] {
        m_State = ActivationState::COOL_DOWN;
        if (m_CoolDownOverlay) m_CoolDownOverlay->setFillAmount(1.0f);
        UpdateDisabledOverlay();
    });
    // Holds the tween's current value. It is shared because both lambdas outlive this call.
    auto left = std::make_shared<float>(1.0f);
    sequence.append(platform::tween::to([left] { return *left; },
                                        [this, left](float v) {
                                            *left = v;
                                            if (m_CoolDownOverlay) m_CoolDownOverlay->setFillAmount(v);
                                        },
                                        0.0f, m_CoolDownDuration)
                        .ease(platform::tween::Ease::Linear));
    sequence.onComplete([this] {
        // The state is set before the overlay is refreshed, because UpdateDisabledOverlay reads
        // it. The overlay stays on if another ability is still active.
        m_State = ActivationState::NORMAL;
        PaintBackground(READY_ABILITY_BACKGROUND_NAME);
        UpdateDisabledOverlay();
        DisposeActivationSequence();
    });
    m_ActivationSequence = sequence;
    DeltaTimeManager::RegisterSequence(sequence);
}

void AbilityActivationControl::OtherAbilityActivated() {
    // Set at once and not inside the sequence, so presses are blocked before the first tween step.
    m_IsOtherAbilityActive = true;
    DisposeScaleSequence();
    platform::tween::Sequence sequence = platform::tween::sequence().target(this);
    // The overlay appears before the button shrinks, whereas OtherAbilityEnded refreshes it only
    // after the button has grown back.
    sequence.appendCallback([this] { UpdateDisabledOverlay(); });
    // No ease: the tweens' own out-quad default.
    sequence.append(platform::tween::localScale(&transform(), OTHER_ABILITY_ACTIVE_SCALE, SCALE_DURATION));
    sequence.onComplete([this] { DisposeScaleSequence(); });
    m_ScaleSequence = sequence;
    DeltaTimeManager::RegisterSequence(sequence);
}

void AbilityActivationControl::OtherAbilityEnded() {
    // An end without a matching start is ignored, so it does not restart the scale tween.
    if (!m_IsOtherAbilityActive) return;
    m_IsOtherAbilityActive = false;
    DisposeScaleSequence();
    platform::tween::Sequence sequence = platform::tween::sequence().target(this);
    sequence.append(platform::tween::localScale(&transform(), 1.0f, SCALE_DURATION));
    // The flag is already cleared, so the overlay goes away here unless this ability is cooling
    // down.
    sequence.appendCallback([this] { UpdateDisabledOverlay(); });
    sequence.onComplete([this] { DisposeScaleSequence(); });
    m_ScaleSequence = sequence;
    DeltaTimeManager::RegisterSequence(sequence);
}

void AbilityActivationControl::UpdateDisabledOverlay() {
    if (m_DisabledOverlay)
        m_DisabledOverlay->setActive(m_State == ActivationState::COOL_DOWN || m_IsOtherAbilityActive);
}

void AbilityActivationControl::PaintBackground(const char* spriteName) {
    if (m_AbilityButtonBackground && m_AbilityUILookup)
        m_AbilityButtonBackground->setSprite(m_AbilityUILookup->GetSpriteByName(spriteName));
}

void AbilityActivationControl::DisposeScaleSequence() {
    // The member is emptied before the disposal, so a nested call from a sequence callback finds
    // nothing left to dispose. An empty or finished sequence is not active and is skipped.
    platform::tween::Sequence sequence = m_ScaleSequence;
    m_ScaleSequence = {};
    if (sequence.isActive()) DeltaTimeManager::DisposeSequence(sequence);
}

void AbilityActivationControl::DisposeActivationSequence() {
    // Also reached from the sequence's own completion callback, so the local copy keeps a handle
    // while the member is cleared.
    platform::tween::Sequence sequence = m_ActivationSequence;
    m_ActivationSequence = {};
    if (sequence.isActive()) DeltaTimeManager::DisposeSequence(sequence);
}

}  // namespace kvo::zeph
