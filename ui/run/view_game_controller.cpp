/*
 * Drives the display shown during a run: it fills bars, portraits, counters and ability buttons
 * from the loaded template and then follows the session through three binding handlers. Play-in
 * leads to the intro, the intro to a countdown, and the countdown to SetVisibility, which switches
 * touch input, timers and the sliding header and footer together. Pause, second chance and
 * nightmare reset come back through the same countdown. Sequences tied to run time are registered
 * with DeltaTimeManager, while the countdown and the slide use real time. Callbacks capture the
 * controller, so DisposeSelf has to stop them before it drops its members.
 */
#include "ui/run/view_game_controller.hpp"

#include <cmath>

#include "app/audio_group.hpp"
#include "app/zeph_application.hpp"
#include "effects/status_effect_particles.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/tweens.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/environment/world_bend_manager.hpp"
#include "run/input/character_input_control.hpp"
#include "run/input/input_manager.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/status_effect_type.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"
#include "ui/menu/goal_control.hpp"
#include "ui/run/detail/hud_sprites.hpp"
#include "ui/run/episode_intro_control.hpp"
#include "ui/run/game_health_bar_controller.hpp"
#include "ui/run/modal_pause_controller.hpp"
#include "ui/widgets/ability_activation_control.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/fps_tracker.hpp"
#include "util/quantity_util.hpp"
#include "util/sequence_extensions.hpp"
#include "util/ui_util.hpp"

namespace kvo::zeph {

namespace {

using platform::tween::Ease;
using platform::tween::UpdateType;

// Just a starting reserve: the texts built later may be longer, and the same buffer serves both
// the distance and the experience label.
constexpr size_t STRING_BUILDER_CAPACITY = 5;

using detail::SpriteFrom;

velmo::SpriteAtlasLookup* Lookup(const std::string& key) {
    return detail::FindSpriteLookup(key);
}

// A sequence on real time: it runs on while the run is paused.
platform::tween::Sequence RealTimeSequence(const platform::Trackable* owner) {
    return platform::tween::sequence().target(owner).update(UpdateType::Normal, true);
}

}  // namespace

ViewGameController::ViewGameController(std::shared_ptr<GameSession> gameSession)
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {}),
      m_GameSession(std::move(gameSession)) {
    m_StringBuilder.reserve(STRING_BUILDER_CAPACITY);
}

ViewGameController::~ViewGameController() = default;

// Lists six fixed libraries plus those named by the boss and the character. A session without a
// boss, or without a character that has a definition, adds no key for it.
std::vector<std::string> ViewGameController::RequiredLibrariesForGameSessionVO(
    const GameSession& gameSession) {
    std::vector<std::string> keys = {"LibraryGameViewUIAssets", "LibraryGPCommonUIAssets",
                                     "LibraryGoalsUIAssets",    "LibraryAbilityIconsUIAssets",
                                     "LibraryCoreUIAssets",     "LibraryAudioInitial"};
    if (gameSession.BossSession) keys.push_back(gameSession.BossSession->BossUIAssetLibrary());
    if (gameSession.CharacterSession) {
        if (std::shared_ptr<CharacterDefinition> character = gameSession.CharacterSession->Definition())
            keys.push_back(character->CharacterUIAssetLibrary);
    }
    return keys;
}

void ViewGameController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                            velmo::LibraryHandle* libraryHandle) {
    if (m_GameSession && libraryHandle) {
        // Content without a library of its own names none.
        std::vector<std::string> keys = RequiredLibrariesForGameSessionVO(*m_GameSession);
        std::erase(keys, std::string());
        // Added before the base hook runs, because the base gets the same handle and should find
        // these libraries in it.
        libraryHandle->AddLibraries(keys);
    }
    AbstractZEPHController::PreloadContentHook(sequence, libraryHandle);
}

// Puts the view in its starting state: buttons off, header and footer at their hidden offsets,
// touch input off. The buttons come on in InitAfterPlayInComplete, the rest after the first
// countdown.
void ViewGameController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ViewGameContent>();
    WorldBendManager::ToggleBend(true);
    if (!m_Content) return;
    ViewGameContent& content = *m_Content;

    if (content.CheatBtn) content.CheatBtn->setActive(false);
    if (content.FPSDisplay) content.FPSDisplay->setActive(false);
    DisableInteraction();
    if (content.CountdownImage) content.CountdownImage->object().setActive(false);
    HideWeaponIcon();

    SetupAbilityControls();
    // The upgrade decides the alpha and not whether the label is active, so the fortune ability
    // can fade it in for a player without the upgrade.
    if (content.VuzezEdirMultiplierLbl)
        content.VuzezEdirMultiplierLbl->setAlpha(
            ZEPHApplication::Instance()->UserData()->DoesOwnDoubleVuzezEdirUpgrade() ? 1.0f : 0.0f);
    SetupPortraits();
    SubscribeBindings();

    SetVuzezEdirLabel(0);
    SetDistance(0.0);

    // Built once and replayed for each gain: it starts paused, survives its completion and is
    // rewound, so the next play begins from rest.
    m_VuzezEdirJumpSequence = platform::tween::sequence().target(this).killOnComplete(false).pause();
    m_VuzezEdirJumpSequence.append(platform::tween::punchPosition(
        content.VuzezEdirAnimRoot.get(), platform::Vec3(0.0f, VUZEZ_EDIR_JUMP_HEIGHT, 0.0f),
        VUZEZ_EDIR_JUMP_DURATION, VUZEZ_EDIR_JUMP_VIBRATO, 0.0f));
    m_VuzezEdirJumpSequence.onComplete([this] { m_VuzezEdirJumpSequence.rewind(); });
    DeltaTimeManager::RegisterSequence(m_VuzezEdirJumpSequence);

    if (content.Header) content.Header->setAnchoredPosition(platform::Vec2(0.0f, HEADER_HIDE_OFFSET));
    if (content.Footer) content.Footer->setAnchoredPosition(platform::Vec2(0.0f, -FOOTER_HIDE_OFFSET));

    m_EpisodeIntro =
        velmo::AssetManager::Instance()->CreateUnmanagedComponent<EpisodeIntroControl>(INTRO_TEMPLATE_ID);
    m_EpisodeIntro->transform().setParent(content.IntroHolder.get(), false);
    // The intro is removed by DisposeIntro, either when it completes or when the view is disposed
    // first.
    m_EpisodeIntro->OnIntroComplete.add(this, &ViewGameController::HandleOnIntroComplete);

    // SetVisibility compares against this flag, so leaving it on here would suppress the first
    // slide-in and the start of the timers.
    if (content.InputControl) content.InputControl->setRaycastTarget(false);
}

