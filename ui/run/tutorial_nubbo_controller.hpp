#pragma once
// The playable picture of the tutorial: a flat figure on three lanes with an axe, a Vuzez Edir
// pickup and a health pack, moved by tweens on real time. It listens to the run's input hub, so
// the tutorial is played with the real touch surface, and tells its prompt when the page's goal
// is met. No physics, no scoring, no failure.
#include <array>
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "framework/gui/gui_non_drawing_graphic.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/rect_transform.hpp"
#include "run/constants/lane.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class InputManager;
class PromptTutorialController;

class TutorialNubboController : public velmo::VBehaviour {
public:
    // LEFT lies on the positive side: a swipe towards +x raises the lane change named left.
    static constexpr std::array<float, 3> LANE_X_POSITIONS = {200.0f, 0.0f, -200.0f};
    static constexpr std::array<Lane, 3> LANE_ENUM_POSITIONS = {Lane::LEFT, Lane::MIDDLE, Lane::RIGHT};

    static constexpr int JUMP_PAGE = 1;
    static constexpr int DOUBLE_JUMP_PAGE = 2;
    static constexpr int STOMP_PAGE = 3;
    static constexpr int PICKUP_AXE_PAGE = 4;
    static constexpr int THROW_AXE_PAGE = 5;
    static constexpr int MAX_JUMP_COUNT = 2;
    static constexpr float LANE_DISTANCE = 200.0f;
    static constexpr float HEIGHT_DISTANCE = 250.0f;
    static constexpr float ANIMATION_LANE_CHANGE_DURATION = 0.25f;
    static constexpr float ANIMATION_LANE_Y_ROTATE = 25.0f;
    static constexpr float ANIMATION_JUMP_BASE_DURATION = 0.35f;
    static constexpr float ANIMATION_JUMP_Y_SCALE = 0.9f;
    static constexpr float ANIMATION_STOMP_BASE_DURATION = 0.4f;
    static constexpr float ANIMATION_STOMP_Y_SCALE_DURATION = 0.3f;
    static constexpr float ANIMATION_STOMP_Y_SCALE = 1.1f;
    static constexpr int ANIMATION_THROW_ROTATION_AMOUNT = 6;
    static constexpr float ANIMATION_THROW_BASE_DURATION = 2.0f;
    static constexpr float ANIMATION_THROW_FADE_INSERT = 1.0f;
    static constexpr float ANIMATION_THROW_Y_POSITION = 100.0f;
    static constexpr const char* UPDATE_HANDLE_ID = "Prompt Tutorial";

    // Set in the template.
    platform::Ref<platform::ui::RectTransform> NubboRT;
    platform::Ref<velmo::gui::controls::GuiNonDrawingGraphic> InputControl;
    platform::Ref<platform::ui::RectTransform> AxeRT;
    platform::Ref<platform::ui::RectTransform> VuzezEdirRT;
    platform::Ref<platform::ui::RectTransform> HealthRT;
    platform::Ref<platform::ui::RectTransform> Page2RT;
    platform::Ref<platform::ui::RectTransform> Page3RT;
    platform::Ref<platform::ui::RectTransform> Page4RT;
    platform::Ref<platform::ui::RectTransform> Page6RT;

    // The figure in the middle lane, the goal checks and the input on.
    void Init(const std::shared_ptr<PromptTutorialController>& prompt);
    // No more goal checks and no more input.
    void TutorialPromptClosing();

    Lane CurrentLane() const { return m_CurrentLane; }
    Lane ItemLane() const { return m_ItemLane; }
    int JumpCount() const { return m_JumpCount; }

protected:
    void DisposeSelf() override;

private:
    void Update();
    void NextPage(bool reposition);
    void AddListeners();
    void RemoveListeners();
    void HandleChangeLaneLeft();
    void HandleChangeLaneRight();
    void HandleJump();
    void HandleStomp();
    void HandleFireWeapon();
    void Move(Lane direction);
    void PickUpAxe();
    void RandomizeItemLane(platform::ui::RectTransform* item);
    void AdjustTutorialPositioning(Lane lane);
    int CurrentPage() const;
    bool IsPlaying(const platform::tween::Sequence& sequence) const { return sequence.isActive(); }
    static void Kill(platform::tween::Sequence& sequence);

    bool m_ChangedLaneLeft = false;
    bool m_ChangedLaneRight = false;
    bool m_AxeThrown = false;
    int m_JumpCount = 0;
    Lane m_CurrentLane = Lane::MIDDLE;
    Lane m_ItemLane = Lane::MIDDLE;
    platform::tween::Sequence m_ChangeLaneSequence;
    platform::tween::Sequence m_JumpSequence;
    platform::tween::Sequence m_StompSequence;
    platform::tween::Sequence m_AxeThrowSequence;
    std::weak_ptr<PromptTutorialController> m_ParentController;
    std::shared_ptr<InputManager> m_InputManager;
    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    bool m_ListenersBound = false;
};

}  // namespace kvo::zeph
