#pragma once
// One stage of the chosen world in the episode select's stage carousel: locked beyond the first
// unwon stage, "PLAY NOW" or "REPLAY" otherwise, one goal row per episode goal, and the stage
// details card over itself when its play button is pressed. Pooled by the main menu: Reset takes
// it back to a blank card.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"
#include "ui/menu/abstract_episode_card.hpp"

namespace platform {
class Object;
}
namespace platform::render {
class Sprite;
}
namespace platform::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace platform::ui

namespace kvo::zeph {

class CharacterDefinition;
class EpisodeStageDetailsCard;
class GoalControl;
class SFXButton;

class EpisodeStageCard : public AbstractEpisodeCard {
public:
    static constexpr const char* DETAILS_TEMPLATE_ID = "EpisodeStageDetailsCard_VProc.template";
    static constexpr float REVEAL_FADE_TIME = 0.5f;

    // Set in the template.
    platform::Ref<platform::ui::CanvasGroup> m_RootGroup;
    platform::Ref<platform::ui::Image> m_Background;
    platform::Ref<platform::Object> m_LockedOverlay;
    platform::Ref<platform::Object> m_InitialGO;
    platform::Ref<platform::Object> m_NightmareFrame;
    platform::Ref<platform::Object> m_NightmareTitle;
    platform::Ref<platform::Object> m_DetailsGO;
    platform::Ref<platform::ui::Image> m_RevealOverlay;
    platform::Ref<platform::ui::RectTransform> m_Shine;
    platform::Ref<platform::ui::Text> m_StageNameText;
    platform::Ref<platform::ui::Text> m_PlayText;
    platform::Ref<platform::ui::RectTransform> m_GoalsRoot;
    platform::Ref<SFXButton> m_PlayButton;

    // Set by the episode select; all cleared by Reset.
    std::function<GoalControl*()> AcquireGoalControl;
    std::function<void(GoalControl*)> ReleaseGoalControl;
    platform::Event<EpisodeStageType> OnPlayStage;
    platform::Event<> OnDisableScrolling;
    platform::Event<> OnEnableScrolling;

    EpisodeStageType Stage() const { return m_Stage; }
    const std::vector<platform::Ref<GoalControl>>& Goals() const { return m_GoalControlList; }
    EpisodeStageDetailsCard* StageDetails() const { return m_StageDetails.get(); }
    bool IsRevealing() const { return m_RevealSequence.isActive(); }

    void Init(EpisodeType episode, EpisodeStageType stage, EpisodeStageType unlockedStage,
              std::shared_ptr<platform::render::Sprite> background);
    void Hide();
    void PlayReveal(std::function<void()> onComplete);

    bool ShouldShowEpisodeTitle() const override { return false; }
    bool ShouldLoadParallaxBackground() const override { return false; }
    void Reset() override;

protected:
    void DisposeSelf() override;

private:
    void HandleOnPlayPressed();
    void HandleOnDetailsPlayInComplete();
    void HandleOnDetailsClosed();
    void HandleOnDetailsPlayOutComplete();
    void HandleOnDetailsPlayStage();
    void DisposeDetails();

    EpisodeType m_World = EpisodeType::PIRATE;
    EpisodeStageType m_Stage = EpisodeStageType::STAGE_1;
    std::shared_ptr<CharacterDefinition> m_CharacterDefinition;
    std::vector<platform::Ref<GoalControl>> m_GoalControlList;
    platform::tween::Sequence m_RevealSequence;
    platform::Ref<EpisodeStageDetailsCard> m_StageDetails;
};

}  // namespace kvo::zeph
