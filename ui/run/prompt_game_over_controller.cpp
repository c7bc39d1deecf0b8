/*
 * Drives the prompt from asset preload to disposal. PreloadContentHook copies episode, stage and
 * character out of the session, and the later choices of text, buttons and next stage read those
 * copies. BeginShowingCards waits for a finished play-in, then sends a win straight to
 * StartMainSequence and a loss through the revive card, where m_HasResolvedRevive lets a single
 * outcome run. ShowNextCard consumes m_CardSequence while ShowButtons swaps the button row to
 * match. Outside calls may dispose the prompt, so the handlers that close it hold a shared pointer
 * to themselves.
 */
#include "ui/run/prompt_game_over_controller.hpp"

#include <exception>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/log.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/tweens.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_stats.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/input/input_manager.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "ui/run/abstract_game_over_card.hpp"
#include "ui/run/detail/game_over_card_util.hpp"
#include "ui/run/game_over_data.hpp"
#include "ui/run/game_over_iap_card.hpp"
#include "ui/run/game_over_unlock_card.hpp"
#include "ui/run/ink_blob_revive_card.hpp"
#include "ui/store/bundle_util.hpp"
#include "ui/store/iap_store_item_vo.hpp"
#include "ui/store/special_offers_manager.hpp"
#include "ui/store/store_data.hpp"
#include "ui/widgets/canvas_cull.hpp"
#include "util/music_manager.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* LOG_PREFIX = "[PromptGameOverController] - ";

void SetCopy(const platform::Ref<platform::ui::Text>& text, const std::string& key) {
    if (text) text->setText(detail::GameOverCopy(key));
}

// An empty key is skipped silently and an unknown one is logged and skipped, so one bad entry does
// not keep the remaining libraries from being added.
void AddLibraryTo(velmo::LibraryHandle* handle, const std::string& key) {
    if (!handle || key.empty()) return;
    if (!velmo::AssetManager::Instance()->HasLibraryVO(key)) {
        platform::log::error(std::string(LOG_PREFIX) + "No library " + key + " for the prompt");
        return;
    }
    handle->AddLibraries(std::vector<std::string>{key});
}

// Null when the application, its data or the store does not exist; the caller then adds no offer
// badges.
std::shared_ptr<StoreData> CurrentStore() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    return appData ? appData->Store : nullptr;
}

}  // namespace

PromptGameOverController::PromptGameOverController(GameOverPromptData gameOverPromptData)
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {}),
      m_GameOverPromptData(gameOverPromptData) {}

PromptGameOverController::~PromptGameOverController() = default;

// Static and fed by the session alone, so the list can be built before a prompt exists. Without a
// character definition it holds just the eight fixed keys.
std::vector<std::string> PromptGameOverController::RequiredLibrariesForGameSessionVO(
    const GameSession& gameSession) {
    std::vector<std::string> keys = {"LibraryGameOverUIAssets",     "LibraryNECUIAssets",
                                     "LibraryStoreIconsUIAssets",   "LibraryGoalsUIAssets",
                                     "LibraryAbilityIconsUIAssets", "LibraryGenericDialogSpritesAssets",
                                     "LibraryCoreUIAssets",         "LibraryAudioInitial"};
    std::shared_ptr<CharacterDefinition> character =
        gameSession.CharacterSession ? gameSession.CharacterSession->Definition() : nullptr;
    // The win library is listed whatever the result, because the session passed in is not asked
    // whether the run was won.
    if (character && gameSession.EpisodeSession && gameSession.EpisodeSession->Definition)
        keys.push_back(
            gameSession.EpisodeSession->Definition->GetGameOverWinAssetLibraryForCharacter(character->Type));
    if (character) keys.push_back(character->CharacterUIAssetLibrary);
    return keys;
}

// Without a player record no act counts as final, so the prompt falls back to its ordinary texts
// and buttons.
bool PromptGameOverController::IsFinalAct() const {
    return m_UserData && m_StageType == m_UserData->GetFinalAct();
}

bool PromptGameOverController::IsNightmare() const {
    return StageConstants::IsNightmareStage(m_StageType);
}

