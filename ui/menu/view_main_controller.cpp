/*
 * Brings up the main menu and moves the player between its screens. Preloading makes the pools,
 * InitAfterTemplateLoadComplete wires the content, PlayIn fades the black blocker away and the
 * check sequence then runs; its completion lifts the input lock set during wiring. Ability upgrade
 * and character select replace the episode select, and character customization replaces character
 * select; closing one disposes it and plays the screen beneath in again. Screens and modals share
 * one interaction counter, so a DisableInteraction needs its matching EnableInteraction. Play-out
 * and store callbacks hold the controller weakly, as they may come after its end.
 */
#include "ui/menu/view_main_controller.hpp"

#include "app/commands/check_for_changelog_command.hpp"
#include "app/commands/check_for_cross_promo_command.hpp"
#include "app/commands/check_for_daily_reward_command.hpp"
#include "app/commands/check_for_founders_skin_reward_command.hpp"
#include "app/commands/check_for_special_offers_command.hpp"
#include "app/commands/check_server_messages_command.hpp"
#include "app/commands/process_server_messages_command.hpp"
#include "app/commands/show_loader_command.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/collections/eager_loading_strategy.hpp"
#include "framework/collections/lifo_deferred_store.hpp"
#include "framework/commands/execute_action_command.hpp"
#include "framework/commands/sequential_command.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/tweens.hpp"
#include "player/cloud/get_server_time_command.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/environment/world_bend_manager.hpp"
#include "ui/menu/ability_upgrade_control.hpp"
#include "ui/menu/character_customization_control.hpp"
#include "ui/menu/character_select_control.hpp"
#include "ui/menu/episode_select_control.hpp"
#include "ui/menu/episode_stage_card.hpp"
#include "ui/menu/goal_control.hpp"
#include "ui/menu/modal_roadmap_controller.hpp"
#include "ui/menu/modal_settings_controller.hpp"
#include "ui/store/modal_store_controller.hpp"
#include "ui/store/store_section.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/music_manager.hpp"

namespace kvo::zeph {

namespace {

using velmo::core::collection::EagerLoadingStrategy;
using velmo::core::collection::LIFODeferredStore;
using velmo::core::collection::Pool;

template <typename T>
std::shared_ptr<Pool<T*>> MakePool(int32_t capacity, int32_t growthStep, std::function<T*()> create) {
    // The same store goes to the strategy and to the pool, so both work on one set of items.
    // Capacity is given to the store and to the strategy alike and must match.
    auto store = std::make_shared<LIFODeferredStore<T*>>(capacity);
    auto strategy =
        std::make_shared<EagerLoadingStrategy<T*>>(std::move(create), store, capacity, growthStep);
    return std::make_shared<Pool<T*>>(store, strategy);
}

// Makes an unmanaged copy of the template and puts it under the root, where it is invisible.
template <typename T>
T* CreateUnder(const char* templateID, platform::Transform* root) {
    T* item = velmo::AssetManager::Instance()->CreateUnmanagedComponent<T>(templateID);
    // The item may be null, and callers have to test for it; a null root leaves it where it was
    // created.
    if (item && root) item->sceneObject().transform().setParent(root, false);
    return item;
}

}  // namespace

const std::vector<std::string>& ViewMainController::RequiredLibraries() {
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // the rest of the program.
    static const std::vector<std::string> keys = {"LibraryMetaGameUIAssets", "LibraryAbilityIconsUIAssets",
                                                  "LibraryAudioInitial",     "LibraryCoreUIAssets",
                                                  "LibraryGoalsUIAssets",    "LibraryAudioCommon"};
    return keys;
}

ViewMainController::ViewMainController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, RequiredLibraries()) {}

ViewMainController::~ViewMainController() = default;

// Locks nest: the canvas group is switched off on the step from 0 to 1 alone. If a modal and a
// screen transition both lock, the count is 2 and the first EnableInteraction leaves the menu
// blocked. The count also moves while there is no content.
void ViewMainController::DisableInteraction() {
    const int32_t previous = m_InteractionDisableCount;
    m_InteractionDisableCount = previous + 1;
    if (previous == 0 && m_Content && m_Content->RootCanvasGroup)
        m_Content->RootCanvasGroup->setInteractable(false);
    platform::log::info("[ViewMain] DisableInteraction (" + std::to_string(m_InteractionDisableCount) + ")");
}