// Pairs buttons and loadout by position. With three controls and two abilities, controls 0 and 1
// get an ability and join m_EnabledAbilityControls, while control 2 is set inactive. Abilities
// past the last control get no button.
void ViewGameController::SetupAbilityControls() {
    std::span<const AbilityType> loadout = ZEPHApplication::Instance()->UserData()->GetAbilityLoadout();
    const std::vector<platform::Ref<AbilityActivationControl>>& controls = m_Content->AbilityControls;
    for (size_t i = 0; i < controls.size(); ++i) {
        AbilityActivationControl* control = controls[i].get();
        if (!control) continue;
        if (i < loadout.size()) {
            m_EnabledAbilityControls.push_back(control);
            control->SetAbility(loadout[i]);
        } else {
            control->SetInactive();
        }
    }
}

void ViewGameController::SetupPortraits() {
    // The conditional yields a temporary shared_ptr, either a copy or an empty one; binding it to
    // the reference keeps it alive through the if block.
    if (const std::shared_ptr<BossSession>& boss = m_GameSession ? m_GameSession->BossSession : nullptr) {
        velmo::SpriteAtlasLookup* lookup = Lookup(boss->BossUIAssetLibraryLookup());
        m_BossPortraitMap[UIPortraitType::DEFAULT] = SpriteFrom(lookup, boss->BossPortraitIconName());
        m_BossPortraitMap[UIPortraitType::WINCING] = SpriteFrom(lookup, boss->BossPortraitIconNameHurt());
    }
    std::shared_ptr<CharacterDefinition> character = m_GameSession && m_GameSession->CharacterSession
                                                         ? m_GameSession->CharacterSession->Definition()
                                                         : nullptr;
    if (character) {
        velmo::SpriteAtlasLookup* lookup = Lookup(character->CharacterUIAssetLookup);
        m_CharacterPortraitMap[UIPortraitType::DEFAULT] =
            SpriteFrom(lookup, character->CharacterPortraitIconName);
        m_CharacterPortraitMap[UIPortraitType::WINCING] =
            SpriteFrom(lookup, character->CharacterPortraitIconNameHurt);
    }
    for (platform::ui::Image* image :
         {m_Content->BossPortraitImg.get(), m_Content->CharacterPortraitImg.get()})
        if (image) image->setPreserveAspect(true);
    // Without a boss or a character its map is empty, and ShowPortrait then clears the sprite.
    ShowPortrait(m_Content->BossPortraitImg.get(), m_BossPortraitMap, UIPortraitType::DEFAULT);
    ShowPortrait(m_Content->CharacterPortraitImg.get(), m_CharacterPortraitMap, UIPortraitType::DEFAULT);
}

// The binding helpers are remembered in weak members, so UnsubscribeBindings can reach the same
// helpers later without going through the session and without keeping them alive. The game's own
// bindings are taken in every case, those of the character and the boss if they are present.
void ViewGameController::SubscribeBindings() {
    if (!m_GameSession) return;
    if (m_GameSession->CharacterSession) {
        std::shared_ptr<velmo::BindingHelper> bindings = m_GameSession->CharacterSession->Bindings();
        bindings->OnPropertyChanged.add(this, &ViewGameController::HandleCharacterPropertyChanged);
        m_CharacterBindings = bindings;
    }
    std::shared_ptr<velmo::BindingHelper> gameBindings = m_GameSession->Bindings();
    gameBindings->OnPropertyChanged.add(this, &ViewGameController::HandleGamePropertyChanged);
    m_GameBindings = gameBindings;
    if (m_GameSession->BossSession) {
        std::shared_ptr<velmo::BindingHelper> bindings = m_GameSession->BossSession->Bindings();
        bindings->OnPropertyChanged.add(this, &ViewGameController::HandleBossPropertyChanged);
        m_BossBindings = bindings;
    }
}

