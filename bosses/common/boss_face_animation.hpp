#pragma once
// The boss model's painted face: two flip-book sheets whose cells the face animator's clips pick
// (shown through each sheet material's texture offset), the face triggers, and the blink on the
// blinking frame. It runs on the run clock; a face change replaces one still pending from the
// same tick.
#include <cstdint>
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace platform::anim {
class Animator;
}
namespace platform::render {
class Renderer;
}

namespace kvo::zeph {

class BossFaceAnimation : public velmo::VBehaviour {
public:
    static constexpr const char* BLINK_TRIGGER = "Blink";
    static constexpr float MIN_NEXT_BLINK_TIME = 3.0f;
    static constexpr float MAX_NEXT_BLINK_TIME = 5.0f;
    static constexpr const char* FACE_1_FRAME_PROPERTY = "m_CurrentFace1Frame";
    static constexpr const char* FACE_2_FRAME_PROPERTY = "m_CurrentFace2Frame";

    // Set in the model.
    int32_t m_NumberOfFace1Cols = 1;
    int32_t m_NumberOfFace1Rows = 1;
    int32_t m_NumberOfFace2Cols = 1;
    int32_t m_NumberOfFace2Rows = 1;
    float m_CurrentFace1Frame = 0.0f;
    float m_CurrentFace2Frame = 0.0f;
    float m_FaceBlinkingFrame = 0.0f;
    std::string m_Face1MaterialToUse;
    std::string m_Face2MaterialToUse;

    platform::anim::Animator* FaceAnimator() const { return m_FaceAnimator.get(); }
    const std::string& PendingTrigger() const { return m_PendingTrigger; }
    platform::render::Renderer* Face1Renderer() const { return m_Face1Renderer.get(); }
    platform::render::Renderer* Face2Renderer() const { return m_Face2Renderer.get(); }
    int32_t Face1MaterialIndex() const { return m_Face1MaterialIndex; }
    int32_t Face2MaterialIndex() const { return m_Face2MaterialIndex; }
    float NextBlinkTime() const { return m_NextBlinkTime; }
    bool IsRegistered() const { return m_IsRegistered; }

    // Keeps the animator of the node tagged "Boss_Face", finds the two sheet materials among the
    // children's renderers and follows the run clock.
    void InitAnimator(platform::anim::Animator* animator);
    void ChangeFace(const std::string& trigger);
    // One run-clock tick: the cells of changed frames, the blink, and the pending trigger cleared.
    void AnimationUpdate(float deltaTime);
    void BlinkAnimation();
    void RegisterAnimatorUpdate();
    void DisposeAnimatorUpdate();

    void onEnable() override { RegisterAnimatorUpdate(); }
    void onDisable() override { DisposeAnimatorUpdate(); }
    void onAnimatedFloat(const std::string& property, float value) override;

protected:
    void DisposeSelf() override;

private:
    void FindFaceMaterials();

    platform::Ref<platform::anim::Animator> m_FaceAnimator;
    platform::Ref<platform::render::Renderer> m_Face1Renderer;
    platform::Ref<platform::render::Renderer> m_Face2Renderer;
    int32_t m_Face1MaterialIndex = -1;
    int32_t m_Face2MaterialIndex = -1;
    std::string m_PendingTrigger;
    bool m_IsRegistered = false;
    float m_LastFace1Frame = 0.0f;
    float m_LastFace2Frame = 0.0f;
    float m_CurrentBlinkTime = 0.0f;
    float m_NextBlinkTime = 0.0f;
};

}  // namespace kvo::zeph