// The keys go into the handle before the base hook receives it. If parts of the session are
// missing, the episode, stage and character fields keep the defaults from the class.
void PromptGameOverController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                                  velmo::LibraryHandle* libraryHandle) {
    GameDataManager* registry = GameDataManager::Instance();
    m_GameSession = registry ? registry->GameSession : nullptr;
    m_UserData = detail::GameOverUserData();
    const EpisodeSession* episode = m_GameSession ? m_GameSession->EpisodeSession.get() : nullptr;
    if (episode && episode->Definition) m_EpisodeType = episode->Definition->Type;
    if (episode && episode->StageDefinition) m_StageType = episode->StageDefinition->Stage;
    if (m_GameSession && m_GameSession->CharacterSession && m_GameSession->CharacterSession->Definition())
        m_CharacterType = m_GameSession->CharacterSession->Definition()->Type;

    // Decided before this run's result is recorded.
    if (m_UserData) {
        if (m_GameOverPromptData.DidPlayerWin) {
            // A win on a stage that is neither STAGE_1 nor the final act always counts as seen. On
            // those two the WIN goal decides: a first win on STAGE_1 gives false and no SKIP
            // button, a repeated one gives true.
            m_HasSeenCinematic =
                (m_StageType != EpisodeStageType::STAGE_1 && !IsFinalAct()) ||
                m_UserData->HasCompletedGoalForEpisodeStage(m_EpisodeType, m_StageType, EpisodeGoal::WIN);
        } else {
            // For a loss the stage does not matter: one recorded loss in this episode is enough to
            // offer SKIP.
            m_HasSeenCinematic = m_UserData->Stats && m_UserData->Stats->GetLosses({}, m_EpisodeType) > 0;
        }
    }
    if (m_GameSession) {
        for (const std::string& key : RequiredLibrariesForGameSessionVO(*m_GameSession))
            AddLibraryTo(libraryHandle, key);
    }
    AddOfferBadgeLibraries(libraryHandle);
    AbstractZEPHController::PreloadContentHook(sequence, libraryHandle);
}

// Covers the offers a win may present: bundles the player has not seen yet, and the starter bundle
// if this stage triggers it. A loss adds nothing.
void PromptGameOverController::AddOfferBadgeLibraries(velmo::LibraryHandle* libraryHandle) {
    if (!m_GameOverPromptData.DidPlayerWin || !m_UserData) return;
    std::shared_ptr<StoreData> store = CurrentStore();
    if (!store) return;
    std::shared_ptr<IAPStoreItemVO> starter;
    std::vector<std::shared_ptr<IAPStoreItemVO>> unseen;
    const std::vector<std::string>& unseenIDs = m_UserData->GetUnseenIAPOffers();
    for (const std::shared_ptr<IAPStoreItemVO>& item : store->GetBundleStoreItems()) {
        if (!item) continue;
        if (!starter && item->ID == SpecialOffersManager::STARTER_BUNDLE_ID) starter = item;
        if (std::ranges::find(unseenIDs, item->ID) != unseenIDs.end()) unseen.push_back(item);
    }
    for (const std::string& key : BundleUtil::GetBadgeLibraries(unseen)) AddLibraryTo(libraryHandle, key);
    // The starter bundle needs all three conditions: the stage is in the trigger list, the bundle
    // is not owned, and the player does not already own all its character unlocks.
    const auto& stages = store->StarterBundleTriggerStages;
    if (starter && std::ranges::find(stages, m_StageType) != stages.end() && !BundleUtil::IsOwned(*starter) &&
        !BundleUtil::OwnsAllCharacterUnlocks(*starter)) {
        for (const std::string& key : BundleUtil::GetBadgeLibraries({starter}))
            AddLibraryTo(libraryHandle, key);
    }
}

// Leaves the prompt blank: the row is transparent, no button is active and scrolling is off until
// StartMainSequence. If the content component is missing, m_Content stays null and the later
// methods work without visuals.
void PromptGameOverController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<PromptGameOverContent>();
    if (!m_Content) {
        platform::log::error(std::string(LOG_PREFIX) + CONTENT_TEMPLATE_ID + " has no PromptGameOverContent");
        return;
    }
    PromptGameOverContent& c = *m_Content;
    if (c.VuzezEdirControl) c.VuzezEdirControl->setAlpha(0.0f);
    if (c.CardScrollRect) c.CardScrollRect->setEnabled(false);
    if (c.ButtonsGroup) c.ButtonsGroup->setAlpha(0.0f);
    // Also sets m_ActiveButtons to NONE, which makes the first ShowButtons skip its fade-out.
    ApplyButtons(NONE);
    BindButtons(true);
    SetButtonTexts();
}