// A helper that has already been destroyed fails to lock and is skipped. After the resets a second
// call does nothing.
void ViewGameController::UnsubscribeBindings() {
    if (std::shared_ptr<velmo::BindingHelper> bindings = m_CharacterBindings.lock())
        bindings->OnPropertyChanged.remove(this, &ViewGameController::HandleCharacterPropertyChanged);
    if (std::shared_ptr<velmo::BindingHelper> bindings = m_GameBindings.lock())
        bindings->OnPropertyChanged.remove(this, &ViewGameController::HandleGamePropertyChanged);
    if (std::shared_ptr<velmo::BindingHelper> bindings = m_BossBindings.lock())
        bindings->OnPropertyChanged.remove(this, &ViewGameController::HandleBossPropertyChanged);
    m_CharacterBindings.reset();
    m_GameBindings.reset();
    m_BossBindings.reset();
}

void ViewGameController::EnableInteraction() {
    if (m_Content && m_Content->RootCanvasGroup) m_Content->RootCanvasGroup->setInteractable(true);
}

void ViewGameController::DisableInteraction() {
    if (m_Content && m_Content->RootCanvasGroup) m_Content->RootCanvasGroup->setInteractable(false);
}

// Play-in: the bars are built one frame after the template, then the play-in completes.
void ViewGameController::PlayIn() {
    // The call comes a frame later, when the controller may have been destroyed or disposed, so it
    // holds a weak pointer and tests for both.
    std::weak_ptr<velmo::AbstractContentController> weak = weak_from_this();
    velmo::UpdateHandle::CallNextFrame([weak] {
        auto self = std::static_pointer_cast<ViewGameController>(weak.lock());
        if (!self || self->IsDisposed()) return;
        self->InitHealthBars();
        // Writes the numbers once; from then on they follow the hit point bindings.
        self->UpdateHealthNumbers();
        self->PlayInComplete();
    });
}

void ViewGameController::InitHealthBars() {
    if (!m_Content) return;
    ViewGameContent& content = *m_Content;
    // The bar controllers are given raw pointers into the content, so DisposeSelf disposes them
    // before it lets m_Content go.
    m_BossHealthController = GameHealthBarController::CreateRightToLeftDepletionBar(
        content.BossHealthFill.get(), content.BossHealthFillAnim.get(), content.BossHealthFillGlow.get());
    m_CharacterHealthController = GameHealthBarController::CreateLeftToRightDepletionBar(
        content.CharacterHealthFill.get(), content.CharacterHealthFillAnim.get(),
        content.CharacterHealthFillGlow.get());
}

void ViewGameController::UpdateHealthNumbers() {
    if (!m_Content) return;
    GameDataManager* registry = GameDataManager::Instance();
    // The registry's session wins over the one given to the constructor, which serves while the
    // registry has none.
    const GameSession* session =
        registry && registry->GameSession ? registry->GameSession.get() : m_GameSession.get();
    if (!session) return;
    if (const BossSession* boss = session->BossSession.get()) {
        if (m_Content->BossHealthCurrent)
            m_Content->BossHealthCurrent->setText(std::to_string(boss->CurrentHitPoints()));
        if (m_Content->BossHealthTotal)
            m_Content->BossHealthTotal->setText(std::to_string(boss->TotalHitPoints()));
    }
    if (const CharacterSession* character = session->CharacterSession.get()) {
        if (m_Content->CharacterHealthCurrent)
            m_Content->CharacterHealthCurrent->setText(std::to_string(character->CurrentHitPoints()));
        if (m_Content->CharacterHealthTotal)
            m_Content->CharacterHealthTotal->setText(std::to_string(character->TotalHitPoints()));
    }
}

void ViewGameController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    // The buttons are subscribed before the intro starts, so its skip button is wired when it
    // begins to play.
    AddListeners();
    UpdateWeaponIcon();
    EnableInteraction();
    if (m_EpisodeIntro) {
        m_EpisodeIntro->Initialize();
        m_EpisodeIntro->PlayIn();
    }
}

void ViewGameController::AddListeners() {
    // Removing first means a repeated call still subscribes each handler once; this runs again
    // after each countdown started by HandleOnResumeGame.
    RemoveListeners();
    if (!m_Content) return;
    if (m_Content->PauseBtn)
        m_Content->PauseBtn->onClick.add(this, &ViewGameController::HandlePauseBtnOnClick);
    if (m_Content->WeaponBtn)
        m_Content->WeaponBtn->onClick.add(this, &ViewGameController::HandleWeaponBtnOnClick);
    if (m_Content->IntroSkipButton)
        m_Content->IntroSkipButton->onClick.add(this, &ViewGameController::HandleOnIntroSkipClick);
    for (AbilityActivationControl* control : m_EnabledAbilityControls)
        control->OnPress.add(this, &ViewGameController::HandleOnAbilityPressed);
}

void ViewGameController::RemoveListeners() {
    if (!m_Content) return;
    if (m_Content->PauseBtn)
        m_Content->PauseBtn->onClick.remove(this, &ViewGameController::HandlePauseBtnOnClick);
    if (m_Content->WeaponBtn)
        m_Content->WeaponBtn->onClick.remove(this, &ViewGameController::HandleWeaponBtnOnClick);
    if (m_Content->IntroSkipButton)
        m_Content->IntroSkipButton->onClick.remove(this, &ViewGameController::HandleOnIntroSkipClick);
    // Goes through the content's controls, which include the enabled ones, so no subscribed button
    // is missed.
    for (const platform::Ref<AbilityActivationControl>& control : m_Content->AbilityControls)
        if (control) control->OnPress.remove(this, &ViewGameController::HandleOnAbilityPressed);
}

