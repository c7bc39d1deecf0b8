/*
 * Presents the boss and the active character before a run, offers a health boost, and reports play
 * or close to its owner through events. Init fills in the texts and settles how the boost is paid
 * for: by a rewarded ad or in vuzez edir. PlayIn then attaches the buttons and slides the panel
 * in. Both ways of paying end in GrantBoost, and each route to a run goes through
 * HandleOnPlayNowPressed, which checks the energy. Closing raises OnCloseDetails, fades out and
 * then raises OnPlayOutComplete, at which point the owner may dispose the card.
 */
#include "ui/menu/episode_stage_details_card.hpp"

#include <string>

#include "app/app_data.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/data/binding_helper.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/object.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tweens.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/data/user_data.hpp"
#include "player/data/vuzez_edir_spend_type.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_definition_extensions.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/sessions/boss_session.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/store_data.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/character_portrait_util.hpp"

namespace kvo::zeph {

namespace {

namespace tw = platform::tween;

// Falls back to the key itself when there is no application or locale manager, so a label shows
// its key and not an empty string.
std::string Copy(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

// Accepts a null label, so callers can pass template references that are not set.
void SetText(platform::ui::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

// Looked up afresh on each call and null while the store data is absent; callers have to handle
// that.
std::shared_ptr<AdStoreItemVO> BoostAd() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->AppData() || !app->AppData()->Store) return nullptr;
    return app->AppData()->Store->GetAdStoreItemByID(EpisodeStageDetailsCard::BOOST_AD_ID);
}

}  // namespace

void EpisodeStageDetailsCard::Init(std::shared_ptr<EpisodeDefinition> episode,
                                   std::shared_ptr<CharacterDefinition> character, EpisodeStageType stage) {
    m_EpisodeDefinition = std::move(episode);
    m_CharacterDefinition = std::move(character);
    m_StageType = stage;
    ZEPHApplication* app = ZEPHApplication::Instance();
    const GameDefinition& content = *app->AppData()->GameDefinition;
    SetText(m_VSText.get(), Copy("CP_BOOST_HEALTH_VS_TEXT"));
    SetText(m_DetailsPlayNowText.get(), Copy("CP_BOOST_HEALTH_PLAY_NOW_BTN"));
    if (m_EpisodeDefinition) SetText(m_BossNameText.get(), Copy(m_EpisodeDefinition->BossNameKey));
    if (m_CharacterDefinition) SetText(m_CharacterNameText.get(), Copy(m_CharacterDefinition->NameKey));
    // The boss art is optional: an empty image id creates nothing.
    if (m_EpisodeDefinition && !m_EpisodeDefinition->BossHeroImageID.empty()) {
        auto* art = velmo::AssetManager::Instance()->CreateUnmanagedComponent<platform::ui::Image>(
            m_EpisodeDefinition->BossHeroImageID);
        if (art && m_BossImgSpawn) {
            platform::Transform& transform = art->object().transform();
            transform.setParent(&m_BossImgSpawn->transform(), false);
            transform.setLocalScale(platform::Vec3(1.0f));
            transform.setLocalPosition(platform::Vec3(0.0f));
        }
    }
    UpdatePortrait();
    const std::shared_ptr<StageDefinition>& stageDefinition = content.GetStageDefinitionByType(stage);
    // The conditional yields a temporary shared_ptr; binding it to a const reference keeps it
    // alive until Init returns.
    const std::shared_ptr<BossDefinition>& boss =
        m_EpisodeDefinition ? content.GetBossDefinitionByID(m_EpisodeDefinition->BossID) : nullptr;
    // Boss health depends on both definitions, so the line is left as it was if either is missing.
    if (stageDefinition && boss)
        SetText(m_BossStatsText.get(),
                platform::base::format(Copy("CP_BOOST_HEALTH_BOSS_STATS"),
                                       BossSession::BossHealthForStage(*boss, *stageDefinition),
                                       Copy(stageDefinition->DifficultyKey)));
    // Read before UpdateEngagement, which prints this cost when the boost is paid in vuzez edir.
    if (std::shared_ptr<AdStoreItemVO> ad = BoostAd())
        m_VuzezEdirCostForBoost = ad->VuzezEdirCostIfNotAvailable;
    UpdateCharacterStats();
    if (std::shared_ptr<velmo::BindingHelper> bindings = app->UserData()->Bindings()) {
        bindings->OnPropertyChanged.add(this, &EpisodeStageDetailsCard::HandleOnUserPropertyChanged);
        // Held weakly, so DisposeSelf can unsubscribe from this same helper without the card
        // keeping it alive.
        m_Bindings = bindings;
    }
    m_AdsManager = app->AdsManager;
    const std::shared_ptr<AdStoreItemVO> ad = BoostAd();
    // Ad mode needs a connection, an ads manager, the store item and a video that is ready. The
    // order matters, because the item is dereferenced only after it has been checked. After Init
    // this flag can only change to false, in FallBackToVuzezEdir.
    m_IsAdMode =
        app->IsConnectedToNetwork && app->AdsManager && ad && app->AdsManager->IsRewardedVideoAvailable(*ad);
    UpdateEngagement();
}

void EpisodeStageDetailsCard::UpdatePortrait() {
    if (m_CharacterImg && m_CharacterDefinition)
        CharacterPortraitUtil::AssignPortraitSprite(m_CharacterImg.get(), m_CharacterDefinition->Type,
                                                    CharacterPortraitType::DEFAULT);
}

// The bonus is shown beside the hit points and not added to them. With 100 hit points, level 3 and
// a bonus of 25, the format receives 100, " +25" and 3; without a boost the middle argument is
// empty, so no stray space is left.
void EpisodeStageDetailsCard::UpdateCharacterStats() {
    if (!m_CharacterDefinition) return;
    const std::shared_ptr<UserData> data = ZEPHApplication::Instance()->UserData();
    const int32_t level = data->GetCharacterLevel(m_CharacterDefinition->Type);
    const int32_t hitPoints = CharacterDefinitionExtensions::GetHitPoints(*m_CharacterDefinition, level);
    const std::string boost =
        data->HasPreGameBoost() ? " +" + std::to_string(m_CharacterDefinition->PreGameBoostHealthBonus) : "";
    SetText(m_CharacterStatsText.get(),
            platform::base::format(Copy("CP_BOOST_HEALTH_CHAR_STATS"), hitPoints, boost, level));
}

// Draws one of three states. An owned boost is tested first because m_IsAdMode can still be true
// after an ad has paid for it. Only that state touches the button, disabling it; in the other two,
// whoever started the purchase decides when the button works again.
void EpisodeStageDetailsCard::UpdateEngagement() {
    const std::shared_ptr<UserData> data = ZEPHApplication::Instance()->UserData();
    const int32_t bonus = m_CharacterDefinition ? m_CharacterDefinition->PreGameBoostHealthBonus : 0;
    const auto show = [](auto& ref, bool active) {
        if (ref) ref->object().setActive(active);
    };
    if (data->HasPreGameBoost()) {
        SetText(m_BoostHealthDescriptionText.get(),
                platform::base::format(Copy("CP_BOOST_HEALTH_ENGAGE_BOOSTED_DESC"), bonus));
        SetBoostInteractable(false);
        SetText(m_BoostHealthText.get(), Copy("CP_BOOST_HEALTH_ENGAGE_BOOSTED_BTN"));
        show(m_BoostHealthText, true);
        if (m_VuzezEdirHolder) m_VuzezEdirHolder->setActive(false);
    } else if (m_IsAdMode) {
        if (m_VuzezEdirHolder) m_VuzezEdirHolder->setActive(false);
        show(m_BoostHealthText, true);
        SetText(m_BoostHealthDescriptionText.get(),
                platform::base::format(Copy("CP_BOOST_HEALTH_ENGAGE_BOOST_AD"), bonus));
    } else {
        if (m_VuzezEdirHolder) m_VuzezEdirHolder->setActive(true);
        show(m_BoostHealthText, false);
        SetText(m_BoostHealthDescriptionText.get(),
                platform::base::format(Copy("CP_BOOST_HEALTH_ENGAGE_BOOST_BSC"), bonus));
        SetText(m_VuzezEdirText.get(), platform::base::format("{0:N0}", m_VuzezEdirCostForBoost));
    }
}

// The button is off from the press until the purchase is settled, so a second press cannot start
// another one.
void EpisodeStageDetailsCard::SetBoostInteractable(bool interactable) {
    if (m_BoostHealthButton) m_BoostHealthButton->setInteractable(interactable);
}

void EpisodeStageDetailsCard::SubscribeButtons() {
    // Removing first keeps each handler attached once, even if PlayIn runs again.
    UnsubscribeButtons();
    if (m_BoostHealthButton)
        m_BoostHealthButton->onClick.add(this, &EpisodeStageDetailsCard::HandleOnBoostPressed);
    if (m_DetailsPlayNowButton)
        m_DetailsPlayNowButton->onClick.add(this, &EpisodeStageDetailsCard::HandleOnPlayNowPressed);
    if (m_CloseButton) m_CloseButton->onClick.add(this, &EpisodeStageDetailsCard::HandleOnClosePressed);
}

// Play and close both call this before raising their event, so a second tap on either button does
// nothing.
void EpisodeStageDetailsCard::UnsubscribeButtons() {
    if (m_BoostHealthButton)
        m_BoostHealthButton->onClick.remove(this, &EpisodeStageDetailsCard::HandleOnBoostPressed);
    if (m_DetailsPlayNowButton)
        m_DetailsPlayNowButton->onClick.remove(this, &EpisodeStageDetailsCard::HandleOnPlayNowPressed);
    if (m_CloseButton) m_CloseButton->onClick.remove(this, &EpisodeStageDetailsCard::HandleOnClosePressed);
}

// Needs the containers at rest, because their current positions are taken as the ones to land on.
// The panel fades in over 0.5 s, then the boss lands at 0.75 s, the VS mark at 0.95 s and the
// character at 1.15 s.
void EpisodeStageDetailsCard::PlayIn() {
    SubscribeButtons();
    const auto home = [](platform::ui::RectTransform* rect) {
        return rect ? rect->anchoredPosition() : platform::Vec2(0.0f);
    };
    m_BossPos = home(m_BossContainer.get());
    m_CharPos = home(m_CharacterContainer.get());
    m_VsPos = home(m_VSContainer.get());
    const auto moveX = [](platform::ui::RectTransform* rect, float x) {
        if (rect) rect->setAnchoredPosition(platform::Vec2(x, rect->anchoredPosition().y));
    };
    // The boss and the VS mark wait to the right of their places, the character to the left, so
    // the two opponents enter from opposite sides.
    moveX(m_BossContainer.get(), m_BossPos.x + SLIDE_DISTANCE);
    moveX(m_CharacterContainer.get(), m_CharPos.x - SLIDE_DISTANCE);
    moveX(m_VSContainer.get(), m_VsPos.x + SLIDE_DISTANCE);
    if (m_CanvasGroup) m_CanvasGroup->setAlpha(0.0f);
    m_PlayInSequence.kill();
    m_PlayInSequence = tw::sequence();
    m_PlayInSequence.target(this);
    if (m_CanvasGroup)
        m_PlayInSequence.insert(
            0.0f, platform::ui::tweenAlpha(m_CanvasGroup.get(), 1.0f, 0.5f).ease(tw::Ease::InOutQuad));
    // Each container lands, then drifts slowly on its own tween.
    const auto land = [this](float at, platform::ui::RectTransform* rect, float x, float drift) {
        if (!rect) return;
        platform::Ref<platform::ui::RectTransform> ref(rect);
        // The drift is started when the landing ends and is not part of the sequence; otherwise
        // its 10 s would hold back OnPlayInComplete. Killing m_PlayInSequence therefore leaves a
        // running drift alone.
        m_PlayInSequence.insert(
            at, platform::ui::tweenAnchoredX(rect, x, 0.25f).ease(tw::Ease::OutExpo).onComplete([ref, drift] {
                // Targeted at the container so that StopContainerTweens can find it, as no member
                // holds this tween.
                if (platform::ui::RectTransform* live = ref.get())
                    platform::ui::tweenAnchoredX(live, drift, 10.0f).ease(tw::Ease::OutQuad).target(live);
            }));
    };
    // Each part keeps drifting the way it came in. A boss placed at x 200 lands there and creeps
    // to 167; the character creeps 33 to the right, and the VS mark lands 8 beyond its place and
    // eases back.
    land(0.5f, m_BossContainer.get(), m_BossPos.x, m_BossPos.x - 33.0f);
    land(0.7f, m_VSContainer.get(), m_VsPos.x + 8.0f, m_VsPos.x);
    land(0.9f, m_CharacterContainer.get(), m_CharPos.x, m_CharPos.x + 33.0f);
    // Holds the sequence to 1.15 s, the end of the last landing, even if a container is missing.
    m_PlayInSequence.insertCallback(1.15f, [] {});
    m_PlayInSequence.onComplete([this] {
        m_PlayInSequence = tw::Sequence();
        if (m_BoostHealthButton) {
            platform::Transform* button = &m_BoostHealthButton->object().transform();
            // One pulse takes 2.9 s: 0.5 waiting, 0.3 growing, 0.6 bouncing back and 1.5 resting.
            // The loop count is the largest 32-bit int, so in practice it runs until DisposeSelf
            // kills it.
            m_PopSequence = tw::sequence();
            m_PopSequence.target(this);
            m_PopSequence.appendInterval(0.5f);
            m_PopSequence.append(tw::localScale(button, 1.1f, 0.3f).ease(tw::Ease::OutCubic));
            m_PopSequence.append(tw::localScale(button, 1.0f, 0.6f).ease(tw::Ease::OutBounce));
            m_PopSequence.appendInterval(1.5f);
            m_PopSequence.loops(2147483647);
        }
        OnPlayInComplete.raise();
    });
}

// Without a canvas group an interval of the same 0.25 s takes the fade's place, so
// OnPlayOutComplete still arrives later and not within this call.
void EpisodeStageDetailsCard::PlayOut() {
    m_PlayOutSequence.kill();
    m_PlayOutSequence = tw::sequence();
    m_PlayOutSequence.target(this);
    if (m_CanvasGroup)
        m_PlayOutSequence.append(
            platform::ui::tweenAlpha(m_CanvasGroup.get(), 0.0f, 0.25f).ease(tw::Ease::InOutQuad));
    else
        m_PlayOutSequence.appendInterval(0.25f);
    m_PlayOutSequence.onComplete([this] {
        // Cleared before the event, because the owner disposes this card in its handler; nothing
        // here may use the card after the raise.
        m_PlayOutSequence = tw::Sequence();
        OnPlayOutComplete.raise();
    });
}

// Reached from the play button, from an ad that ended without a reward and from the reward dialog.
// With no energy left it shows the error and keeps the buttons attached, so the player can try
// again; energy is only checked here, not spent.
void EpisodeStageDetailsCard::HandleOnPlayNowPressed() {
    const std::shared_ptr<UserData> data = ZEPHApplication::Instance()->UserData();
    if (data->EnergyAmount() <= 0) {
        ZEPHApplication::Instance()->ShowInsufficientEnergyError();
        return;
    }
    UnsubscribeButtons();
    OnPlayStage.raise();
}

void EpisodeStageDetailsCard::HandleOnClosePressed() {
    // The play-in has to stop first. If it completed after the close, OnPlayInComplete would hide
    // the card front that the owner shows again in response to OnCloseDetails.
    m_PlayInSequence.kill();
    m_PlayInSequence = tw::Sequence();
    StopContainerTweens();
    UnsubscribeButtons();
    // Raised ahead of the fade, so the owner's front is back in place while this panel turns
    // transparent.
    OnCloseDetails.raise();
    PlayOut();
}

// Disables the button, then follows the ad or the vuzez edir route. Nothing is spent or granted
// here: the ad has to finish, or the player has to confirm the dialog.
void EpisodeStageDetailsCard::HandleOnBoostPressed() {
    SetBoostInteractable(false);
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (m_IsAdMode) {
        // The callbacks can run after the card has been disposed, so they hold a Ref and check it
        // instead of using this directly. The other dialogs below follow the same pattern.
        platform::Ref<EpisodeStageDetailsCard> self(this);
        app->ShowFeatureIfNetworkIsConnected(
            "CP_MODAL_OFFLINE_WATCH_AD_TITLE", "CP_MODAL_OFFLINE_WATCH_AD_BODY",
            [self] {
                if (EpisodeStageDetailsCard* live = self.get(); live && !live->IsDisposed())
                    live->ShowBoostAd();
            },
            [self] {
                if (EpisodeStageDetailsCard* live = self.get(); live && !live->IsDisposed())
                    live->FallBackToVuzezEdir();
            });
        return;
    }
    const std::shared_ptr<UserData> data = app->UserData();
    // A balance equal to the cost is enough: at a cost of 100, 100 goes on to the dialog and 99 is
    // turned away.
    if (data->VuzezEdir() < m_VuzezEdirCostForBoost) {
        // The dialog closes back onto the panel, which offers the boost again.
        SetBoostInteractable(true);
        app->ShowInsufficientVuzezEdirError(m_VuzezEdirCostForBoost);
        return;
    }
    platform::Ref<EpisodeStageDetailsCard> self(this);
    app->ShowGenericError(ErrorGenericDataVO::Create()
                              ->AddHeaderKey("CP_BOOST_HEALTH_VIA_VUZEZ_EDIR_HEADER")
                              ->AddMessageBodyKey("CP_BOOST_HEALTH_VIA_VUZEZ_EDIR_MESSAGE")
                              ->AddVuzezEdir(m_VuzezEdirCostForBoost)
                              ->AddBlackButtonWithCopy("CP_MODAL_BUTTON_NO",
                                                       [self] {
                                                           if (EpisodeStageDetailsCard* live = self.get();
                                                               live && !live->IsDisposed())
                                                               live->SetBoostInteractable(true);
                                                       })
                              ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_YES", [self] {
                                  if (EpisodeStageDetailsCard* live = self.get(); live && !live->IsDisposed())
                                      live->HandleOnBoostConfirmed();
                              }));
}

