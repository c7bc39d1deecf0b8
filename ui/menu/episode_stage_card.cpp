/*
 * Prepares a card for one stage, opens and closes the details card over it, and animates its
 * reveal. Init works out whether the stage is locked and, if it is open, attaches the play
 * handler; a press then builds the details card, whose four events drive this card's front, its
 * scrolling events and OnPlayStage. The play handler stays detached while a details card is up.
 * Reset has to run between two uses, because Init appends goal rows to the list without emptying
 * it first. Hide makes the card invisible until PlayReveal or Reset restores its alpha.
 */
#include "ui/menu/episode_stage_card.hpp"

#include "app/app_data.hpp"
#include "app/consent/detail/consent_pages.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tweens.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/game_definition.hpp"
#include "ui/menu/episode_stage_details_card.hpp"
#include "ui/menu/goal_control.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

namespace tw = platform::tween;

void EpisodeStageCard::Init(EpisodeType episode, EpisodeStageType stage, EpisodeStageType unlockedStage,
                            std::shared_ptr<platform::render::Sprite> background) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    const GameDefinition& content = *app->AppData()->GameDefinition;
    AbstractEpisodeCard::Init(content.GetEpisodeDefinitionByType(episode));
    const std::shared_ptr<UserData> data = app->UserData();
    m_World = episode;
    m_CharacterDefinition = content.GetCharacterDefinitionByType(data->ActiveCharacter());
    if (m_Background) m_Background->object().setActive(true);
    if (m_InitialGO) m_InitialGO->setActive(true);
    if (m_DetailsGO) m_DetailsGO->setActive(false);
    m_Stage = stage;
    const bool nightmare = StageConstants::IsNightmareStage(stage);
    // A stage numbered above the unlocked one is locked: with unlockedStage at 2, stage 3 is
    // locked while 1 and 2 are open. A nightmare stage ignores this order and asks the user data
    // instead.
    bool locked = StageConstants::EpisodeStageToInt(stage) > StageConstants::EpisodeStageToInt(unlockedStage);
    if (nightmare) locked = !data->IsNightmareUnlocked(episode);
    SetIsLocked(locked);
    if (m_LockedOverlay) m_LockedOverlay->setActive(locked);
    if (m_PlayButton) m_PlayButton->object().setActive(!locked);
    if (m_StageNameText) m_StageNameText->setText(data->GetEpisodeStageTitle(stage));
    if (m_Background) m_Background->setSprite(std::move(background));
    if (m_NightmareFrame) m_NightmareFrame->setActive(nightmare);
    if (m_RevealOverlay) m_RevealOverlay->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // A locked card stops here: it borrows no goal rows and its play button gets no handler.
    if (locked) return;
    // With unlockedStage at 2, stage 2 gets the play-now copy and stage 1 the replay copy. An open
    // nightmare stage gets play-now whatever unlockedStage is.
    detail::SetConsentCopy(m_PlayText.get(), stage == unlockedStage || nightmare
                                                 ? "CP_EPISODE_SELECT_PLAY_NOW"
                                                 : "CP_EPISODE_SELECT_REPLAY");
    if (m_StageNameText) m_StageNameText->object().setActive(!nightmare);
    if (m_GoalsRoot) m_GoalsRoot->object().setActive(!nightmare);
    if (m_NightmareTitle) m_NightmareTitle->setActive(nightmare);
    if (!nightmare && AcquireGoalControl) {
        for (EpisodeGoal goal : EpisodeConstants::GOAL_ORDER) {
            GoalControl* row = AcquireGoalControl();
            // A null row leaves out just this goal; the remaining goals still get theirs.
            if (!row) continue;
            if (m_GoalsRoot) row->sceneObject().transform().setParent(&m_GoalsRoot->transform(), false);
            row->sceneObject().setActive(true);
            row->Init(goal, episode, stage, false, false);
            // Kept so that Reset can give the row back through ReleaseGoalControl.
            m_GoalControlList.emplace_back(row);
        }
    }
    if (m_PlayButton) m_PlayButton->onClick.add(this, &EpisodeStageCard::HandleOnPlayPressed);
}