void ViewGameController::HandleOnIntroSkipClick() {
    if (m_Content && m_Content->IntroSkipButton) {
        // Unsubscribed and hidden at once, so a second click cannot skip again.
        m_Content->IntroSkipButton->onClick.remove(this, &ViewGameController::HandleOnIntroSkipClick);
        m_Content->IntroSkipButton->object().setActive(false);
    }
    if (m_EpisodeIntro) m_EpisodeIntro->Skip();
}

void ViewGameController::HandleOnIntroComplete() {
    if (m_Content && m_Content->IntroSkipButton) {
        m_Content->IntroSkipButton->onClick.remove(this, &ViewGameController::HandleOnIntroSkipClick);
        m_Content->IntroSkipButton->object().setActive(false);
    }
    m_HasEndedIntro = true;
    // Here the resume is sent before the countdown, unlike after a pause, where it waits until the
    // countdown has finished. Touch input still comes on at the end, through SetVisibility.
    InputManager::Instance()->DispatchGameResumed();
    DisableInteraction();
    PlayCountdown([this] { SetVisibility(true); });
    DisposeIntro();
}

// Called when the intro completes and again on disposal. The member is cleared before the dispose,
// so a nested or later call finds null and returns.
void ViewGameController::DisposeIntro() {
    EpisodeIntroControl* intro = m_EpisodeIntro;
    m_EpisodeIntro = nullptr;
    if (!intro) return;
    intro->OnIntroComplete.remove(this, &ViewGameController::HandleOnIntroComplete);
    intro->Dispose();
}

// Builds one sequence with the same block per sprite: show the sprite and play the cue, scale and
// fade in together, hold, fade out. Buttons are off throughout, and the completion turns them on
// before it calls onComplete. A new countdown replaces one that is still running.
void ViewGameController::PlayCountdown(std::function<void()> onComplete) {
    DisableInteraction();
    m_CountdownSequence.kill();
    m_CountdownSequence = RealTimeSequence(this);
    velmo::SpriteAtlasLookup* lookup = Lookup(COUNTDOWN_LOOKUP);
    // The callbacks keep a Ref and test it, since the image may be gone by the time they run.
    platform::Ref<platform::ui::Image> image = m_Content ? m_Content->CountdownImage : nullptr;
    for (const char* name : COUNTDOWN_SPRITE_NAMES) {
        m_CountdownSequence.appendCallback([image, lookup, name] {
            if (!image) return;
            image->object().setActive(true);
            image->setSprite(SpriteFrom(lookup, name));
            UIUtil::SetTrimmedSpriteSizeAndPivot(image.get());
            image->setColor(WHITE_TRANSPARENT);
            if (ZEPHApplication* app = ZEPHApplication::Instance())
                app->PlayAudioCueOneShot(COUNTDOWN_AUDIO_CUE, AudioGroup::UI, 1.0f);
        });
        platform::Transform* transform = image ? &image->transform() : nullptr;
        // The getter returns the constant start scale rather than the current one, so each sprite
        // begins at the same size whatever the one before left behind.
        m_CountdownSequence.append(platform::tween::to([] { return COUNTDOWN_START_SCALE; },
                                                       [transform](float scale) {
                                                           if (transform)
                                                               transform->setLocalScale(
                                                                   platform::Vec3(scale));
                                                       },
                                                       COUNTDOWN_END_SCALE, COUNTDOWN_FADE_IN_TIME)
                                       .target(image.get())
                                       .ease(Ease::InQuad));
        m_CountdownSequence.join(
            platform::ui::tweenAlpha(image.get(), 1.0f, COUNTDOWN_FADE_IN_TIME).ease(Ease::InOutQuad));
        m_CountdownSequence.appendInterval(COUNTDOWN_HOLD_TIME);
        m_CountdownSequence.append(
            platform::ui::tweenAlpha(image.get(), 0.0f, COUNTDOWN_FADE_OUT_TIME).ease(Ease::InOutQuad));
    }
    m_CountdownSequence.onComplete([this, image, onComplete = std::move(onComplete)] {
        if (image) {
            image->setSprite(nullptr);
            image->object().setActive(false);
        }
        // Cleared before onComplete runs: if that callback started another countdown, clearing
        // afterwards would drop the new handle.
        m_CountdownSequence = {};
        EnableInteraction();
        if (onComplete) onComplete();
    });
}

void ViewGameController::SetVisibility(bool visible) {
    if (!m_Content || !m_Content->InputControl) return;
    // The raycast flag doubles as the shown or hidden state, and a call that would not change it
    // returns here. When the character's death is followed by game over, the second
    // SetVisibility(false) therefore neither pauses the timers nor starts the slide again. Code
    // that sets the flag directly has to allow for this.
    if (m_Content->InputControl->raycastTarget() == visible) return;
    m_Content->InputControl->setRaycastTarget(visible);
    if (visible) {
        if (m_GameSession) m_GameSession->StartStatsTimer();
        if (FPSTracker::IsRunning())
            FPSTracker::Resume();
        else
            FPSTracker::Start();
    } else {
        if (m_GameSession) m_GameSession->PauseStatsTimer();
        FPSTracker::Pause();
    }
    // A slide still under way is dropped, and the new one takes the bars from where they are.
    m_ShowHideSequence.kill();
    m_ShowHideSequence = RealTimeSequence(this);
    m_ShowHideSequence
        .append(platform::ui::tweenAnchoredY(m_Content->Header.get(), visible ? 0.0f : HEADER_HIDE_OFFSET,
                                             SHOW_HIDE_DURATION)
                    .ease(Ease::InOutSine))
        .join(platform::ui::tweenAnchoredY(m_Content->Footer.get(), visible ? 0.0f : -FOOTER_HIDE_OFFSET,
                                           SHOW_HIDE_DURATION)
                  .ease(Ease::InOutSine));
    m_ShowHideSequence.onComplete([this] { m_ShowHideSequence = {}; });
}