void EpisodeStageDetailsCard::ShowBoostAd() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    const std::shared_ptr<AdStoreItemVO> ad = BoostAd();
    // The item and the manager are looked up again rather than assumed from Init; if either is
    // gone, the boost is offered for vuzez edir.
    if (!ad || !app->AdsManager) {
        FallBackToVuzezEdir();
        return;
    }
    platform::Ref<EpisodeStageDetailsCard> self(this);
    // On false the method just ends, leaving the switch to vuzez edir to the callback passed in.
    if (!app->AdsManager->CheckRewardedAdAvailability(*ad, [self] {
            if (EpisodeStageDetailsCard* live = self.get(); live && !live->IsDisposed())
                live->FallBackToVuzezEdir();
        }))
        return;
    app->AdsManager->ShowRewardedVideo(ad);
    // Records the subscription, so StopListeningToAd does nothing when no ad was started.
    m_IsListeningToAd = true;
    app->AdsManager->OnAdShowComplete.add(this, &EpisodeStageDetailsCard::HandleOnAdShowComplete);
}

// May be called repeatedly: the flag lets only the first call after a subscription through. The
// manager is held weakly, and if it is gone there is nothing left to unsubscribe from.
void EpisodeStageDetailsCard::StopListeningToAd() {
    if (!m_IsListeningToAd) return;
    m_IsListeningToAd = false;
    if (std::shared_ptr<AdsManager> ads = m_AdsManager.lock())
        ads->OnAdShowComplete.remove(this, &EpisodeStageDetailsCard::HandleOnAdShowComplete);
}

