/*
 * Keeps a face texture in step with an animated frame number. The animator writes the frame
 * through onAnimatedFloat, and the next timer tick turns it into a texture offset, then runs the
 * blink and hold timers, which fire triggers back into the animator. Ticks arrive only while
 * registered, which takes both an animator and a live GameTimer.
 */
#include "actors/character_face_animation.hpp"

#include <cmath>
#include <string_view>

#include "platform/anim/animator.hpp"
#include "platform/core/random.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

// The animator is stored before Register, which refuses to run without one. The last frame is set
// equal to the current one because the material update already applies the offset.
void CharacterFaceAnimation::InitAnimations(platform::anim::Animator* animToUse) {
    m_LastFrame = m_CurrentFrame;
    m_Animator = animToUse;
    UpdateFaceMaterialReference();
    Register();
}

void CharacterFaceAnimation::UpdateFaceMaterialReference() {
    for (platform::render::Renderer* renderer : object().getAllInChildren<platform::render::Renderer>()) {
        const auto& shared = renderer->sharedMaterials();
        for (size_t i = 0; i < shared.size(); ++i) {
            // The name is matched as a substring, so "Face" also finds "Face_Blue"; the first
            // match in a renderer is used.
            if (!shared[i] || shared[i]->name().find(m_FaceMaterialToUse) == std::string::npos) continue;
            std::vector<std::shared_ptr<platform::render::Material>> own = renderer->materials();
            // The index comes from the shared list but is used on the renderer's own list, hence
            // the bounds check.
            if (i < own.size()) m_FaceMaterial = own[i];
            break;
        }
        if (m_FaceMaterial) break;
    }
    SetOffsetForCurrentFrame();
}

void CharacterFaceAnimation::SetOffsetForCurrentFrame() {
    // The floor is written back, so an animated 2.6 becomes 2 and can equal m_BlinkingFrame
    // exactly.
    m_CurrentFrame = std::floor(m_CurrentFrame);
    if (!m_FaceMaterial || m_NumberOfCols <= 0 || m_NumberOfRows <= 0) return;
    const float cols = float(m_NumberOfCols);
    const float rows = float(m_NumberOfRows);
    const float frame = m_CurrentFrame;
    const float column = std::fmod(frame, cols);
    const float row = std::floor(frame / cols);
    // Row 0 gets the highest vertical offset. With 4 columns and 2 rows, frame 5 is column 1, row
    // 1, giving (0.25, 0); frame 0 gives (0, 0.5).
    m_FaceMaterial->setMainTextureOffset({column / cols, 1.0f - 1.0f / rows - row / rows});
}

void CharacterFaceAnimation::Register() {
    // Reached from both onEnable and InitAnimations, in either order; the flag prevents a second
    // subscription.
    if (!m_Animator.get() || m_IsRegistered) return;
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    if (!timer) return;
    DeltaTimeManager::RegisterAnimator(m_Animator);
    timer->OnDeltaTime.add(this, &CharacterFaceAnimation::AnimationUpdate);
    // Remembered weakly so that Deregister unsubscribes from this same timer, or skips it if it is
    // gone.
    m_Timer = timer;
    m_IsRegistered = true;
}

void CharacterFaceAnimation::Deregister() {
    if (!m_IsRegistered) return;
    if (m_Animator.get()) DeltaTimeManager::DisposeAnimator(m_Animator);
    if (std::shared_ptr<GameTimer> timer = m_Timer.lock())
        timer->OnDeltaTime.remove(this, &CharacterFaceAnimation::AnimationUpdate);
    m_Timer.reset();
    m_IsRegistered = false;
}

void CharacterFaceAnimation::onAnimatedFloat(const std::string& property, float value) {
    if (std::string_view(property) == CURRENT_FRAME_PROPERTY) m_CurrentFrame = value;
}

void CharacterFaceAnimation::AnimationUpdate(float dt) {
    if (m_CurrentFrame != m_LastFrame && m_FaceMaterial) {
        SetOffsetForCurrentFrame();
        m_LastFrame = m_CurrentFrame;
    }
    // Time counts only on the blinking frame. The first threshold is 0, so the first tick there
    // blinks at once; later waits are random.
    if (m_CurrentFrame == m_BlinkingFrame) {
        m_CurrentBlinkTime += dt;
        if (m_CurrentBlinkTime >= m_NextBlinkTime) {
            if (platform::anim::Animator* animator = m_Animator.get()) animator->setTrigger(BLINK_TRIGGER);
            m_CurrentBlinkTime = 0.0f;
            m_NextBlinkTime = platform::random().range(MIN_NEXT_BLINK_TIME, MAX_NEXT_BLINK_TIME);
        }
    }
    if (!m_AfterHoldFaceTrigger.empty()) {
        m_ElapsedHoldFaceTime += dt;
        if (m_ElapsedHoldFaceTime >= m_HoldFaceTime) ChangeFace(m_AfterHoldFaceTrigger);
    }
}

void CharacterFaceAnimation::ChangeFace(const std::string& nextFaceTrigger) {
    if (platform::anim::Animator* animator = m_Animator.get())
        animator->setTrigger(platform::anim::Animator::stringToHash(nextFaceTrigger));
    m_CurrentBlinkTime = 0.0f;
    // Cleared last because the timed return passes this very string as the argument, and it must
    // be hashed first.
    m_AfterHoldFaceTrigger.clear();
}

void CharacterFaceAnimation::ChangeFaceHold(const std::string& nextFaceTrigger, float holdTime,
                                            const std::string& afterHoldFaceTrigger) {
    // Comes first because ChangeFace clears the return trigger set below.
    ChangeFace(nextFaceTrigger);
    m_HoldFaceTime = holdTime;
    m_ElapsedHoldFaceTime = 0.0f;
    m_AfterHoldFaceTrigger = afterHoldFaceTrigger;
}

// Deregister still needs the animator, so it precedes the resets.
void CharacterFaceAnimation::DisposeSelf() {
    Deregister();
    m_FaceMaterial.reset();
    m_Animator = nullptr;
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