// The group is switched on again on the step from 1 to 0. A surplus call takes the count from 0 to
// -1, which is reset to 0 below; otherwise the next DisableInteraction would start from -1 and not
// block anything.
void ViewMainController::EnableInteraction() {
    const int32_t previous = m_InteractionDisableCount;
    m_InteractionDisableCount = previous - 1;
    if (previous == 1 && m_Content && m_Content->RootCanvasGroup)
        m_Content->RootCanvasGroup->setInteractable(true);
    platform::log::info("[ViewMain] EnableInteraction (" + std::to_string(m_InteractionDisableCount) + ")");
    if (m_InteractionDisableCount < 0) {
        platform::log::warning(
            "[ViewMain] EnableInteraction called too many times, counter dropped below zero.");
        m_InteractionDisableCount = 0;
    }
}

void ViewMainController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                            velmo::LibraryHandle* libraryHandle) {
    // Index 0 puts the loader screen ahead of the steps already in the sequence. The pools and the
    // server message check join at the end, before the base class gets the sequence to extend.
    // InitPools runs as a step of the sequence, not during this call.
    sequence.InsertCommand(0, std::make_shared<ShowLoaderCommand>(ContentLoadProgress()));
    sequence.AppendCommand(std::make_shared<velmo::ExecuteActionCommand>([this] { InitPools(); }));
    sequence.AppendCommand(std::make_shared<CheckServerMessagesCommand>());
    AbstractZEPHController::PreloadContentHook(sequence, libraryHandle);
}

// Makes the hidden parent for idle items and the two pools. Scale 0 on the root hides whatever
// lies under it, so pooled items need no switching off of their own.
void ViewMainController::InitPools() {
    platform::Object* root = platform::createObject(POOL_ROOT_NAME);
    root->transform().setLocalScale(platform::Vec3(0.0f));
    m_PoolRoot = &root->transform();
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Six stages are assumed while the user data is not ready.
    const int32_t n = app && app->UserDataIsInitialized() ? app->UserData()->GetEpisodeStageCount() : 6;
    m_StageCardPool = MakePool<EpisodeStageCard>(n, 1, [this] { return CreateStageCard(); });
    // Goals are counted for one stage fewer than there are cards: with three entries in GOAL_ORDER
    // and six stages the pool starts at 3 * 5 = 15. It grows by 3, the card pool by 1.
    const int32_t m = int32_t(EpisodeConstants::GOAL_ORDER.size()) * (n - 1);
    m_GoalControlPool = MakePool<GoalControl>(m, 3, [this] { return CreateGoal(); });
}

EpisodeStageCard* ViewMainController::CreateStageCard() {
    return CreateUnder<EpisodeStageCard>(STAGE_CARD_TEMPLATE_ID, m_PoolRoot.get());
}

GoalControl* ViewMainController::CreateGoal() {
    return CreateUnder<GoalControl>(GoalControl::TEMPLATE_ID, m_PoolRoot.get());
}

// Returns null before InitPools has run and after the pool is disposed, so callers must be ready
// for no card.
EpisodeStageCard* ViewMainController::AcquireStageCard() {
    return m_StageCardPool && !m_StageCardPool->IsDisposed() ? m_StageCardPool->Acquire() : nullptr;
}

// The card goes back under the pool root before it is released, so an idle card is hidden and no
// longer depends on the screen that showed it. Cards handed back after the pool or its root is
// gone are ignored.
void ViewMainController::ReleaseStageCard(EpisodeStageCard* card) {
    if (!card || !m_StageCardPool || m_StageCardPool->IsDisposed() || !m_PoolRoot) return;
    card->sceneObject().transform().setParent(m_PoolRoot.get(), false);
    m_StageCardPool->Release(card);
}

GoalControl* ViewMainController::AcquireGoalControl() {
    return m_GoalControlPool && !m_GoalControlPool->IsDisposed() ? m_GoalControlPool->Acquire() : nullptr;
}