void EpisodeStageCard::HandleOnPlayPressed() {
    // Detached within its own click, so a second press during the fade cannot build another
    // details card. HandleOnDetailsPlayOutComplete attaches it again.
    if (m_PlayButton) m_PlayButton->onClick.remove(this, &EpisodeStageCard::HandleOnPlayPressed);
    if (m_DetailsGO) m_DetailsGO->setActive(true);
    OnDisableScrolling.raise();
    auto* details = velmo::AssetManager::Instance()->CreateUnmanagedComponent<EpisodeStageDetailsCard>(
        DETAILS_TEMPLATE_ID);
    if (!details) return;
    m_StageDetails = details;
    platform::Transform& transform = details->sceneObject().transform();
    if (m_DetailsGO) transform.setParent(&m_DetailsGO->transform(), false);
    transform.setLocalPosition(platform::Vec3(0.0f));
    transform.setLocalScale(platform::Vec3(1.0f));
    details->Init(m_EpisodeDefinition, m_CharacterDefinition, m_Stage);
    details->OnPlayInComplete.add(this, &EpisodeStageCard::HandleOnDetailsPlayInComplete);
    details->OnCloseDetails.add(this, &EpisodeStageCard::HandleOnDetailsClosed);
    details->OnPlayOutComplete.add(this, &EpisodeStageCard::HandleOnDetailsPlayOutComplete);
    details->OnPlayStage.add(this, &EpisodeStageCard::HandleOnDetailsPlayStage);
    // Started last, once the details card has its content and all four handlers are attached.
    details->PlayIn();
}

// The front stays visible until the play-in has ended, so the details card fades in over it and
// not over an empty card.
void EpisodeStageCard::HandleOnDetailsPlayInComplete() {
    if (m_Background) m_Background->object().setActive(false);
    if (m_InitialGO) m_InitialGO->setActive(false);
}

// Runs before the details card starts to fade out, so the front is already back beneath it.
// Scrolling returns here too, but the play button gets its handler only when the fade has ended.
void EpisodeStageCard::HandleOnDetailsClosed() {
    if (m_Background) m_Background->object().setActive(true);
    if (m_InitialGO) m_InitialGO->setActive(true);
    OnEnableScrolling.raise();
}

void EpisodeStageCard::HandleOnDetailsPlayOutComplete() {
    if (m_DetailsGO) m_DetailsGO->setActive(false);
    DisposeDetails();
    if (m_PlayButton) m_PlayButton->onClick.add(this, &EpisodeStageCard::HandleOnPlayPressed);
}

void EpisodeStageCard::HandleOnDetailsPlayStage() {
    OnPlayStage.raise(m_Stage);
}

// Can be called with no details card open, which is how Reset often finds it.
void EpisodeStageCard::DisposeDetails() {
    if (EpisodeStageDetailsCard* details = m_StageDetails.get()) details->Dispose();
    m_StageDetails = nullptr;
}

void EpisodeStageCard::Hide() {
    if (m_RootGroup) m_RootGroup->setAlpha(0.0f);
}