// Dereferences m_Content unchecked, so it may be called only after the null test in
// InitAfterTemplateLoadComplete.
void PromptGameOverController::SetButtonTexts() {
    PromptGameOverContent& c = *m_Content;
    SetCopy(c.SkipCinematicText, "CP_GAME_OVER_SKIP_BUTTON");
    SetCopy(c.NextCardText, "CP_GAME_OVER_NEXT_CARD_BUTTON");
    SetCopy(c.BackToMenuText, "CP_GAME_OVER_MENU_BUTTON");
    // The label follows the stage HandleOnReplayPressed will start: a win outside nightmare leads
    // onward, a loss repeats the same stage.
    const char* replay = nullptr;
    if (m_GameOverPromptData.DidPlayerWin)
        replay = IsFinalAct() ? "CP_GAME_OVER_PLAY_NIGHTMARE_BUTTON" : "CP_GAME_OVER_NEXT_ACT_BUTTON";
    else
        replay = IsNightmare() ? "CP_GAME_OVER_RESTART_NIGHTMARE_BUTTON" : "CP_GAME_OVER_TRY_AGAIN_BUTTON";
    SetCopy(c.ReplayText, replay);
}

// Removes each handler before adding it, so binding twice still gives one call per click; with
// false it just unbinds.
void PromptGameOverController::BindButtons(bool bind) {
    if (!m_Content) return;
    PromptGameOverContent& c = *m_Content;
    struct Binding {
        SFXButton* Button;
        void (PromptGameOverController::*Handler)();
    };
    for (const Binding& b :
         {Binding{c.SkipCinematicButton.get(), &PromptGameOverController::BeginShowingCards},
          Binding{c.NextCardButton.get(), &PromptGameOverController::ShowNextCard},
          Binding{c.ReplayButton.get(), &PromptGameOverController::HandleOnReplayPressed},
          Binding{c.BackToMenuButton.get(), &PromptGameOverController::HandleOnDonePressed}}) {
        if (!b.Button) continue;
        b.Button->onClick.remove(this, b.Handler);
        if (bind) b.Button->onClick.add(this, b.Handler);
    }
}

// Switches at once, without a fade, and leaves the row at alpha 0 for the caller to fade in. The
// flags are bits: REPLAY | BACK_TO_MENU is 4 + 8 = 12, so 12 & 4 and 12 & 8 activate those two,
// while 12 & 1 and 12 & 2 give 0 and hide SKIP and NEXT.
void PromptGameOverController::ApplyButtons(int32_t buttons) {
    m_ActiveButtons = buttons;
    if (!m_Content) return;
    PromptGameOverContent& c = *m_Content;
    if (c.ButtonsGroup) c.ButtonsGroup->setAlpha(0.0f);
    const auto show = [buttons](SFXButton* button, int32_t flag) {
        if (button) button->object().setActive((buttons & flag) != 0);
    };
    show(c.SkipCinematicButton.get(), SKIP_CINEMATIC);
    show(c.NextCardButton.get(), NEXT_CARD);
    show(c.ReplayButton.get(), REPLAY);
    show(c.BackToMenuButton.get(), BACK_TO_MENU);
}

// Fades the old buttons out, swaps them while invisible and fades the new ones in. Going from
// NEXT_CARD to REPLAY | BACK_TO_MENU takes 0.3 + 0.3 = 0.6 seconds; a side that is NONE has no
// fade. The running sequence is killed first, so two of them never drive the row's alpha together.
void PromptGameOverController::ShowButtons(int32_t buttons, std::function<void()> onComplete) {
    m_ShowButtonsSequence.kill();
    m_ShowButtonsSequence = platform::tween::sequence().target(this);
    platform::ui::CanvasGroup* row = m_Content ? m_Content->ButtonsGroup.get() : nullptr;
    if (row) {
        // Half-faded buttons must not take clicks; the closing callback hands interaction back.
        row->setInteractable(false);
        row->setAlpha(1.0f);
    }
    if (m_ActiveButtons != NONE && row)
        m_ShowButtonsSequence.append(
            platform::ui::tweenAlpha(row, 0.0f, BUTTON_FADE_TIME).ease(platform::tween::Ease::InOutQuad));
    m_ShowButtonsSequence.appendCallback([this, buttons] { ApplyButtons(buttons); });
    if (buttons != NONE && row)
        m_ShowButtonsSequence.append(
            platform::ui::tweenAlpha(row, 1.0f, BUTTON_FADE_TIME).ease(platform::tween::Ease::InOutQuad));
    m_ShowButtonsSequence.appendCallback([this, onComplete = std::move(onComplete)] {
        // Cleared before onComplete runs, because onComplete may call ShowButtons again: the end
        // of the play-in can lead straight into BeginShowingCards. The nested call then has no
        // finishing sequence to kill.
        m_ShowButtonsSequence = platform::tween::Sequence();
        if (m_Content && m_Content->ButtonsGroup) m_Content->ButtonsGroup->setInteractable(true);
        if (onComplete) onComplete();
    });
}

