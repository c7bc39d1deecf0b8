#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

using kvo::zeph::DeltaTimeManager;
using kvo::zeph::GameTimer;
namespace tween = platform::tween;
using platform::anim::Animator;

namespace {

class DeltaTimeManagerTest : public platform::testkit::EngineTest {
protected:
    float value = 0.0f;
    int completions = 0;
    std::vector<float> factorEvents;

    void SetUp() override {
        EngineTest::SetUp();
        setFrameDelta(0.25);
    }
    void TearDown() override {
        if (auto timer = GameTimer::Instance()) timer->Dispose();
        DeltaTimeManager::Instance()->Dispose();
        EngineTest::TearDown();
    }
    tween::Tween valueTween(float duration) {
        return tween::to([this] { return value; }, [this](float v) { value = v; }, 1.0f, duration)
            .ease(tween::Ease::Linear)
            .onComplete([this] { ++completions; });
    }
    Animator* makeAnimator(const char* name) { return platform::createObject(name)->add<Animator>(); }
};

TEST_F(DeltaTimeManagerTest, AFreshManagerHoldsEverythingAtZeroUntilTheFactorChanges) {
    auto manager = DeltaTimeManager::Instance();
    manager->OnDeltaTimeModifierChanged.add([this](float f) { factorEvents.push_back(f); });
    Animator* animator = makeAnimator("A");
    tween::Tween t = valueTween(1.0f);
    tween::Sequence s = tween::sequence().appendInterval(1.0f);
    DeltaTimeManager::RegisterAnimator(animator);
    DeltaTimeManager::RegisterTweener(t);
    DeltaTimeManager::RegisterSequence(s);
    EXPECT_EQ(animator->speed(), 0.0f);
    EXPECT_EQ(t.timeScale(), 0.0f);
    EXPECT_EQ(s.timeScale(), 0.0f);
    step(8);
    EXPECT_EQ(value, 0.0f);

    manager->UpdateAnimationDeltaTime(0.5f);
    manager->UpdateAnimationDeltaTime(0.5f);  // unchanged: nothing
    EXPECT_EQ(factorEvents, (std::vector<float>{0.5f}));
    EXPECT_EQ(animator->speed(), 0.5f);
    EXPECT_EQ(s.timeScale(), 0.5f);
    step(2);  // 0.5 s of frames at half speed
    EXPECT_NEAR(value, 0.25f, 1e-5f);
}

TEST_F(DeltaTimeManagerTest, PausingAndResumingTheClockFreezesAndReleasesRegisteredTweens) {
    GameTimer::CreateInstance();
    auto timer = GameTimer::Instance();
    timer->SetDeltaTimeModifier(0.0f);
    timer->Start();
    timer->SetDeltaTimeModifier(1.0f);
    DeltaTimeManager::RegisterTweener(valueTween(1.0f));
    step(2);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    timer->SetDeltaTimeModifier(0.0f);
    step(20);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    timer->SetDeltaTimeModifier(1.0f);
    step(2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(DeltaTimeManagerTest, AListedObjectIsKeptOnceAndNotRescaled) {
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(0.5f);
    tween::Tween t = valueTween(1.0f);
    DeltaTimeManager::RegisterTweener(t);
    t.timeScale(2.0f);
    DeltaTimeManager::RegisterTweener(t);
    EXPECT_EQ(t.timeScale(), 2.0f);
    EXPECT_EQ(DeltaTimeManager::Instance()->TweenerCount(), 1u);

    Animator* animator = makeAnimator("A");
    DeltaTimeManager::RegisterAnimator(animator);
    animator->setSpeed(3.0f);
    DeltaTimeManager::RegisterAnimator(animator);
    EXPECT_EQ(animator->speed(), 3.0f);
    EXPECT_EQ(DeltaTimeManager::Instance()->AnimatorCount(), 1u);

    DeltaTimeManager::DisposeAnimator(animator);
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(1.0f);
    EXPECT_EQ(animator->speed(), 3.0f);  // no longer listed
}

TEST_F(DeltaTimeManagerTest, DisposingKillsWithoutCompletingListedOrNot) {
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(1.0f);
    tween::Tween listed = valueTween(1.0f);
    tween::Tween unlisted = valueTween(1.0f);
    DeltaTimeManager::RegisterTweener(listed);
    DeltaTimeManager::DisposeTweener(listed);
    DeltaTimeManager::DisposeTweener(unlisted);
    DeltaTimeManager::DisposeTweener(tween::Tween());  // an empty handle is ignored
    bool sequenceDone = false;
    tween::Sequence s = tween::sequence().appendInterval(0.25f).onComplete([&] { sequenceDone = true; });
    DeltaTimeManager::RegisterSequence(s);
    DeltaTimeManager::DisposeSequence(s);
    EXPECT_FALSE(listed.isActive());
    EXPECT_FALSE(unlisted.isActive());
    EXPECT_FALSE(s.isActive());
    step(8);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(sequenceDone);
    EXPECT_EQ(DeltaTimeManager::Instance()->TweenerCount(), 0u);
    EXPECT_EQ(DeltaTimeManager::Instance()->SequenceCount(), 0u);
}

TEST_F(DeltaTimeManagerTest, DeadTweensAndDestroyedAnimatorsAreDroppedOverALongRun) {
    auto manager = DeltaTimeManager::Instance();
    manager->UpdateAnimationDeltaTime(1.0f);
    Animator* kept = makeAnimator("Kept");
    DeltaTimeManager::RegisterAnimator(kept);
    for (int frame = 0; frame < 600; ++frame) {
        // Short tweens and sequences that finish by themselves, never disposed through the manager.
        DeltaTimeManager::RegisterTweener(valueTween(0.5f));
        DeltaTimeManager::RegisterSequence(tween::sequence().appendInterval(0.5f));
        if (frame % 10 == 0) {
            platform::Object* object = platform::createObject("Gone");
            DeltaTimeManager::RegisterAnimator(object->add<Animator>());
            platform::destroy(object);  // destroyed without DisposeAnimator
        }
        if (frame % 50 == 0) manager->UpdateAnimationDeltaTime(frame % 100 == 0 ? 0.5f : 1.0f);
        step();
    }
    EXPECT_LE(manager->TweenerCount(), 8u);
    EXPECT_LE(manager->SequenceCount(), 8u);
    EXPECT_LE(manager->AnimatorCount(), 2u);
    manager->UpdateAnimationDeltaTime(0.25f);
    EXPECT_EQ(kept->speed(), 0.25f);
    EXPECT_EQ(manager->AnimatorCount(), 1u);
}

TEST_F(DeltaTimeManagerTest, ClearingAndDisposingStartOverAtZero) {
    auto manager = DeltaTimeManager::Instance();
    manager->UpdateAnimationDeltaTime(1.0f);
    Animator* animator = makeAnimator("A");
    DeltaTimeManager::RegisterAnimator(animator);
    manager->ClearCurrentManagedAnimations();
    EXPECT_EQ(manager->DeltaTimeModifier(), 0.0f);
    EXPECT_EQ(manager->AnimatorCount(), 0u);
    EXPECT_EQ(animator->speed(), 1.0f);  // untouched

    manager->UpdateAnimationDeltaTime(1.0f);
    manager->Dispose();
    auto next = DeltaTimeManager::Instance();
    EXPECT_NE(next, manager);
    EXPECT_EQ(next->DeltaTimeModifier(), 0.0f);
}

}  // namespace
