#pragma once
// The main menu's sub-view where a run starts: the carousel of world cards (and the rerun card),
// and, once an unlocked world is chosen, the carousel of its stage cards, flown out of the world
// card. It also holds the ability loadout slots, the active character's button, the world and
// slot purchases and the reveal of a newly unlocked nightmare stage. A stage card's play request
// runs the tutorial prompt and then starts the game.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/screens/abstract_zeph_sub_view.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/ability_type.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"

namespace platform::ui {
class CanvasGroup;
class Text;
}  // namespace platform::ui

namespace velmo {
class BindingEventArgs;
class BindingHelper;
class SequentialCommand;
}  // namespace velmo

namespace kvo::zeph {

class AbilityControl;
class AbilityLoadoutControl;
class CharacterButtonControl;
class ElementSnapScrollRect;
class EpisodeCard;
class EpisodeStageCard;
class GoalControl;
class RerunCard;
class ScrollIndicator;
class SFXButton;
class UserData;

class EpisodeSelectControl : public AbstractZEPHSubView {
public:
    static constexpr const char* EPISODE_CARD_TEMPLATE_ID = "EpisodeCard_VProc.template";
    static constexpr const char* TRANSITION_SFX = "EpisodeCardTransition.asset";
    static constexpr float ELEMENT_FADE_TIME = 0.4f;
    static constexpr float ELEMENT_FADE_SCALE = 1.25f;
    static constexpr const char* STAGE_CARD_BACKGROUND_NAME = "CardBackgroundStatic";

    // Set in the template.
    platform::Ref<SFXButton> m_BackButton;
    platform::Ref<platform::ui::CanvasGroup> m_BackButtonGroup;
    platform::Ref<platform::ui::Text> m_BackButtonText;
    platform::Ref<ElementSnapScrollRect> m_EpisodeCardScrollRect;
    platform::Ref<ElementSnapScrollRect> m_StageCardScrollRect;
    platform::Ref<ScrollIndicator> m_ScrollIndicatorLeft;
    platform::Ref<ScrollIndicator> m_ScrollIndicatorRight;
    std::vector<platform::Ref<AbilityLoadoutControl>> m_AbilityControls;
    platform::Ref<CharacterButtonControl> m_CharacterControl;

    platform::Event<AbilityType> OnShowAbilityUpgrade;
    platform::Event<> OnShowCharacterSelect;
    // Set by the main menu.
    std::function<EpisodeStageCard*()> AcquireStageCard;
    std::function<void(EpisodeStageCard*)> ReleaseStageCard;
    std::function<GoalControl*()> AcquireGoalControl;
    std::function<void(GoalControl*)> ReleaseGoalControl;

    // Called once by the main menu after it has activated the view and subscribed to it.
    void Init();
    void HandleOnToggleAbilityEquipped(AbilityType type);

    // The world whose stages are shown or being flown to; null while the worlds are shown.
    EpisodeCard* SelectedCard() const { return m_SelectedCard.get(); }
    const std::vector<platform::Ref<EpisodeCard>>& EpisodeCards() const { return m_EpisodeCards; }
    const std::vector<platform::Ref<EpisodeStageCard>>& StageCards() const { return m_StageCards; }
    RerunCard* Rerun() const { return m_RerunCard.get(); }
    bool IsFlying() const { return m_CardTransitionSequence.isActive(); }
    int VisibleCardCount() const;

    void onCreate() override;

protected:
    void DisposeSelf() override;

private:
    void EnableScrollRects();
    void DisableScrollRects();
    void HandleOnUserPropertyChanged(void* sender, const velmo::BindingEventArgs& args);
    void UpdateEpisodeCardStreamingRange(int index);
    void TransitionToEpisodeCardsImmediate();
    void HandleOnEpisodeCardPressed(EpisodeCard* card);
    void HandleOnEpisodePurchaseConfirmed(EpisodeCard* card, int64_t price);
    void HandleOnRerunCardPressed();
    void TransitionToStageCards();
    void HandleOnBackPressed();
    void BuildTransitionSequence(int focusIndex, bool forward);
    void PopulateStageCards();
    void ReturnStageCards();
    void HandleOnPlayStage(EpisodeStageType stage);
    void HandleOnDisableScrolling();
    void HandleOnEnableScrolling();
    void TransitionToNightmareRevealEpisode();
    void HandleOnNightmareRevealEpisodeCentered(int index);
    void PlayNightmareReveal();
    void ResetMarkers();
    void HandleOnScrollRectUserInput();
    void HandleOnScrollRectElementCentered(int index);
    void ChangeScrollFocusIndex(int offset);
    void MoveCarouselListeners(ElementSnapScrollRect* from, ElementSnapScrollRect* to);
    void MarkFocused(int index, bool stages);
    void HandleOnAbilityControlPressed(AbilityControl* control);
    void HandleOnUnlockSlotConfirmed(int64_t cost);
    void UpdateLoadout();

    std::shared_ptr<UserData> m_UserData;
    std::weak_ptr<velmo::BindingHelper> m_Bindings;
    platform::Ref<EpisodeCard> m_SelectedCard;
    std::vector<platform::Ref<EpisodeCard>> m_EpisodeCards;
    std::vector<platform::Ref<EpisodeStageCard>> m_StageCards;
    std::vector<platform::Event<>::Token> m_EpisodeCullTokens;
    std::vector<platform::Event<>::Token> m_StageCullTokens;
    platform::Ref<RerunCard> m_RerunCard;
    platform::tween::Sequence m_CardTransitionSequence;
    // The tutorial check and the start of the run, while it runs.
    std::shared_ptr<velmo::SequentialCommand> m_PlayStageSequence;
    platform::Ref<AbilityLoadoutControl> m_SelectedAbilityControl;
    std::optional<EpisodeType> m_NightmareRevealEpisode;
    int m_ScrollMarkerTargetIndex = -1;
};

}  // namespace kvo::zeph