void ViewGameController::HandleCharacterPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    const std::string& name = args.PropertyName;
    if (name == CharacterSession::BINDING_WEAPON_CHANGED) {
        UpdateWeaponIcon();
    } else if (name == CharacterSession::BINDING_HIT_POINTS_CHANGED) {
        if (m_CharacterHealthController && m_GameSession && m_GameSession->CharacterSession)
            m_CharacterHealthController->UpdateHealthToPercentage(
                m_GameSession->CharacterSession->HitPointPercentage());
        UpdateHealthNumbers();
    } else if (name == CharacterSession::BINDING_TOOK_DAMAGE) {
        // While a heal is active the default portrait stays up in spite of damage.
        if (!m_HealAbilityActive) WinceCharacterPortrait();
    } else if (name == CharacterSession::BINDING_DIED) {
        SetVisibility(false);
    }
}

void ViewGameController::HandleGamePropertyChanged(void*, const velmo::BindingEventArgs& args) {
    const std::string& name = args.PropertyName;
    // Several of the helpers called below use m_GameSession without a check of their own, so this
    // test has to stay ahead of them.
    if (!m_GameSession) return;
    if (name == GameSession::BINDING_PROGRESS_UPDATED) {
        SetDistance(m_GameSession->MetersTravelled());
    } else if (name == GameSession::BINDING_VUZEZ_EDIR_UPDATED) {
        HandleVuzezEdirChanged();
    } else if (name == GameSession::BINDING_EXPERIENCE_POINTS_UPDATED) {
        SetExperience(m_GameSession->ExperiencePointsCollected());
    } else if (name == GameSession::BINDING_ABILITY_ACTIVATED) {
        HandleAbilityActivated();
    } else if (name == GameSession::BINDING_ABILITY_ENDED) {
        HandleAbilityEnded();
    } else if (name == GameSession::BINDING_GAME_OVER) {
        HandleGameOver();
    } else if (name == GameSession::BINDING_REVIVE) {
        HandleOnSecondChance();
    } else if (name == GameSession::BINDING_NIGHTMARE_RESET) {
        HandleNightmareModeReset();
    }
}

void ViewGameController::HandleBossPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    if (args.PropertyName != BossSession::BINDING_HIT_POINTS_CHANGED) return;
    if (m_BossHealthController && m_GameSession && m_GameSession->BossSession)
        m_BossHealthController->UpdateHealthToPercentage(m_GameSession->BossSession->HitPointPercentage());
    UpdateHealthNumbers();
    // The boss winces on each change of its hit points, whereas the character has a separate
    // damage event.
    WinceBossPortrait();
}

void ViewGameController::SetDistance(double meters) {
    if (!m_Content || !m_Content->ProgressLbl) return;
    platform::ui::Text* label = m_Content->ProgressLbl.get();
    // Fractions are cut toward zero, so 12.9 shows as 12.
    const int64_t shown = static_cast<int64_t>(std::trunc(meters));
    const platform::base::Culture* culture = &QuantityUtil::CurrentCulture();
    ShownDistance& last = m_ShownDistance;
    // Progress can change many times within one metre, and the label is then left alone: 12.1 and
    // 12.9 both give 12. The label, the culture and the present text are compared as well, so a
    // new label, another number format or a text set elsewhere still leads to a rewrite.
    if (last.label == label && last.meters == shown && last.culture == culture && label->text() == last.text)
        return;
    m_StringBuilder.clear();
    m_StringBuilder += QuantityUtil::FormatQuantityLongForm(shown);
    m_StringBuilder += DISPLAY_RUN_PROGRESS_TEMPLATE;
    label->setText(m_StringBuilder);
    last.label = label;
    last.meters = shown;
    last.culture = culture;
    // Read back from the label, so the next comparison is with what the label really holds.
    last.text = label->text();
}

void ViewGameController::SetExperience(int64_t experience) {
    if (!m_Content || !m_Content->ExperienceLbl) return;
    m_StringBuilder.clear();
    m_StringBuilder += DISPLAY_EXPERIENCE_TEMPLATE;
    m_StringBuilder += QuantityUtil::FormatQuantityLongForm(experience);
    m_Content->ExperienceLbl->setText(m_StringBuilder);
}

void ViewGameController::SetVuzezEdirLabel(int64_t total) {
    if (m_Content && m_Content->VuzezEdirLbl)
        m_Content->VuzezEdirLbl->setText(QuantityUtil::FormatQuantityLongForm(total));
}