// Play-in counts as complete only when the row has settled, and BeginShowingCards waits for that
// state, so it cannot cut this sequence short.
void PromptGameOverController::PlayIn() {
    ShowButtons(m_HasSeenCinematic ? SKIP_CINEMATIC : NONE, [this] { PlayInComplete(); });
}

// Reached from the run and from the SKIP button, in either order. The flag is set before the event
// is raised, so a listener that calls back in here changes nothing.
void PromptGameOverController::BeginShowingCards() {
    if (IsDisposed()) return;
    if (State() != velmo::ContentState::PlayedIn) {
        if (!m_HasRegisteredDelayedBeginShowingCards) {
            m_HasRegisteredDelayedBeginShowingCards = true;
            OnPlayInComplete.add(this, &PromptGameOverController::HandleDelayedBeginShowingCards);
        }
        return;
    }
    if (m_HasBegunShowingCards) return;
    m_HasBegunShowingCards = true;
    OnBeginShowingCards.raise();
    // A listener of OnBeginShowingCards may have closed the prompt, so the state is tested again
    // before anything is built.
    if (IsDisposed()) return;
    ShowButtons(NONE);
    InputManager::Instance()->DispatchGamePaused();
    // One data object is shared by the revive card and the queued cards, which get it through
    // Init.
    m_GameOverData = std::make_shared<kvo::zeph::GameOverData>();
    m_GameOverData->GameSession = m_GameSession;
    if (m_Content) {
        m_GameOverData->VuzezEdirControl = m_Content->VuzezEdirControl;
        m_GameOverData->VuzezEdirText = m_Content->VuzezEdirText;
    }
    if (m_GameOverPromptData.DidPlayerWin)
        StartMainSequence();
    else
        ShowReviveOffer();
}

void PromptGameOverController::HandleDelayedBeginShowingCards(void*, const velmo::EventArgs&) {
    // Unsubscribes first, so the waiting call runs once.
    OnPlayInComplete.remove(this, &PromptGameOverController::HandleDelayedBeginShowingCards);
    BeginShowingCards();
}

// A card that cannot be created is logged and handled as a refusal, so a loss never gets stuck on
// a missing template.
void PromptGameOverController::ShowReviveOffer() {
    InkBlobReviveCard* card = nullptr;
    try {
        card = velmo::AssetManager::Instance()->CreateUnmanagedComponent<InkBlobReviveCard>(
            InkBlobReviveCard::TEMPLATE_ID);
    } catch (const std::exception& e) {
        platform::log::error(std::string(LOG_PREFIX) + "Could not create the card " +
                             InkBlobReviveCard::TEMPLATE_ID + ": " + e.what());
    }
    if (!card) {
        // Without the offer the loss goes on to its cards.
        HandleOnReviveRejected();
        return;
    }
    if (m_Content && m_Content->ReviveContainer)
        card->sceneObject().transform().setParent(&m_Content->ReviveContainer->transform(), false);
    card->sceneObject().setActive(true);
    // Both listeners are attached before Init and StartIntro, so an outcome raised during either
    // is not lost.
    card->OnRevive.add(this, &PromptGameOverController::HandleOnRevive);
    card->OnTimeOut.add(this, &PromptGameOverController::HandleOnReviveRejected);
    m_ReviveCard = card;
    m_ActiveCard = card;
    card->Init(m_GameOverData);
    card->StartIntro();
}

// Ignored after a win, after disposal or once the offer has been decided. With no session it
// returns before setting the flag, which leaves the offer open.
void PromptGameOverController::HandleOnRevive() {
    if (IsDisposed() || m_GameOverPromptData.DidPlayerWin || m_HasResolvedRevive) return;
    GameDataManager* registry = GameDataManager::Instance();
    std::shared_ptr<GameSession> session = registry ? registry->GameSession : nullptr;
    if (!session) return;
    // Keeps this object alive through ClearSelf, which may release the last other owner. The
    // session is held locally too, since HandleRevive runs only after the prompt has closed.
    auto self = shared_from_this();
    m_HasResolvedRevive = true;
    session->IsRevive = true;
    if (Character* character = registry->Character.get()) character->Revive();
    if (Boss* boss = registry->Boss.get()) boss->ResetForRevive();
    ClearSelf();
    session->HandleRevive();
}

