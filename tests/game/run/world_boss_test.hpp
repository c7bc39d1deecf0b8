/*
 * Lets a test drive a boss by hand, from starting an attack command to playing the animation
 * events it waits for. StartWorld must come first, since it fills in the boss, the character, the
 * probe and the run clock listener that the other helpers use. Attack then fetches a command from
 * the boss's store, and Started hooks it up and executes it, recording the actors it adds and
 * counting completions. The test moves it on with Fire and RunFor. TearDown disposes of unfinished
 * commands and gives the boss its own animator back.
 */
#pragma once
// A world's run boss held out of the director's hands (its state keeps the director away), its
// body animator swapped for one that only records triggers, so a test plays the animation events
// itself in the order a clip would.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "actors/character.hpp"
#include "actors/collision_volume.hpp"
#include "actors/projectile.hpp"
#include "bosses/common/abstract_boss_behaviour_store.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller_builder.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {

class WorldBossTest : public RunTest {
protected:
    // A failed ASSERT here returns from this function only, not from the test that called it. The
    // members below start as null, so TearDown can still cope with a start that broke off early.
    void StartWorld(EpisodeType episode, EpisodeStageType stage = EpisodeStageType::STAGE_1) {
        ASSERT_TRUE(StartRun(episode, stage));
        boss = registry().Boss.get();
        character = registry().Character.get();
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(character, nullptr);
        // The director leaves a boss in this state alone (with no entrance running to put it in
        // play); it still follows the character.
        boss->ClearPatterns();
        boss->BossSession()->SetState(BossState::TRANSITION_INTO_PLAY);
        boss->SetVirtualPositionY(0.0f);
        InstallProbeAnimator();
        // The token is kept because the listener captures this and has to be removed before the
        // fixture goes away.
        m_ClockToken = GameTimer::Instance()->OnDeltaTime.add([this](float dt) { runTime += dt; });
    }

    void TearDown() override {
        for (const auto& command : commands)
            if (command && !command->IsDisposed()) command->Dispose();
        commands.clear();
        if (boss && boss->AnimationModule() && m_BossAnimator)
            boss->AnimationModule()->InitAnimator(m_BossAnimator);
        if (GameTimer::Instance()) GameTimer::Instance()->OnDeltaTime.remove(m_ClockToken);
        // Comes last because the steps above still use the boss and the timer of the run.
        RunTest::TearDown();
    }

    void InstallProbeAnimator() {
        platform::anim::AnimatorControllerBuilder b("Probe_World_Boss_Body");
        for (const char* trigger : BossAnimationConstants::STATE_SPECIFIC_TRIGGERS) b.trigger(trigger);
        for (const char* trigger : {BossAnimationConstants::TRIGGER_LOSE, BossAnimationConstants::TRIGGER_WIN,
                                    BossAnimationConstants::TRIGGER_ANGRY_LARGE})
            b.trigger(trigger);
        // A single looping state with no transitions, so no state change uses up a trigger before
        // IsSet reads it.
        b.state("Idle").clip(1.0f, platform::anim::Loop::Yes);
        platform::Object* holder = platform::createObject("Probe Animator");
        probe = holder->add<platform::anim::Animator>(b.build());
        // Must be read before InitAnimator swaps in the probe, or TearDown would put the probe
        // back instead of the boss's own animator.
        m_BossAnimator = boss->AnimationModule()->Animator();
        boss->AnimationModule()->InitAnimator(probe);
    }

    bool IsSet(const char* trigger) const { return probe->getBool(trigger); }
    void Fire(const char* event) { boss->AnimationEvents()->Invoke(event); }

    void RunFor(float seconds) {
        // An end point on the run clock, not a frame count: from 3.0, RunFor(0.5) stops once
        // runTime reaches 3.4999, the 1e-4 absorbing summed rounding. While paused the clock adds
        // nothing, so the wait would run to its frame limit.
        const float until = runTime + seconds;
        stepUntil([&] { return runTime >= until - 1e-4f; }, 20000, "run time");
    }
    void SetPaused(bool paused) { GameTimer::Instance()->SetDeltaTimeModifier(paused ? 0.0f : 1.0f); }

    // A store command, executed with the actors it creates handed to the world.
    template <typename C>
    std::shared_ptr<C> Attack(const std::string& id, AttackIntensity intensity) {
        auto command = std::dynamic_pointer_cast<C>(boss->BehaviourDataStore()->GetAttackByID(id, intensity));
        // Covers both an unknown ID and a command of another type, since the cast gives null for
        // either.
        if (!command) throw std::logic_error("not a command of the expected kind: " + id);
        return Started(command);
    }
    template <typename C>
    std::shared_ptr<C> Started(std::shared_ptr<C> command) {
        // Both handlers are connected before Execute, so actors added or a completion raised
        // during that call are not missed.
        command->OnShouldAddActor.add([this](AbstractActor* actor) {
            added.push_back(actor);
            boss->OnShouldAddActor.raise(actor);
        });
        command->OnComplete.add([this](void*, const velmo::EventArgs&) { ++completions; });
        commands.push_back(command);
        command->Execute();
        return command;
    }
    // The boss at artillery range, so the fall-back ends on the next tween update.
    void AtArtilleryRange() {
        boss->SetVirtualZDistanceToCharacter(boss->VirtualZDistanceProjectileRange() + 6.0f);
    }

    float Yaw() const { return boss->Orientation->localEulerAngles().y; }
    float LaneOffset(Lane lane) {
        return *registry().GameSession->Definition->InitialSetup->LaneOffsets.find(lane);
    }
    // Asks for one lane change at most, towards the target; a lower enum value counts as further
    // left.
    void MoveCharacterTo(Lane lane) {
        const Lane now = character->LaneModule()->CurrentLane();
        if (now == lane) return;
        character->ChangeLane(int32_t(lane) < int32_t(now) ? LaneChange::LEFT : LaneChange::RIGHT);
    }
    bool VolumeEnabled(LaneTarget target) {
        CollisionVolume* volume = registry().BossCollisionRig->Volume(target);
        // A target without a volume reads as disabled.
        return volume && volume->IsEnabled();
    }
    template <typename T>
    T* AddedOf(const std::string& definitionPrefix = {}) const {
        for (AbstractActor* actor : added) {
            auto* found = dynamic_cast<T*>(actor);
            if (!found || !actor->Session() || !actor->Session()->Definition()) continue;
            // Searching backwards from position 0 makes this a starts-with test: "Rock_Big"
            // matches the prefix "Rock", but "Big_Rock" does not. The earliest match added wins.
            if (actor->Session()->Definition()->ID.rfind(definitionPrefix, 0) == 0) return found;
        }
        return nullptr;
    }
    static bool Finite(platform::Vec3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }

    Boss* boss = nullptr;
    Character* character = nullptr;
    platform::anim::Animator* probe = nullptr;
    float runTime = 0.0f;
    // Counts over all commands started in the test, not per command.
    int completions = 0;
    // Plain pointers in the order added; the fixture does not delete them.
    std::vector<AbstractActor*> added;
    std::vector<std::shared_ptr<velmo::AbstractCommand>> commands;

private:
    platform::anim::Animator* m_BossAnimator = nullptr;
    platform::Event<float>::Token m_ClockToken{};
};

}  // namespace kvo::zeph::test