// For the first 0.5 s the card fades in, shakes and grows from 0.8 to 0.9 under a dark overlay. At
// 0.5 s the overlay flashes white and clears by 0.9 s while the shine sweeps past; the scale
// reaches 1.1 at 0.8 s and bounces to 1.0 by 1.4 s.
void EpisodeStageCard::PlayReveal(std::function<void()> onComplete) {
    m_RevealSequence.kill();
    if (m_RevealOverlay) m_RevealOverlay->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.8f));
    m_RevealSequence = tw::sequence();
    m_RevealSequence.target(this);
    if (m_RootGroup)
        m_RevealSequence.insert(
            0.0f, platform::ui::tweenAlpha(m_RootGroup.get(), 1.0f, REVEAL_FADE_TIME).ease(tw::Ease::Linear));
    if (m_Root) {
        platform::Ref<platform::ui::RectTransform> root = m_Root;
        // Shared between getter and setter because the tween goes on using the value after this
        // function has returned.
        auto shake = std::make_shared<float>(-20.0f);
        m_RevealSequence.insert(0.0f, tw::to([shake] { return *shake; },
                                             [shake, root](float x) {
                                                 *shake = x;
                                                 if (root) root->setAnchoredPosition(platform::Vec2(x, 0.0f));
                                             },
                                             20.0f, REVEAL_FADE_TIME)
                                          .ease(tw::Ease::Flash, 28.0f, -1.0f)
                                          .target(this));
        m_Root->setLocalScale(platform::Vec3(0.8f));
        m_RevealSequence.insert(
            0.0f, tw::localScale(&m_Root->transform(), 0.9f, REVEAL_FADE_TIME).ease(tw::Ease::Linear));
        // The shake runs between -20 and 20, so neither end is the resting position; x is put back
        // to 0 by hand.
        m_RevealSequence.insertCallback(REVEAL_FADE_TIME, [root] {
            if (root) root->setAnchoredPosition(platform::Vec2(0.0f));
        });
        m_RevealSequence.insert(REVEAL_FADE_TIME,
                                tw::localScale(&m_Root->transform(), 1.1f, 0.3f).ease(tw::Ease::OutCubic));
        m_RevealSequence.insert(REVEAL_FADE_TIME + 0.3f,
                                tw::localScale(&m_Root->transform(), 1.0f, 0.6f).ease(tw::Ease::OutBounce));
    }
    if (m_Shine)
        m_RevealSequence.insert(
            REVEAL_FADE_TIME,
            platform::ui::tweenAnchoredY(m_Shine.get(), -1000.0f, 0.4f).ease(tw::Ease::Linear));
    if (m_RevealOverlay) {
        m_RevealSequence.insert(
            REVEAL_FADE_TIME,
            platform::ui::tweenColor(m_RevealOverlay.get(), platform::Color(1.0f, 1.0f, 1.0f, 0.8f), 0.2f)
                .ease(tw::Ease::OutQuad));
        m_RevealSequence.insert(
            REVEAL_FADE_TIME + 0.2f,
            platform::ui::tweenColor(m_RevealOverlay.get(), platform::Color(1.0f, 1.0f, 1.0f, 0.0f), 0.2f)
                .ease(tw::Ease::InQuad));
    }
    // An empty callback at 1.4 s, where the final bounce ends, gives the sequence the same length
    // when m_Root is not set.
    m_RevealSequence.insertCallback(REVEAL_FADE_TIME + 0.9f, [] {});
    m_RevealSequence.onComplete([this, onComplete = std::move(onComplete)] {
        // Emptied before the callback runs, so a reveal started from the callback is not
        // overwritten here.
        m_RevealSequence = tw::Sequence();
        if (onComplete) onComplete();
    });
}

void EpisodeStageCard::Reset() {
    if (m_PlayButton) m_PlayButton->onClick.remove(this, &EpisodeStageCard::HandleOnPlayPressed);
    DisposeDetails();
    m_RevealSequence.kill();
    m_RevealSequence = tw::Sequence();
    // Rows go back first, since the release function is cleared just below.
    for (const platform::Ref<GoalControl>& goal : m_GoalControlList)
        if (ReleaseGoalControl) ReleaseGoalControl(goal.get());
    m_GoalControlList.clear();
    AcquireGoalControl = nullptr;
    ReleaseGoalControl = nullptr;
    OnPlayStage.clear();
    OnDisableScrolling.clear();
    OnEnableScrolling.clear();
    if (m_RootGroup) m_RootGroup->setAlpha(1.0f);
    AbstractEpisodeCard::Reset();
}

void EpisodeStageCard::DisposeSelf() {
    // Reset runs while the release callback is still set, so borrowed goal rows return to their
    // owner before the card goes.
    Reset();
    ClearEpisodeCardLayout();
    AbstractEpisodeCard::DisposeSelf();
}

}  // namespace kvo::zeph