// A rewarded ad gives the boost and its dialog; an unrewarded one goes straight on to the run
// without a boost, still subject to the energy check.
void EpisodeStageDetailsCard::HandleOnAdShowComplete(bool rewarded) {
    // One rewarded video can be reported twice (rewarded, then closed).
    StopListeningToAd();
    if (rewarded)
        GrantBoost();
    else
        HandleOnPlayNowPressed();
}

void EpisodeStageDetailsCard::FallBackToVuzezEdir() {
    // Cleared before the redraw, since UpdateEngagement picks the offer by this flag. Later
    // presses on this card take the vuzez edir route.
    m_IsAdMode = false;
    SetBoostInteractable(true);
    UpdateEngagement();
}

void EpisodeStageDetailsCard::HandleOnBoostConfirmed() {
    const std::shared_ptr<UserData> data = ZEPHApplication::Instance()->UserData();
    // The balance was checked before the dialog opened, so the spend itself decides: the boost is
    // granted only if it succeeds, and otherwise the button comes back.
    if (data->SpendVuzezEdir(m_VuzezEdirCostForBoost, VuzezEdirSpendType::AD_SPENDS, BOOST_ITEM, true)) {
        GrantBoost();
        return;
    }
    SetBoostInteractable(true);
}

void EpisodeStageDetailsCard::GrantBoost() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Has to precede both updates, which read HasPreGameBoost to show the bonus and disable the
    // button.
    app->UserData()->EnablePreGameBoost();
    UpdateCharacterStats();
    UpdateEngagement();
    const int32_t bonus = m_CharacterDefinition ? m_CharacterDefinition->PreGameBoostHealthBonus : 0;
    platform::Ref<EpisodeStageDetailsCard> self(this);
    app->ShowGenericError(
        ErrorGenericDataVO::Create()
            ->AddHeaderKey("CP_BOOST_HEALTH_REWARD_HEADER")
            ->AddMessageTitleKey("CP_BOOST_HEALTH_REWARD_TITLE")
            ->AddMessageBodyRaw(platform::base::format(Copy("CP_BOOST_HEALTH_REWARD_MESSAGE"), bonus))
            ->AddWhiteButtonWithCopy("CP_BOOST_HEALTH_REWARD_BTN", [self] {
                if (EpisodeStageDetailsCard* live = self.get(); live && !live->IsDisposed())
                    live->HandleOnPlayNowPressed();
            }));
}

