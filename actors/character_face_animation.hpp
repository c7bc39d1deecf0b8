#pragma once
// The flip-book face of a character or minion model: the face animator picks a sheet cell, this
// shows it through the face material's texture offset, blinks on the blinking frame and returns
// from timed faces. It runs on the run clock.
#include <memory>
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace platform::anim {
class Animator;
}
namespace platform::render {
class Material;
}

namespace kvo::zeph {

class GameTimer;

class CharacterFaceAnimation : public velmo::VBehaviour {
public:
    static constexpr float MIN_NEXT_BLINK_TIME = 2.0f;
    static constexpr float MAX_NEXT_BLINK_TIME = 4.0f;
    static constexpr const char* BLINK_TRIGGER = "Blink";
    static constexpr const char* CURRENT_FRAME_PROPERTY = "m_CurrentFrame";

    // Set in the model.
    int32_t m_NumberOfCols = 1;
    int32_t m_NumberOfRows = 1;
    float m_CurrentFrame = 0.0f;
    float m_BlinkingFrame = 0.0f;
    std::string m_FaceMaterialToUse;

    platform::anim::Animator* Animator() const { return m_Animator.get(); }
    const std::shared_ptr<platform::render::Material>& FaceMaterial() const { return m_FaceMaterial; }
    bool IsRegistered() const { return m_IsRegistered; }
    float NextBlinkTime() const { return m_NextBlinkTime; }
    const std::string& AfterHoldFaceTrigger() const { return m_AfterHoldFaceTrigger; }

    void InitAnimations(platform::anim::Animator* animToUse);
    void ChangeFace(const std::string& nextFaceTrigger);
    void ChangeFaceHold(const std::string& nextFaceTrigger, float holdTime,
                        const std::string& afterHoldFaceTrigger);
    void UpdateFaceMaterialReference();
    void SetOffsetForCurrentFrame();
    // One run-clock tick.
    void AnimationUpdate(float dt);

    void onEnable() override { Register(); }
    void onDisable() override { Deregister(); }
    void onAnimatedFloat(const std::string& property, float value) override;

protected:
    void DisposeSelf() override;

private:
    void Register();
    void Deregister();

    bool m_IsRegistered = false;
    float m_LastFrame = 0.0f;
    float m_CurrentBlinkTime = 0.0f;
    float m_NextBlinkTime = 0.0f;
    std::shared_ptr<platform::render::Material> m_FaceMaterial;
    platform::Ref<platform::anim::Animator> m_Animator;
    float m_HoldFaceTime = 0.0f;
    float m_ElapsedHoldFaceTime = 0.0f;
    std::string m_AfterHoldFaceTrigger;
    std::weak_ptr<GameTimer> m_Timer;
};

}  // namespace kvo::zeph