// Each change shows its own total half a second of run time after it happened.
void ViewGameController::HandleVuzezEdirChanged() {
    // Captured now and not when shown: with totals of 10 at 0 s and 12 at 0.2 s, the label reads
    // 10 at 0.5 s and 12 at 0.7 s.
    const int64_t total = m_GameSession->TotalVuzezEdirObtained();
    platform::tween::Sequence delay = platform::tween::sequence().target(this);
    delay.appendInterval(VUZEZ_EDIR_UPDATE_DELAY);
    delay.appendCallback([this, total] {
        // A jump still playing is restarted, so each change gets its own hop.
        if (m_VuzezEdirJumpSequence.isPlaying()) m_VuzezEdirJumpSequence.rewind();
        m_VuzezEdirJumpSequence.play();
        SetVuzezEdirLabel(total);
        // The delays have the same length, so they end in the order they began and the front entry
        // is the one running this callback.
        if (m_VuzezEdirUpdateDelaySequenceQueue.empty()) return;
        platform::tween::Sequence oldest = m_VuzezEdirUpdateDelaySequenceQueue.front();
        m_VuzezEdirUpdateDelaySequenceQueue.pop_front();
        DeltaTimeManager::DisposeSequence(oldest);
    });
    // Kept in the queue so that DisposeSelf can stop delays still waiting, whose callbacks use
    // this.
    m_VuzezEdirUpdateDelaySequenceQueue.push_back(delay);
    DeltaTimeManager::RegisterSequence(delay);
}

void ViewGameController::ShowPortrait(platform::ui::Image* image, const PortraitMap& map,
                                      UIPortraitType type) {
    if (!image) return;
    // A type without an entry clears the sprite instead of keeping the old one.
    auto it = map.find(type);
    image->setSprite(it != map.end() ? it->second : nullptr);
}

void ViewGameController::WinceBossPortrait() {
    if (!m_Content) return;
    ShowPortrait(m_Content->BossPortraitImg.get(), m_BossPortraitMap, UIPortraitType::WINCING);
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    if (!timer) return;
    // Each hit cancels the pending restore and starts a new one, so the wince lasts
    // PORTRAIT_WINCE_DURATION from the latest hit.
    timer->CancelCall(m_BossHurtHandleID);
    m_BossHurtHandleID = timer->CallLaterSeconds(PORTRAIT_WINCE_DURATION, [this] {
        m_BossHurtHandleID = 0;
        // At zero hit points the hurt portrait stays up.
        if (m_GameSession && m_GameSession->BossSession &&
            m_GameSession->BossSession->CurrentHitPoints() <= 0)
            return;
        ShowPortrait(m_Content->BossPortraitImg.get(), m_BossPortraitMap, UIPortraitType::DEFAULT);
    });
}

// Works as WinceBossPortrait does but with its own handle, so a hit on one side does not prolong
// or cut short the wince of the other. At zero hit points the hurt portrait stays until
// HandleOnSecondChance puts the default back.
void ViewGameController::WinceCharacterPortrait() {
    if (!m_Content) return;
    ShowPortrait(m_Content->CharacterPortraitImg.get(), m_CharacterPortraitMap, UIPortraitType::WINCING);
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    if (!timer) return;
    timer->CancelCall(m_CharacterHurtHandleID);
    m_CharacterHurtHandleID = timer->CallLaterSeconds(PORTRAIT_WINCE_DURATION, [this] {
        m_CharacterHurtHandleID = 0;
        if (m_GameSession && m_GameSession->CharacterSession &&
            m_GameSession->CharacterSession->CurrentHitPoints() <= 0)
            return;
        ShowPortrait(m_Content->CharacterPortraitImg.get(), m_CharacterPortraitMap, UIPortraitType::DEFAULT);
    });
}

void ViewGameController::CancelPortraitCalls() {
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        timer->CancelCall(m_BossHurtHandleID);
        timer->CancelCall(m_CharacterHurtHandleID);
    }
    // Zero stands for no pending call, the value the callbacks also set when they run.
    m_BossHurtHandleID = 0;
    m_CharacterHurtHandleID = 0;
}

void ViewGameController::HandleOnAbilityPressed(AbilityControl* control) {
    // The cast holds because AddListeners subscribes this handler to AbilityActivationControl
    // objects alone.
    auto* pressed = static_cast<AbilityActivationControl*>(control);
    pressed->Activate();
    // The buttons change state here at once, while the particles, portrait and multiplier wait for
    // the session's binding event, which leads to HandleAbilityActivated.
    for (AbilityActivationControl* other : m_EnabledAbilityControls)
        if (other != pressed) other->OtherAbilityActivated();
    GameDataManager* registry = GameDataManager::Instance();
    if (registry && registry->GameSession) registry->GameSession->ActivateAbility(pressed->Ability());
}

void ViewGameController::HandleAbilityActivated() {
    const std::shared_ptr<AbilityDefinition>& ability = m_GameSession->ActiveAbilityDefinition();
    if (!ability || !m_Content) return;
    // Healing and fortune are the two types that change the display; another type passes through
    // without setting a flag.
    if (ability->Type == AbilityType::HEAL) {
        m_HealAbilityActive = true;
        if (m_Content->CharacterHealthParticleSystem)
            m_Content->CharacterHealthParticleSystem->Play(StatusEffectType::HEAL);
        // Replaces a hurt portrait at once; damage taken while the heal lasts does not bring it
        // back.
        ShowPortrait(m_Content->CharacterPortraitImg.get(), m_CharacterPortraitMap, UIPortraitType::DEFAULT);
    } else if (ability->Type == AbilityType::FORTUNE) {
        m_FortuneAbilityActive = true;
        if (m_Content->VuzezEdirParticleSystem)
            m_Content->VuzezEdirParticleSystem->Play(StatusEffectType::FORTUNE);
        m_FortuneSequence.kill();
        m_FortuneSequence = RealTimeSequence(this);
        platform::ui::Text* label = m_Content->VuzezEdirMultiplierLbl.get();
        // With the upgrade the label is already visible, so its text changes and pulses. Without
        // it the label sits at alpha 0 and is faded in.
        if (ZEPHApplication::Instance()->UserData()->DoesOwnDoubleVuzezEdirUpgrade()) {
            if (label) label->setText(FORTUNE_DOUBLED_MULTIPLIER_TEXT);
            SequenceExtensions::AppendPulse(m_FortuneSequence, label ? &label->transform() : nullptr);
        } else {
            m_FortuneSequence.append(
                platform::ui::tweenAlpha(label, 1.0f, FORTUNE_FADE_DURATION).ease(Ease::OutQuad));
        }
        m_FortuneSequence.onComplete([this] { m_FortuneSequence = {}; });
    }
}