void EpisodeStageDetailsCard::HandleOnUserPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->UserDataIsInitialized()) return;
    // Refreshed before the branches because each update below reads m_CharacterDefinition, which
    // is out of date once the active character changes.
    m_CharacterDefinition =
        app->AppData()->GameDefinition->GetCharacterDefinitionByType(app->UserData()->ActiveCharacter());
    if (args.PropertyName == UserData::BINDING_CHARACTER_LEVEL) {
        UpdateCharacterStats();
    } else if (args.PropertyName == UserData::BINDING_ACTIVE_CHARACTER_SKIN) {
        UpdatePortrait();
    } else if (args.PropertyName == UserData::BINDING_ACTIVE_CHARACTER) {
        if (m_CharacterDefinition) SetText(m_CharacterNameText.get(), Copy(m_CharacterDefinition->NameKey));
        UpdateCharacterStats();
        // A new character also changes the portrait and the bonus quoted in the offer, so this
        // branch redraws everything that depends on the character.
        UpdatePortrait();
        UpdateEngagement();
    }
}

// Reaches the drift tweens by their target; killing the play-in sequence does not stop them.
void EpisodeStageDetailsCard::StopContainerTweens() {
    for (platform::ui::RectTransform* rect :
         {m_BossContainer.get(), m_CharacterContainer.get(), m_VSContainer.get()})
        if (rect) tw::killTarget(rect);
}

void EpisodeStageDetailsCard::DisposeSelf() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->UserDataIsInitialized())
        if (std::shared_ptr<velmo::BindingHelper> bindings = m_Bindings.lock())
            bindings->OnPropertyChanged.remove(this, &EpisodeStageDetailsCard::HandleOnUserPropertyChanged);
    UnsubscribeButtons();
    OnPlayInComplete.clear();
    OnPlayOutComplete.clear();
    OnCloseDetails.clear();
    OnPlayStage.clear();
    StopContainerTweens();
    // The callbacks of these sequences capture this, so none may outlive the card. The pulse in
    // particular has no other place where it is stopped.
    m_PlayInSequence.kill();
    m_PlayOutSequence.kill();
    m_PopSequence.kill();
    // An ad may still be running when the card goes; its result must not reach a disposed card.
    StopListeningToAd();
    VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