// Follows the same order and the same conditions as ReleaseStageCard.
void ViewMainController::ReleaseGoalControl(GoalControl* goal) {
    if (!goal || !m_GoalControlPool || m_GoalControlPool->IsDisposed() || !m_PoolRoot) return;
    goal->sceneObject().transform().setParent(m_PoolRoot.get(), false);
    m_GoalControlPool->Release(goal);
}

// Wires the loaded content while the screen is still black. The loader is hidden, input is locked,
// and the controls receive their handlers before PlayIn starts the fade.
void ViewMainController::InitAfterTemplateLoadComplete() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->GenericLoader()) app->GenericLoader()->Hide(ContentLoadProgress(), {});
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ViewMainContent>();
    // This lock is released by HandleOnMainMenuCheckSequenceComplete, so the player cannot tap
    // anything until the start-up checks are through.
    DisableInteraction();
    if (!m_Content) return;
    // The pool root was made during preloading, before there was any content to hold it; from here
    // on it lives in the content's hierarchy.
    if (m_PoolRoot) m_PoolRoot->setParent(&m_Content->sceneObject().transform(), true);
    if (app && app->MusicManager)
        app->MusicManager->PlayLoopTrack(MUSIC_TRACK, MusicManager::PlayMode::SHORT_FADE_IN, 0.0f);
    // Only built here; InitAfterPlayInComplete executes it once the menu is visible.
    m_MainMenuCheckSequence = BuildMainMenuCheckSequence();
    m_MainMenuCheckSequence->OnComplete.add(
        [this](void*, const velmo::EventArgs&) { HandleOnMainMenuCheckSequenceComplete(); }, this);
    // The events are connected before Init, so requests raised inside it reach this controller.
    // The four pool functions are set after Init, which therefore cannot count on them; they are
    // in place by the time of PlayIn.
    if (EpisodeSelectControl* select = m_Content->EpisodeSelect.get()) {
        select->OnEnableInteraction.add(this, &ViewMainController::EnableInteraction);
        select->OnDisableInteraction.add(this, &ViewMainController::DisableInteraction);
        select->OnShowAbilityUpgrade.add(this, &ViewMainController::HandleOnShowAbilityUpgrade);
        select->OnShowCharacterSelect.add(this, &ViewMainController::HandleOnShowCharacterSelect);
        select->sceneObject().setActive(true);
        select->Init();
        select->AcquireStageCard = [this] { return AcquireStageCard(); };
        select->ReleaseStageCard = [this](EpisodeStageCard* card) { ReleaseStageCard(card); };
        select->AcquireGoalControl = [this] { return AcquireGoalControl(); };
        select->ReleaseGoalControl = [this](GoalControl* goal) { ReleaseGoalControl(goal); };
    }
    if (m_Content->InkButton) m_Content->InkButton->onClick.add(this, &ViewMainController::HandleOnInkTapped);
    if (m_Content->StoreButton)
        m_Content->StoreButton->onClick.add(this, &ViewMainController::HandleOnShopTapped);
    if (m_Content->SettingsButton)
        m_Content->SettingsButton->onClick.add(this, &ViewMainController::HandleOnSettingsTapped);
    if (m_Content->RoadmapButton)
        m_Content->RoadmapButton->onClick.add(this, &ViewMainController::HandleOnRoadmapTapped);
    if (m_Content->CheatsBtn) m_Content->CheatsBtn->object().setActive(false);
    // Starts fully opaque, so the fade in PlayIn has black to begin from.
    if (m_Content->FadeBlocker) m_Content->FadeBlocker->setColor(platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
    WorldBendManager::ToggleBend(false);
}

