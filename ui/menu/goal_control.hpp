#pragma once
// One row of a stage's goal list: open (the Vuzez Edir reward for reaching it) or complete (the
// completed mark), with an animated change from open to complete.
#include "framework/core/v_behaviour.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "run/constants/episode_goal.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"

namespace platform {
class Templates;
}

namespace kvo::zeph {

class GoalControl : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "GoalControl_VProc.template";
    static constexpr float LIGHT_BACKGROUND_ALPHA = 1.0f;
    static constexpr float DARK_BACKGROUND_ALPHA = 0.25f;

    // Set in the template.
    platform::Ref<platform::Object> m_IncompleteRoot;
    platform::Ref<platform::ui::Image> m_GoalBackground;
    platform::Ref<platform::ui::Text> m_RewardText;
    platform::Ref<platform::Object> m_CompleteRoot;
    platform::Ref<platform::ui::Text> m_DescriptionText;
    platform::Ref<platform::Object> m_CollectAmountRoot;
    platform::Ref<platform::ui::Text> m_CollectAmountText;

    EpisodeGoal Type() const { return m_Type; }

    // Open when it will be revealed or the player has not completed the goal on the stage yet.
    // Throws for a goal without a description.
    void Init(EpisodeGoal goal, EpisodeType episode, EpisodeStageType stage, bool lightBackground,
              bool willReveal);
    // Appends the fade from the open to the complete group to the caller's sequence.
    void BuildReveal(platform::tween::Sequence& sequence);
    void ShowCompleteGroup();

private:
    void ShowGroup(bool open);

    EpisodeGoal m_Type = EpisodeGoal::WIN;
};

void RegisterGoalControlTemplate(platform::Templates& templates);

}  // namespace kvo::zeph
