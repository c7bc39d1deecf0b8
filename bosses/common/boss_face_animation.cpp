#include "bosses/common/boss_face_animation.hpp"

#include <cmath>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/core/random.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {

// Floors the frame (stored back) and shows its cell: left to right, then top to bottom, with the
// texture origin at the bottom left.
void ApplyFrame(float& frame, int32_t cols, int32_t rows, platform::render::Renderer* renderer,
                int32_t index) {
    frame = std::floor(frame);
    if (!renderer || index < 0 || cols <= 0 || rows <= 0) return;
    std::vector<std::shared_ptr<platform::render::Material>> materials = renderer->materials();
    if (size_t(index) >= materials.size() || !materials[size_t(index)]) return;
    const float c = float(cols);
    const float r = float(rows);
    materials[size_t(index)]->setMainTextureOffset(
        {std::fmod(frame, c) / c, 1.0f - 1.0f / r - std::floor(frame / c) / r});
}

bool NameHas(const std::shared_ptr<platform::render::Material>& material, const std::string& part) {
    return material && !part.empty() && material->name().find(part) != std::string::npos;
}

}  // namespace

void BossFaceAnimation::InitAnimator(platform::anim::Animator* animator) {
    m_FaceAnimator = animator;
    m_LastFace1Frame = m_CurrentFace1Frame;
    m_LastFace2Frame = m_CurrentFace2Frame;
    FindFaceMaterials();
    RegisterAnimatorUpdate();
}

void BossFaceAnimation::FindFaceMaterials() {
    m_Face1Renderer = nullptr;
    m_Face2Renderer = nullptr;
    m_Face1MaterialIndex = -1;
    m_Face2MaterialIndex = -1;
    for (platform::render::Renderer* renderer : object().getAllInChildren<platform::render::Renderer>(true)) {
        const auto& materials = renderer->sharedMaterials();
        for (size_t i = 0; i < materials.size(); ++i) {
            if (NameHas(materials[i], m_Face1MaterialToUse)) {
                m_Face1Renderer = renderer;
                m_Face1MaterialIndex = int32_t(i);
                break;
            }
            if (NameHas(materials[i], m_Face2MaterialToUse)) {
                m_Face2Renderer = renderer;
                m_Face2MaterialIndex = int32_t(i);
                break;
            }
        }
        if (m_Face1Renderer && m_Face2Renderer) break;
    }
}

void BossFaceAnimation::ChangeFace(const std::string& trigger) {
    platform::anim::Animator* animator = m_FaceAnimator.get();
    if (!animator) return;
    if (!m_PendingTrigger.empty()) animator->resetTrigger(m_PendingTrigger);
    animator->setTrigger(trigger);
    m_PendingTrigger = trigger;
    m_CurrentBlinkTime = 0.0f;
}

void BossFaceAnimation::AnimationUpdate(float deltaTime) {
    if (m_CurrentFace1Frame != m_LastFace1Frame && m_Face1Renderer) {
        ApplyFrame(m_CurrentFace1Frame, m_NumberOfFace1Cols, m_NumberOfFace1Rows, m_Face1Renderer.get(),
                   m_Face1MaterialIndex);
        m_LastFace1Frame = m_CurrentFace1Frame;
    }
    if (m_CurrentFace2Frame != m_LastFace2Frame && m_Face2Renderer) {
        ApplyFrame(m_CurrentFace2Frame, m_NumberOfFace2Cols, m_NumberOfFace2Rows, m_Face2Renderer.get(),
                   m_Face2MaterialIndex);
        m_LastFace2Frame = m_CurrentFace2Frame;
    }
    if (m_CurrentFace1Frame == m_FaceBlinkingFrame) {
        m_CurrentBlinkTime += deltaTime;
        if (m_CurrentBlinkTime >= m_NextBlinkTime) BlinkAnimation();
    }
    m_PendingTrigger.clear();
}

void BossFaceAnimation::BlinkAnimation() {
    if (platform::anim::Animator* animator = m_FaceAnimator.get()) animator->setTrigger(BLINK_TRIGGER);
    m_CurrentBlinkTime = 0.0f;
    m_NextBlinkTime = platform::random().range(MIN_NEXT_BLINK_TIME, MAX_NEXT_BLINK_TIME);
}

void BossFaceAnimation::onAnimatedFloat(const std::string& property, float value) {
    if (property == FACE_1_FRAME_PROPERTY)
        m_CurrentFace1Frame = value;
    else if (property == FACE_2_FRAME_PROPERTY)
        m_CurrentFace2Frame = value;
}

void BossFaceAnimation::RegisterAnimatorUpdate() {
    if (m_IsRegistered || !m_FaceAnimator) return;
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    if (!timer) return;
    DeltaTimeManager::RegisterAnimator(m_FaceAnimator);
    timer->OnDeltaTime.add(this, &BossFaceAnimation::AnimationUpdate);
    m_IsRegistered = true;
}

void BossFaceAnimation::DisposeAnimatorUpdate() {
    if (!m_IsRegistered) return;
    m_IsRegistered = false;
    if (m_FaceAnimator) DeltaTimeManager::DisposeAnimator(m_FaceAnimator);
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &BossFaceAnimation::AnimationUpdate);
}

void BossFaceAnimation::DisposeSelf() {
    DisposeAnimatorUpdate();
    m_FaceAnimator = nullptr;
    m_Face1Renderer = nullptr;
    m_Face2Renderer = nullptr;
    VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
