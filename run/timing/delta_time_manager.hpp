#pragma once
// Carries the run clock's time modifier over to the animators, tweens and sequences registered
// with it. It holds them weakly: destroyed animators and dead tweens are dropped as it goes.
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"

namespace kvo::zeph {

class DeltaTimeManager : public velmo::VAbstractDisposable,
                         public std::enable_shared_from_this<DeltaTimeManager> {
public:
    static constexpr float DEFAULT_DELTA_TIME = 0.0f;

    // The manager, made on first use (and again after a disposal).
    static std::shared_ptr<DeltaTimeManager> Instance();

    ~DeltaTimeManager() override;

    // Raised with the new factor when it changes.
    platform::Event<float> OnDeltaTimeModifierChanged;

    float DeltaTimeModifier() const { return m_DeltaTimeModifier; }

    // Each applies the current factor to an object not yet listed and lists it; a listed, dead
    // or null object is left alone.
    static void RegisterAnimator(platform::Ref<platform::anim::Animator> animator);
    static void RegisterTweener(platform::tween::Tween tween);
    static void RegisterSequence(platform::tween::Sequence sequence);

    // Unlists a live animator.
    static void DisposeAnimator(platform::Ref<platform::anim::Animator> animator);
    // Unlist the tween or sequence and kill it without completing it (listed or not).
    static void DisposeTweener(platform::tween::Tween tween);
    static void DisposeSequence(platform::tween::Sequence sequence);

    // Stores a changed factor, applies it to every listed object and raises the event.
    void UpdateAnimationDeltaTime(float factor);
    // Factor 0 and empty lists; the objects are not touched.
    void ClearCurrentManagedAnimations();

    // Entries held; dead ones are dropped at the next registration, removal or change.
    size_t AnimatorCount() const;
    size_t TweenerCount() const;
    size_t SequenceCount() const;

    void Dispose() override;

protected:
    void DisposeSelf() override;

private:
    DeltaTimeManager() = default;
    void PruneDead();

    float m_DeltaTimeModifier = DEFAULT_DELTA_TIME;
    std::vector<platform::Ref<platform::anim::Animator>> m_AnimationsDeltaTime;
    std::vector<platform::tween::Tween> m_TweenersDeltaTime;
    std::vector<platform::tween::Sequence> m_SequencesDeltaTime;
};

}  // namespace kvo::zeph