// The order of appending is the order of the checks: server time comes before the daily reward
// check, and the offers and cross promotion come last. A check that has to precede another must be
// appended before it.
std::shared_ptr<velmo::SequentialCommand> ViewMainController::BuildMainMenuCheckSequence() {
    auto sequence = std::make_shared<velmo::SequentialCommand>();
    sequence->AppendCommand(std::make_shared<GetServerTimeCommand>());
    sequence->AppendCommand(std::make_shared<CheckForChangelogCommand>());
    sequence->AppendCommand(std::make_shared<CheckForDailyRewardCommand>());
    sequence->AppendCommand(std::make_shared<CheckForFoundersSkinRewardCommand>());
    sequence->AppendCommand(std::make_shared<ProcessServerMessagesCommand>());
    sequence->AppendCommand(std::make_shared<CheckForSpecialOffersCommand>());
    sequence->AppendCommand(std::make_shared<CheckForCrossPromoCommand>());
    return sequence;
}

// Called before a new fade and on disposal, so two fades do not pull the blocker's alpha in
// opposite directions. The empty sequence put in its place drops the handle to the killed one.
void ViewMainController::KillPlayInOutSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

// Without a blocker there is nothing to animate, so completion is reported at once and the base
// class can move on; the episode select is not played in on that path.
void ViewMainController::PlayIn() {
    KillPlayInOutSequence();
    if (!m_Content || !m_Content->FadeBlocker) {
        PlayInComplete();
        return;
    }
    m_PlayInOutSequence = platform::tween::sequence();
    m_PlayInOutSequence.target(this);
    m_PlayInOutSequence.append(
        platform::ui::tweenAlpha(m_Content->FadeBlocker.get(), 0.0f, ANIMATION_DURATION)
            .ease(platform::tween::Ease::InOutQuad));
    m_PlayInOutSequence.onComplete([this] {
        // The handle is dropped before completion is reported, so code that runs from
        // PlayInComplete and starts PlayOut does not find the finished sequence.
        m_PlayInOutSequence = platform::tween::Sequence();
        PlayInComplete();
    });
    // Runs alongside the fade; completion depends on the blocker alone and does not wait for the
    // episode select.
    if (EpisodeSelectControl* select = m_Content->EpisodeSelect.get()) select->PlayIn();
}

void ViewMainController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    platform::log::info("[ZEPH] - Main menu shown");
    // The local copy keeps the sequence alive during Execute, since its completion handler sets
    // the member to null and may run before Execute returns.
    if (std::shared_ptr<velmo::SequentialCommand> checks = m_MainMenuCheckSequence) checks->Execute();
}

// Mirrors PlayIn with the blocker going to alpha 1. The screen shown at that moment is not played
// out; it disappears behind the black.
void ViewMainController::PlayOut() {
    KillPlayInOutSequence();
    if (!m_Content || !m_Content->FadeBlocker) {
        PlayOutComplete();
        return;
    }
    m_PlayInOutSequence = platform::tween::sequence();
    m_PlayInOutSequence.target(this);
    m_PlayInOutSequence.append(
        platform::ui::tweenAlpha(m_Content->FadeBlocker.get(), 1.0f, ANIMATION_DURATION)
            .ease(platform::tween::Ease::InOutQuad));
    m_PlayInOutSequence.onComplete([this] {
        m_PlayInOutSequence = platform::tween::Sequence();
        PlayOutComplete();
    });
}

// Ends the lock taken in InitAfterTemplateLoadComplete. The finished sequence is let go first, so
// DisposeSelf has nothing left to stop.
void ViewMainController::HandleOnMainMenuCheckSequenceComplete() {
    m_MainMenuCheckSequence = nullptr;
    m_MainMenuChecksComplete = true;
    platform::log::info("[ZEPH] - Main menu ready");
    EnableInteraction();
}

void ViewMainController::HandleOnInkTapped() {
    ShowStore(int32_t(StoreSection::INK));
}

void ViewMainController::HandleOnShopTapped() {
    ShowStore(int32_t(StoreSection::VUZEZ_EDIR));
}

