#pragma once
// The run's boss with a probe animator whose triggers stay set until reset, and the run time
// counted from the clock: the base of the single-command and phase fixtures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/boss.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller_builder.hpp"
#include "platform/core/object.hpp"
#include "run/modules/animation_module.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {

class BossProbeTest : public RunTest {
protected:
    // Swaps the boss's animator for a probe declaring `triggers` in this order, and starts
    // counting run time.
    void InstallProbe(const std::vector<std::string>& triggers) {
        platform::anim::AnimatorControllerBuilder b("Probe_Boss_Body");
        for (const std::string& trigger : triggers) b.trigger(trigger);
        b.state("Idle").clip(1.0f, platform::anim::Loop::Yes);
        probeAnimator = platform::createObject("Probe Animator")->add<platform::anim::Animator>(b.build());
        m_BossAnimator = boss->AnimationModule()->Animator();
        boss->AnimationModule()->InitAnimator(probeAnimator);
        m_ClockToken = GameTimer::Instance()->OnDeltaTime.add([this](float dt) { runTime += dt; });
    }

    void TearDown() override {
        if (boss && boss->AnimationModule()) boss->AnimationModule()->InitAnimator(m_BossAnimator);
        if (GameTimer::Instance()) GameTimer::Instance()->OnDeltaTime.remove(m_ClockToken);
        RunTest::TearDown();
    }

    bool IsSet(const std::string& trigger) const { return probeAnimator->getBool(trigger); }
    void RestoreBossAnimator() { boss->AnimationModule()->InitAnimator(m_BossAnimator); }

    // Steps until `seconds` more of run time have passed.
    void RunFor(float seconds) {
        const float until = runTime + seconds;
        stepUntil([&] { return runTime >= until - 1e-4f; }, 20000, "run time");
    }
    void SetPaused(bool paused) { GameTimer::Instance()->SetDeltaTimeModifier(paused ? 0.0f : 1.0f); }

    float Yaw() const { return boss->Orientation->localEulerAngles().y; }
    BossEventActions& Relay() { return *boss->AnimationEvents(); }

    template <typename T, typename... A>
    std::shared_ptr<T> Executed(A&&... args) {
        auto command = std::make_shared<T>(std::forward<A>(args)...);
        command->OnComplete.add([this](void*, const velmo::EventArgs&) { ++completions; });
        command->Execute();
        return command;
    }

    Boss* boss = nullptr;
    platform::anim::Animator* probeAnimator = nullptr;
    float runTime = 0.0f;
    int completions = 0;

private:
    platform::anim::Animator* m_BossAnimator = nullptr;
    platform::Event<float>::Token m_ClockToken;
};

}  // namespace kvo::zeph::test