void PromptGameOverController::HandleOnReviveRejected() {
    if (IsDisposed() || m_GameOverPromptData.DidPlayerWin || m_HasResolvedRevive) return;
    // Set before the card is dismissed, so a late accept or a second timeout during the dismissal
    // has no effect.
    m_HasResolvedRevive = true;
    InkBlobReviveCard* card = m_ReviveCard.get();
    if (!card || card->IsDisposed()) {
        m_ActiveCard = nullptr;
        StartMainSequence();
        return;
    }
    // The main sequence waits for the card to leave. Clearing m_ActiveCard first keeps
    // ShowNextCard from calling Skip on the disposed card.
    card->Dismiss([this] {
        if (IsDisposed()) return;
        if (InkBlobReviveCard* revive = m_ReviveCard.get(); revive && !revive->IsDisposed())
            revive->Dispose();
        m_ReviveCard = nullptr;
        m_ActiveCard = nullptr;
        StartMainSequence();
    });
}

// Runs once per prompt: directly after a win, or after the refused revive. The result is processed
// before the first card is shown.
void PromptGameOverController::StartMainSequence() {
    ProcessGameOver();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->MusicManager) {
        // The weak pointer keeps the end-of-track callback from prolonging the music manager's
        // life; if the manager is gone by then, no menu loop starts.
        std::weak_ptr<MusicManager> music = app->MusicManager;
        app->MusicManager->PlayOneShotTrack(
            m_GameOverPromptData.DidPlayerWin ? MUSIC_WIN : MUSIC_LOSE, MusicManager::PlayMode::IMMEDIATE,
            0.0f, [music] {
                if (auto manager = music.lock())
                    manager->PlayLoopTrack(MUSIC_MENU, MusicManager::PlayMode::SHORT_FADE_IN, 0.0f);
            });
    }
    // Must come before ShowNextCard, which may reach the end of the queue at once and request the
    // final buttons; in the opposite order NEXT would replace them.
    ShowButtons(NEXT_CARD);
    if (m_Content && m_Content->CardScrollRect) m_Content->CardScrollRect->setEnabled(true);
    ShowNextCard();
}

// Takes entries until one card can be created. With three queued and the first template missing,
// the first is logged, the second is shown and the third waits for the next click.
void PromptGameOverController::ShowNextCard() {
    if (IsDisposed()) return;
    if (AbstractGameOverCard* active = m_ActiveCard.get()) active->Skip();
    while (!m_CardSequence.empty()) {
        // A copy, since pop_front destroys the element that front refers to.
        const GameOverCardVO vo = m_CardSequence.front();
        m_CardSequence.pop_front();
        AbstractGameOverCard* card = nullptr;
        try {
            card = velmo::AssetManager::Instance()->CreateUnmanagedComponent<AbstractGameOverCard>(
                vo.GetTemplateID());
        } catch (const std::exception& e) {
            // A card whose template is not in the libraries is left out; the queue goes on.
            platform::log::error(std::string(LOG_PREFIX) + "Could not create the card " + vo.GetTemplateID() +
                                 ": " + e.what());
        }
        if (!card) continue;
        ElementSnapScrollRect* scroll = m_Content ? m_Content->CardScrollRect.get() : nullptr;
        if (scroll && scroll->content())
            card->sceneObject().transform().setParent(&scroll->content()->object().transform(), false);
        // DisposeSelf removes this same pair of target and handler before it disposes the card.
        if (scroll && card->Culling()) scroll->OnScrollDrag.add(card->Culling(), &CanvasCull::UpdateCulling);
        card->sceneObject().setActive(true);
        m_CardList.push_back(card);
        m_ActiveCard = card;
        // The callback holds a reference to the scroll rect and not to the prompt, so it does not
        // depend on the prompt still existing one frame later. The child count is read at that
        // point: three children give index 2, the newest card.
        platform::Ref<ElementSnapScrollRect> scrollRef = scroll;
        velmo::UpdateHandle::CallNextFrame([scrollRef] {
            if (ElementSnapScrollRect* s = scrollRef.get())
                if (s->content()) s->FocusOnIndex(int(s->content()->object().transform().childCount()) - 1);
        });
        card->Init(m_GameOverData);
        // Type-specific content is set between Init and StartIntro, so the intro starts with it in
        // place. A card of another class fails the cast and is shown without it.
        if (vo.Type == GameOverCardType::IAP) {
            if (auto* offer = dynamic_cast<GameOverIAPCard*>(card)) offer->ShowIAP(vo.IAPID);
        }
        if (vo.Type == GameOverCardType::UNLOCK_WEAPON_SKIN ||
            vo.Type == GameOverCardType::UNLOCK_CHARACTER_SKIN) {
            if (auto* unlock = dynamic_cast<GameOverUnlockCard*>(card)) {
                if (vo.Type == GameOverCardType::UNLOCK_WEAPON_SKIN)
                    unlock->ShowWeaponSkin(vo.SkinID);
                else
                    unlock->ShowCharacterSkin(m_CharacterType, vo.SkinID);
            }
        }
        platform::Ref<AbstractGameOverCard> cardRef = card;
        // Clears the active card only if it is still this one; an older card that completes late
        // must not clear its successor. It is set before StartIntro so an immediate completion is
        // caught.
        card->SetOnCompleteCallback([this, cardRef] {
            if (m_ActiveCard == cardRef) m_ActiveCard = nullptr;
        });
        card->StartIntro();
        break;
    }
    // Tested as soon as the last card is up, so the final buttons appear alongside it without
    // another click. An empty queue ends here too.
    if (m_CardSequence.empty()) EndCardSequence();
}