// Locks input, then opens the store if the network is connected. Both outcomes end in
// HandleGameStoreModalDismissed: through the modal's event when it was shown, or directly from the
// second callback when it was not. That one handler releases the lock.
void ViewMainController::ShowStore(int32_t section) {
    DisableInteraction();
    ZEPHApplication* app = ZEPHApplication::Instance();
    auto weak = weak_from_this();
    // The callbacks capture a raw this and may run much later, so alive must be asked before any
    // member is touched.
    const auto alive = [weak] {
        auto self = weak.lock();
        return self && !self->IsDisposed();
    };
    app->ShowFeatureIfNetworkIsConnected(
        "CP_MODAL_OFFLINE_STORE_TITLE", "CP_MODAL_OFFLINE_STORE_BODY",
        [this, alive, section] {
            if (!alive()) return;
            ZEPHApplication* application = ZEPHApplication::Instance();
            m_StoreModal = application->m_ContentManager->Show(
                std::make_shared<ModalStoreController>(StoreSection(section)));
            if (m_StoreModal)
                m_StoreModal->OnModalDismissed.add(this, &ViewMainController::HandleGameStoreModalDismissed);
        },
        [this, alive] {
            if (alive()) HandleGameStoreModalDismissed();
        });
}

// The lock lasts as long as the modal is open and is released in HandleSettingsModalDismissed.
void ViewMainController::HandleOnSettingsTapped() {
    DisableInteraction();
    m_SettingsModal =
        ZEPHApplication::Instance()->m_ContentManager->Show(std::make_shared<ModalSettingsController>());
    if (m_SettingsModal)
        m_SettingsModal->OnModalDismissed.add(this, &ViewMainController::HandleSettingsModalDismissed);
}

// Locks like the settings modal does, with HandleRoadmapModalDismissed as the counterpart.
void ViewMainController::HandleOnRoadmapTapped() {
    DisableInteraction();
    m_RoadmapModal =
        ZEPHApplication::Instance()->m_ContentManager->Show(std::make_shared<ModalRoadmapController>());
    if (m_RoadmapModal)
        m_RoadmapModal->OnModalDismissed.add(this, &ViewMainController::HandleRoadmapModalDismissed);
}

// Also runs when no store was opened, hence the null test. The handler is removed before the
// reference is dropped, so the modal cannot report a second dismissal and release a lock that
// belongs to something else.
void ViewMainController::HandleGameStoreModalDismissed() {
    if (m_StoreModal)
        m_StoreModal->OnModalDismissed.remove(this, &ViewMainController::HandleGameStoreModalDismissed);
    m_StoreModal = nullptr;
    EnableInteraction();
}

void ViewMainController::HandleSettingsModalDismissed() {
    if (m_SettingsModal)
        m_SettingsModal->OnModalDismissed.remove(this, &ViewMainController::HandleSettingsModalDismissed);
    m_SettingsModal = nullptr;
    EnableInteraction();
}

void ViewMainController::HandleRoadmapModalDismissed() {
    if (m_RoadmapModal)
        m_RoadmapModal->OnModalDismissed.remove(this, &ViewMainController::HandleRoadmapModalDismissed);
    m_RoadmapModal = nullptr;
    EnableInteraction();
}

// The banner stops or starts taking input at once, while its alpha needs ANIMATION_DURATION to
// follow; a banner that is fading out can no longer be tapped.
void ViewMainController::FadeRoadmapBanner(bool fadeIn) {
    if (!m_Content || !m_Content->RoadmapGroup) return;
    platform::ui::CanvasGroup* group = m_Content->RoadmapGroup.get();
    group->setInteractable(fadeIn);
    group->setBlocksRaycasts(fadeIn);
    // A fade still running is stopped, so a quick change of direction carries on from the current
    // alpha. This works because the new tween is tagged with the group as its target, which
    // DisposeSelf uses too.
    platform::tween::killTarget(group);
    platform::ui::tweenAlpha(group, fadeIn ? 1.0f : 0.0f, ANIMATION_DURATION)
        .ease(platform::tween::Ease::InOutQuad)
        .target(group);
}

// The upgrade view is made after the episode select has finished playing out, so the two are not
// shown over one another. The banner fades during the same time.
void ViewMainController::HandleOnShowAbilityUpgrade(AbilityType abilityType) {
    if (!m_Content || !m_Content->EpisodeSelect) return;
    FadeRoadmapBanner(false);
    platform::Ref<EpisodeSelectControl> select = m_Content->EpisodeSelect;
    auto weak = weak_from_this();
    select->PlayOut([this, weak, abilityType] {
        if (auto self = weak.lock(); self && !self->IsDisposed()) ShowAbilityUpgrade(abilityType);
    });
}

