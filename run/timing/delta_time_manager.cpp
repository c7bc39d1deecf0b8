#include "run/timing/delta_time_manager.hpp"

#include <algorithm>

#include "platform/core/reset.hpp"

namespace kvo::zeph {

namespace {
std::shared_ptr<DeltaTimeManager> s_Instance;

template <typename T>
bool Contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <typename T>
void Remove(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
}  // namespace

PLATFORM_RESET_HOOK(kvoZephDeltaTimeManager) {
    s_Instance.reset();
}

std::shared_ptr<DeltaTimeManager> DeltaTimeManager::Instance() {
    if (!s_Instance) s_Instance = std::shared_ptr<DeltaTimeManager>(new DeltaTimeManager());
    return s_Instance;
}

DeltaTimeManager::~DeltaTimeManager() = default;

void DeltaTimeManager::PruneDead() {
    std::erase_if(m_AnimationsDeltaTime, [](const platform::Ref<platform::anim::Animator>& a) { return !a; });
    std::erase_if(m_TweenersDeltaTime, [](const platform::tween::Tween& t) { return !t.isActive(); });
    std::erase_if(m_SequencesDeltaTime, [](const platform::tween::Sequence& s) { return !s.isActive(); });
}

void DeltaTimeManager::RegisterAnimator(platform::Ref<platform::anim::Animator> animator) {
    std::shared_ptr<DeltaTimeManager> manager = Instance();
    manager->PruneDead();
    if (!animator || Contains(manager->m_AnimationsDeltaTime, animator)) return;
    animator->setSpeed(manager->m_DeltaTimeModifier);
    manager->m_AnimationsDeltaTime.push_back(animator);
}

void DeltaTimeManager::RegisterTweener(platform::tween::Tween tween) {
    std::shared_ptr<DeltaTimeManager> manager = Instance();
    manager->PruneDead();
    if (!tween.isActive() || Contains(manager->m_TweenersDeltaTime, tween)) return;
    tween.timeScale(manager->m_DeltaTimeModifier);
    manager->m_TweenersDeltaTime.push_back(tween);
}

void DeltaTimeManager::RegisterSequence(platform::tween::Sequence sequence) {
    std::shared_ptr<DeltaTimeManager> manager = Instance();
    manager->PruneDead();
    if (!sequence.isActive() || Contains(manager->m_SequencesDeltaTime, sequence)) return;
    sequence.timeScale(manager->m_DeltaTimeModifier);
    manager->m_SequencesDeltaTime.push_back(sequence);
}

void DeltaTimeManager::DisposeAnimator(platform::Ref<platform::anim::Animator> animator) {
    std::shared_ptr<DeltaTimeManager> manager = Instance();
    manager->PruneDead();
    if (!animator) return;
    Remove(manager->m_AnimationsDeltaTime, animator);
}

void DeltaTimeManager::DisposeTweener(platform::tween::Tween tween) {
    std::shared_ptr<DeltaTimeManager> manager = Instance();
    Remove(manager->m_TweenersDeltaTime, tween);
    manager->PruneDead();
    tween.kill(false);
}

void DeltaTimeManager::DisposeSequence(platform::tween::Sequence sequence) {
    std::shared_ptr<DeltaTimeManager> manager = Instance();
    Remove(manager->m_SequencesDeltaTime, sequence);
    manager->PruneDead();
    sequence.kill(false);
}

void DeltaTimeManager::UpdateAnimationDeltaTime(float factor) {
    if (factor == m_DeltaTimeModifier) return;
    m_DeltaTimeModifier = factor;
    PruneDead();
    // Copies: a setter or callback may register or remove entries while we apply the factor.
    const std::vector<platform::Ref<platform::anim::Animator>> animators = m_AnimationsDeltaTime;
    for (const auto& animator : animators) {
        if (platform::anim::Animator* a = animator.get()) a->setSpeed(factor);
    }
    std::vector<platform::tween::Tween> tweens = m_TweenersDeltaTime;
    for (auto& tween : tweens) tween.timeScale(factor);
    std::vector<platform::tween::Sequence> sequences = m_SequencesDeltaTime;
    for (auto& sequence : sequences) sequence.timeScale(factor);
    OnDeltaTimeModifierChanged.raiseIfAny(factor);
}

void DeltaTimeManager::ClearCurrentManagedAnimations() {
    m_DeltaTimeModifier = 0.0f;
    m_AnimationsDeltaTime = {};
    m_TweenersDeltaTime = {};
    m_SequencesDeltaTime = {};
}

size_t DeltaTimeManager::AnimatorCount() const {
    return m_AnimationsDeltaTime.size();
}
size_t DeltaTimeManager::TweenerCount() const {
    return m_TweenersDeltaTime.size();
}
size_t DeltaTimeManager::SequenceCount() const {
    return m_SequencesDeltaTime.size();
}

void DeltaTimeManager::Dispose() {
    std::shared_ptr<DeltaTimeManager> self = weak_from_this().lock();
    velmo::VAbstractDisposable::Dispose();
}

void DeltaTimeManager::DisposeSelf() {
    if (s_Instance.get() == this) s_Instance.reset();
    m_AnimationsDeltaTime = {};
    m_TweenersDeltaTime = {};
    m_SequencesDeltaTime = {};
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