void ViewGameController::HandleAbilityEnded() {
    // Every enabled button is told, including the one that was pressed.
    for (AbilityActivationControl* control : m_EnabledAbilityControls) control->OtherAbilityEnded();
    if (!m_Content) return;
    // This handler does not ask which ability ended; the flags set on activation decide what has
    // to be undone.
    if (m_FortuneAbilityActive) {
        if (m_Content->VuzezEdirParticleSystem) m_Content->VuzezEdirParticleSystem->Stop();
        m_FortuneAbilityActive = false;
        platform::ui::Text* label = m_Content->VuzezEdirMultiplierLbl.get();
        // An owner's label gets its usual text back and stays visible. Otherwise the label fades
        // to alpha 0 again, and a fade-in still running is dropped first.
        if (ZEPHApplication::Instance()->UserData()->DoesOwnDoubleVuzezEdirUpgrade()) {
            if (label) label->setText(DOUBLE_MULTIPLIER_TEXT);
        } else {
            m_FortuneSequence.kill();
            m_FortuneSequence = RealTimeSequence(this);
            m_FortuneSequence.append(
                platform::ui::tweenAlpha(label, 0.0f, FORTUNE_FADE_DURATION).ease(Ease::InQuad));
            m_FortuneSequence.onComplete([this] { m_FortuneSequence = {}; });
        }
    } else if (m_HealAbilityActive) {
        if (m_Content->CharacterHealthParticleSystem) m_Content->CharacterHealthParticleSystem->Stop();
        m_HealAbilityActive = false;
    }
}

void ViewGameController::UpdateWeaponIcon() {
    if (!m_Content) return;
    const std::shared_ptr<WeaponSession>& weapon =
        m_GameSession && m_GameSession->CharacterSession
            ? m_GameSession->CharacterSession->EquippedWeaponSession()
            : nullptr;
    std::shared_ptr<WeaponDefinition> definition = weapon ? weapon->Definition() : nullptr;
    // Covers a missing session, character, weapon and definition alike: each ends in a hidden
    // icon.
    if (!definition) {
        HideWeaponIcon();
        return;
    }
    if (m_Content->WeaponIconImg)
        m_Content->WeaponIconImg->setSprite(SpriteFrom(Lookup(definition->IconLookup), definition->IconName));
    ShowWeaponIcon();
}

// Expects m_Content to be set, which UpdateWeaponIcon has checked. It starts from transparent
// white each time, so a new weapon fades in even when an icon was already showing.
void ViewGameController::ShowWeaponIcon() {
    platform::ui::Image* icon = m_Content->WeaponIconImg.get();
    platform::ui::Text* text = m_Content->WeaponText.get();
    for (platform::ui::Graphic* graphic :
         {static_cast<platform::ui::Graphic*>(icon), static_cast<platform::ui::Graphic*>(text)}) {
        if (!graphic) continue;
        graphic->object().setActive(true);
        graphic->setColor(WHITE_TRANSPARENT);
    }
    // This also has to stop a hide still running, whose completion would deactivate the icon just
    // switched on.
    DeltaTimeManager::DisposeSequence(m_WeaponIconSequence);
    m_WeaponIconSequence = platform::tween::sequence().target(this);
    m_WeaponIconSequence
        .append(platform::ui::tweenAlpha(icon, 1.0f, WEAPON_ICON_FADE_DURATION).ease(Ease::Linear))
        .join(platform::ui::tweenAlpha(text, 1.0f, WEAPON_ICON_FADE_DURATION).ease(Ease::Linear));
    // The flash image is optional; when present it joins the fade, so both start together.
    if (platform::ui::Image* flash = m_Content->WeaponPickUpFlash.get()) {
        flash->setColor(WHITE_TRANSPARENT);
        m_WeaponIconSequence.join(
            platform::ui::tweenColor(flash, platform::Color(1.0f, 1.0f, 1.0f, 1.0f), WEAPON_FLASH_DURATION)
                .ease(Ease::Flash, WEAPON_FLASH_OVERSHOOT, WEAPON_FLASH_PERIOD));
    }
    m_WeaponIconSequence.onComplete([this] { m_WeaponIconSequence = {}; });
    DeltaTimeManager::RegisterSequence(m_WeaponIconSequence);
}