// The test of m_AbilityUpgrade keeps a second request, queued during the play-out, from making a
// second view.
void ViewMainController::ShowAbilityUpgrade(AbilityType abilityType) {
    if (!m_Content || m_AbilityUpgrade) return;
    auto* view =
        CreateUnder<AbilityUpgradeControl>(AbilityUpgradeControl::TEMPLATE_ID, m_Content->ControlRoot.get());
    if (!view) return;
    m_AbilityUpgrade = view;
    platform::log::info("[ViewMain] Showing AbilityUpgradeControl");
    // Equipping goes straight from the view to the episode select, which stays alive underneath
    // and can follow the change before it is shown again.
    if (EpisodeSelectControl* select = m_Content->EpisodeSelect.get())
        view->OnToggleAbilityEquipped.add(select, &EpisodeSelectControl::HandleOnToggleAbilityEquipped);
    view->OnEnableInteraction.add(this, &ViewMainController::EnableInteraction);
    view->OnDisableInteraction.add(this, &ViewMainController::DisableInteraction);
    view->OnClose.add(this, &ViewMainController::HandleOnAbilityUpgradeClosed);
    // The starting ability is set and the handlers are connected before PlayIn, so the view's
    // first requests to lock or unlock input are counted.
    view->SetFirstAbility(abilityType);
    view->PlayIn();
}

void ViewMainController::HandleOnShowCharacterSelect() {
    if (!m_Content || !m_Content->EpisodeSelect) return;
    FadeRoadmapBanner(false);
    auto weak = weak_from_this();
    m_Content->EpisodeSelect->PlayOut([this, weak] {
        auto self = weak.lock();
        // State is tested again because the play-out takes time: the controller may have ended,
        // the content may be gone or a character select may exist already.
        if (!self || self->IsDisposed() || !m_Content || m_CharacterSelect) return;
        auto* view = CreateUnder<CharacterSelectControl>(CharacterSelectControl::TEMPLATE_ID,
                                                         m_Content->ControlRoot.get());
        if (!view) return;
        m_CharacterSelect = view;
        platform::log::info("[ViewMain] Showing CharacterSelectControl");
        view->OnEnableInteraction.add(this, &ViewMainController::EnableInteraction);
        view->OnDisableInteraction.add(this, &ViewMainController::DisableInteraction);
        view->OnShowCharacterCustomization.add(this, &ViewMainController::HandleOnShowCharacterCustomization);
        view->OnClose.add(this, &ViewMainController::HandleOnCharacterSelectClosed);
        view->PlayIn();
    });
}

// Character select is played out but kept, since customization returns to it. The banner is not
// faded here, as opening character select already did that.
void ViewMainController::HandleOnShowCharacterCustomization() {
    if (!m_Content || !m_CharacterSelect) return;
    platform::Ref<CharacterSelectControl> select = m_CharacterSelect;
    auto weak = weak_from_this();
    select->PlayOut([this, weak, select] {
        auto self = weak.lock();
        if (!self || self->IsDisposed() || !m_Content || m_CharacterCustomization) return;
        // The captured select must still be the current one. If it was closed during its play-out,
        // or replaced by a new one, its request is out of date and is dropped.
        CharacterSelectControl* current = select.get();
        if (!current || m_CharacterSelect.get() != current) return;
        auto* view = CreateUnder<CharacterCustomizationControl>(CharacterCustomizationControl::TEMPLATE_ID,
                                                                m_Content->ControlRoot.get());
        if (!view) return;
        m_CharacterCustomization = view;
        platform::log::info("[ViewMain] Showing CharacterCustomizationControl");
        view->OnEnableInteraction.add(this, &ViewMainController::EnableInteraction);
        view->OnDisableInteraction.add(this, &ViewMainController::DisableInteraction);
        view->OnClose.add(this, &ViewMainController::HandleOnCharacterCustomizationClosed);
        // The character is read when the view opens, not when the button was tapped. Init comes
        // before PlayIn so that the view has its character and tab when it appears.
        view->Init(current->ActiveCharacter(), CharacterCustomizationControl::TabType::CHARACTER);
        view->PlayIn();
    });
}