// In the final act with an ending not seen before, the sole way out is the main menu; otherwise
// replay is offered as well.
void PromptGameOverController::EndCardSequence() {
    if (IsFinalAct() && !m_HasSeenCinematic) {
        ShowButtons(BACK_TO_MENU);
        // The next episode is the enum value plus one, so the order of EpisodeType is the unlock
        // order. LIBRARY is excluded and unlocks nothing.
        if (m_GameOverPromptData.DidPlayerWin && m_UserData && m_EpisodeType != EpisodeType::LIBRARY)
            m_UserData->UnlockEpisode(static_cast<EpisodeType>(static_cast<int32_t>(m_EpisodeType) + 1));
        return;
    }
    ShowButtons(REPLAY | BACK_TO_MENU);
}

// A win outside nightmare moves on to GetNextStage; a loss or a nightmare run starts the same
// stage again.
void PromptGameOverController::HandleOnReplayPressed() {
    if (IsDisposed()) return;
    // Leaving the game may dispose the prompt within the call. This pointer keeps the object valid
    // for the IsDisposed test that follows, and ClearSelf runs only if that has not happened.
    auto self = shared_from_this();
    EpisodeStageType stage = m_StageType;
    if (m_GameOverPromptData.DidPlayerWin && !IsNightmare() && m_UserData)
        stage = m_UserData->GetNextStage(stage);
    if (ZEPHApplication* app = ZEPHApplication::Instance())
        app->ExitGameToReplay(m_EpisodeType, stage, m_CharacterType);
    if (!IsDisposed()) ClearSelf();
}

void PromptGameOverController::HandleOnDonePressed() {
    if (IsDisposed()) return;
    auto self = shared_from_this();
    if (ZEPHApplication* app = ZEPHApplication::Instance()) app->ExitGameToMainMenu();
    if (!IsDisposed()) ClearSelf();
}

// Subscriptions and the button sequence go first, because their callbacks point to this object.
// Unbinding the buttons and the culling handlers goes through m_Content, so that is cleared only
// afterwards, and the base class comes last.
void PromptGameOverController::DisposeSelf() {
    OnPlayInComplete.remove(this, &PromptGameOverController::HandleDelayedBeginShowingCards);
    OnBeginShowingCards.clear();
    m_ShowButtonsSequence.kill();
    m_ShowButtonsSequence = platform::tween::Sequence();
    BindButtons(false);
    ElementSnapScrollRect* scroll = m_Content ? m_Content->CardScrollRect.get() : nullptr;
    for (const platform::Ref<AbstractGameOverCard>& ref : m_CardList) {
        AbstractGameOverCard* card = ref.get();
        // A card destroyed earlier leaves an empty reference and is passed over.
        if (!card) continue;
        if (scroll && card->Culling())
            scroll->OnScrollDrag.remove(card->Culling(), &CanvasCull::UpdateCulling);
        card->Dispose();
    }
    m_CardList.clear();
    m_ActiveCard = nullptr;
    m_ReviveCard = nullptr;
    m_CardSequence.clear();
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