// Fades the icon and text and then deactivates them if there is a sprite to fade; without one both
// go off at once. As in ShowWeaponIcon, m_Content must be set by the time of the call.
void ViewGameController::HideWeaponIcon() {
    // The Refs are copied into the lambda, so at the end of the fade it tests the objects
    // themselves and does not need m_Content.
    platform::Ref<platform::ui::Image> icon = m_Content->WeaponIconImg;
    platform::Ref<platform::ui::Text> text = m_Content->WeaponText;
    const auto deactivate = [icon, text] {
        if (icon) icon->object().setActive(false);
        if (text) text->object().setActive(false);
    };
    if (!icon || !icon->sprite()) {
        deactivate();
        return;
    }
    DeltaTimeManager::DisposeSequence(m_WeaponIconSequence);
    m_WeaponIconSequence = RealTimeSequence(this);
    m_WeaponIconSequence
        .append(platform::ui::tweenAlpha(icon.get(), 0.0f, WEAPON_ICON_FADE_DURATION).ease(Ease::Linear))
        .join(platform::ui::tweenAlpha(text.get(), 0.0f, WEAPON_ICON_FADE_DURATION).ease(Ease::Linear));
    m_WeaponIconSequence.onComplete([this, deactivate] {
        m_WeaponIconSequence = {};
        deactivate();
    });
}

void ViewGameController::HandleWeaponBtnOnClick() {
    InputManager::Instance()->DispatchCharacterFireWeapon();
}

void ViewGameController::HandlePauseBtnOnClick() {
    // The buttons stay unsubscribed until the countdown after the resume has ended, so a second
    // click cannot open another modal.
    RemoveListeners();
    InputManager::Instance()->DispatchGamePaused();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->m_ContentManager) return;
    auto modal = std::make_shared<ModalPauseController>();
    modal->OnResumeGame.add(this, &ViewGameController::HandleOnResumeGame);
    app->m_ContentManager->Show(modal);
}

void ViewGameController::HandleOnResumeGame() {
    // After a plain pause the input flag is still set and this call returns early. After a second
    // chance the flag has been cleared, so the header and footer slide in while the countdown
    // runs. In both cases the run resumes and the buttons are bound when the countdown ends.
    SetVisibility(true);
    PlayCountdown([this] {
        InputManager::Instance()->DispatchGameResumed();
        AddListeners();
    });
}

void ViewGameController::HandleGameOver() {
    DisableInteraction();
    // If the death binding has already hidden the view, this returns early and turning off the
    // buttons is all that is left to do.
    SetVisibility(false);
}

void ViewGameController::HandleOnSecondChance() {
    if (!m_Content) return;
    ShowPortrait(m_Content->CharacterPortraitImg.get(), m_CharacterPortraitMap, UIPortraitType::DEFAULT);
    // Sets the flag directly so that the tap can reach the input, without the timers and the slide
    // that SetVisibility(true) would start.
    if (m_Content->InputControl) m_Content->InputControl->setRaycastTarget(true);
    if (m_Content->SecondChanceResumePrompt) m_Content->SecondChanceResumePrompt->setActive(true);
    // A repeated revive event must not subscribe the tap handler twice.
    if (m_WaitsForSecondChanceTap) return;
    m_WaitsForSecondChanceTap = true;
    InputManager::Instance()->OnCharacterFireWeapon.add(this,
                                                        &ViewGameController::HandleOnResumeForSecondChance);
}

void ViewGameController::HandleOnResumeForSecondChance() {
    // Back to false before HandleOnResumeGame: its SetVisibility(true) returns early when the flag
    // is already true, and then the header, the footer and the timers would stay as they are.
    if (m_Content && m_Content->InputControl) m_Content->InputControl->setRaycastTarget(false);
    if (m_Content && m_Content->SecondChanceResumePrompt)
        m_Content->SecondChanceResumePrompt->setActive(false);
    m_WaitsForSecondChanceTap = false;
    // The tap arrives as ordinary fire input, so the handler has to go, or later throws in the run
    // would start the resume again.
    InputManager::Instance()->OnCharacterFireWeapon.remove(
        this, &ViewGameController::HandleOnResumeForSecondChance);
    HandleOnResumeGame();
}

void ViewGameController::HandleNightmareModeReset() {
    // Here the view comes back after the countdown, just before the run resumes. No listeners are
    // added, because the reset did not remove them.
    PlayCountdown([this] {
        SetVisibility(true);
        InputManager::Instance()->DispatchGameResumed();
    });
}

void ViewGameController::DisposeSelf() {
    // Has to come while m_Content is still set, because RemoveListeners returns at once without
    // it.
    RemoveListeners();
    if (m_WaitsForSecondChanceTap && InputManager::HasInstance())
        InputManager::Instance()->OnCharacterFireWeapon.remove(
            this, &ViewGameController::HandleOnResumeForSecondChance);
    m_WaitsForSecondChanceTap = false;
    DeltaTimeManager::DisposeSequence(m_FortuneSequence);
    DeltaTimeManager::DisposeSequence(m_ShowHideSequence);
    DeltaTimeManager::DisposeSequence(m_VuzezEdirJumpSequence);
    DeltaTimeManager::DisposeSequence(m_WeaponIconSequence);
    for (platform::tween::Sequence& pending : m_VuzezEdirUpdateDelaySequenceQueue)
        DeltaTimeManager::DisposeSequence(pending);
    m_VuzezEdirUpdateDelaySequenceQueue.clear();
    DisposeIntro();
    m_CountdownSequence.kill();
    m_CountdownSequence = {};
    // A restore still pending would reach a view that is gone.
    CancelPortraitCalls();
    UnsubscribeBindings();
    if (m_BossHealthController) m_BossHealthController->Dispose();
    if (m_CharacterHealthController) m_CharacterHealthController->Dispose();
    m_BossHealthController = nullptr;
    m_CharacterHealthController = nullptr;
    m_EnabledAbilityControls.clear();
    // Dropped after the listeners and the bar controllers, which still reach into the content,
    // have been dealt with.
    m_Content = nullptr;
    m_GameSession = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