// Clearing the reference is what allows ShowAbilityUpgrade to open a new view. The banner and the
// episode select return together.
void ViewMainController::HandleOnAbilityUpgradeClosed() {
    if (AbilityUpgradeControl* view = m_AbilityUpgrade.get()) view->Dispose();
    m_AbilityUpgrade = nullptr;
    FadeRoadmapBanner(true);
    if (m_Content && m_Content->EpisodeSelect) m_Content->EpisodeSelect->PlayIn();
}

// Goes back to the episode select just as closing the ability upgrade does.
void ViewMainController::HandleOnCharacterSelectClosed() {
    if (CharacterSelectControl* view = m_CharacterSelect.get()) view->Dispose();
    m_CharacterSelect = nullptr;
    FadeRoadmapBanner(true);
    if (m_Content && m_Content->EpisodeSelect) m_Content->EpisodeSelect->PlayIn();
}

// Leads back to character select rather than to the episode select, so the banner stays hidden
// until that screen is closed as well.
void ViewMainController::HandleOnCharacterCustomizationClosed() {
    if (CharacterCustomizationControl* view = m_CharacterCustomization.get()) view->Dispose();
    m_CharacterCustomization = nullptr;
    if (CharacterSelectControl* select = m_CharacterSelect.get()) select->PlayIn();
}

// Takes things down from the outside in: modals, sub-screens, pending checks, tweens, then the
// pools. The base class comes last because the steps before it still use m_Content.
void ViewMainController::DisposeSelf() {
    // The extra lock is not released again. If clearing a modal raises its dismissal, the
    // handler's EnableInteraction lowers the count from 2 to 1 and the menu stays blocked.
    DisableInteraction();
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Clears a modal's content group just when this controller holds that modal, so groups it did
    // not open are left alone. Without a content manager the reference is still dropped.
    const auto clear = [app](auto& modal, const char* group) {
        if (!modal) return;
        if (app && app->m_ContentManager) app->m_ContentManager->Clear(group);
        modal = nullptr;
    };
    clear(m_StoreModal, ModalStoreController::CONTENT_GROUP_ID);
    clear(m_SettingsModal, ModalSettingsController::CONTENT_GROUP_ID);
    clear(m_RoadmapModal, ModalRoadmapController::CONTENT_GROUP_ID);
    if (AbilityUpgradeControl* view = m_AbilityUpgrade.get()) view->Dispose();
    m_AbilityUpgrade = nullptr;
    if (CharacterSelectControl* view = m_CharacterSelect.get()) view->Dispose();
    m_CharacterSelect = nullptr;
    if (CharacterCustomizationControl* view = m_CharacterCustomization.get()) view->Dispose();
    m_CharacterCustomization = nullptr;
    // The member is emptied before Dispose, so code reached from there finds no sequence to run or
    // stop a second time.
    std::shared_ptr<velmo::SequentialCommand> checks = std::move(m_MainMenuCheckSequence);
    m_MainMenuCheckSequence = nullptr;
    if (checks && !checks->IsDisposed()) checks->Dispose();
    KillPlayInOutSequence();
    // The banner's fade is not part of m_PlayInOutSequence and has to be stopped by its target, or
    // it would go on writing to a group that is about to disappear.
    if (m_Content && m_Content->RoadmapGroup) platform::tween::killTarget(m_Content->RoadmapGroup.get());
    // The pools go before the root that holds their idle items. Once they are null, a late
    // ReleaseStageCard or ReleaseGoalControl returns without doing anything.
    if (m_StageCardPool) m_StageCardPool->Dispose();
    m_StageCardPool = nullptr;
    if (m_GoalControlPool) m_GoalControlPool->Dispose();
    m_GoalControlPool = nullptr;
    if (m_PoolRoot) platform::destroy(&m_PoolRoot->object());
    m_PoolRoot = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
