/*
 * Gives the boss command tests a started run, a boss whose animator accepts the probe's triggers,
 * and commands whose protected parts can be called from outside. ProbeCommand does nothing when
 * executed, so a test opens each timed operation itself. ProbeAttack enters the attack intro at
 * once and from then on writes each overridden hook to a journal, where a test reads the order of
 * the phases. A test can also attach an action to a hook by the text that is logged, to act from
 * inside it. The fixture must start the run before it takes the boss, and have the boss before it
 * installs the probe animator.
 */
#pragma once
// Boss commands driven by the tests on the run's boss: probes that open the base's timed
// operations and log the attack's hooks, and a probe animator whose triggers stay set until reset.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "bosses/common/attack_intensity_vo.hpp"
#include "bosses/common/basic_boss_behaviour_store.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/common/boss_base_command.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "bosses/minion_modifier_vo.hpp"
#include "bosses/projectile_modifier_vo.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller_builder.hpp"
#include "platform/core/object.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/constants/minion_type.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/projectile_definition.hpp"
#include "run/modules/animation_module.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/boss_state.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/boss_probe_test.hpp"

namespace kvo::zeph::test {

using Journal = std::vector<std::string>;
using platform::tween::Ease;

// ---- Commands the tests drive ------------------------------------------------------------------

// Opens the timed operations of the base.
class ProbeCommand : public BossBaseCommand {
public:
    using BossBaseCommand::IsMoving;
    using BossBaseCommand::IsOrienting;
    using BossBaseCommand::IsWaiting;
    using BossBaseCommand::Move;
    using BossBaseCommand::MoveOverTime;
    using BossBaseCommand::Orient;
    using BossBaseCommand::OrientImmediate;
    using BossBaseCommand::OrientOverTime;
    using BossBaseCommand::Wait;
    // Execution never completes this command by itself, so a test ends it here.
    void Finish() { CompleteCommand(); }

protected:
    // Left empty on purpose: the command stays open after Execute, ready for the operations a test
    // starts.
    void ExecuteActual() override {}
};

// A command that never overrides ExecuteActual.
class BareCommand : public BossBaseCommand {};

// Logs every hook of the phase machine; its logic completes when the test (or a hook) says so.
class ProbeAttack : public BossBaseAttackCommand {
public:
    // These names serve both as the attack's triggers and as entries in the probe animator's list,
    // so the two cannot drift apart.
    static constexpr const char* INTRO = "Probe_Intro";
    static constexpr const char* ATTACK = "Probe_Attack";
    static constexpr const char* END = "Probe_End";

    // The journal is only pointed to and must outlive the attack, since even disposal writes to
    // it.
    explicit ProbeAttack(Journal* journal) : m_Journal(journal) {
        IntroStartAnimationTrigger = INTRO;
        AttackStartAnimationTrigger = ATTACK;
        EndStartAnimationTrigger = END;
        // The two loops differ in length, so mixing them up would show in the timing.
        TelegraphLoopDuration = 0.5f;
        AttackLoopDuration = 0.25f;
    }

    using BossBaseAttackCommand::MoveTelegraphTarget;
    using BossBaseAttackCommand::OnBossAttackLogicComplete;
    using BossBaseAttackCommand::RegisterGameTimerID;
    using BossBaseAttackCommand::SpawnTelegraphTarget;

    // Runs inside a hook, by its name.
    std::map<std::string, std::function<void()>> InHook;

protected:
    // The entry is logged before the intro begins, so it stands ahead of anything the intro
    // raises.
    void ExecuteActual() override {
        Log("execute");
        BeginAttackIntro();
    }
    // The hooks from here to the collision pair only log and do not call the base's versions. The
    // keys for InHook are exactly these texts.
    void HandleOnBossTelegraphLoopStart() override { Log("telegraph loop start"); }
    void HandleTelegraphLoopComplete() override { Log("telegraph loop complete"); }
    void HandleOnSpawnProjectile() override { Log("spawn projectile"); }
    void HandleOnThrowProjectile() override { Log("throw projectile"); }
    void HandleOnBossAttackLoopStart() override { Log("attack loop start"); }
    void HandleAttackLoopComplete() override { Log("attack loop complete"); }
    void HandleAttackComplete() override { Log("attack complete"); }
    void HandleOnEnableAttackCollision() override { Log("enable collision"); }
    void HandleOnDisableAttackCollision() override { Log("disable collision"); }
    // Logs first, while the attack is still whole, and then has to call the base so that its own
    // cleanup runs.
    void DisposeSelf() override {
        Log("dispose");
        BossBaseAttackCommand::DisposeSelf();
    }

private:
    // The entry is written before the attached action runs, so whatever that action causes to be
    // logged comes after it. The action may complete or dispose the attack, and for that reason
    // nothing follows the call.
    void Log(const std::string& hook) {
        m_Journal->push_back(hook);
        auto found = InHook.find(hook);
        if (found != InHook.end()) found->second();
    }

    Journal* m_Journal;
};

// The run's boss with a probe animator that knows the probe attack's triggers.
class BossCommandTest : public BossProbeTest {
protected:
    // Calls RunTest::SetUp directly and then builds its own probe. A failed assertion here keeps
    // the test body from running, so tests can use the boss without checking it for null.
    void SetUp() override {
        RunTest::SetUp();
        ASSERT_TRUE(StartRun());
        boss = registry().Boss.get();
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(boss->AnimationModule(), nullptr);
        // The state-specific triggers are added to the probe's own three, because the disposal
        // test sets one of them and reads them all back.
        std::vector<std::string> triggers{ProbeAttack::INTRO, ProbeAttack::ATTACK, ProbeAttack::END};
        for (const char* trigger : BossAnimationConstants::STATE_SPECIFIC_TRIGGERS)
            triggers.push_back(trigger);
        InstallProbe(triggers);
    }

    // Writes the yaw straight to the transform, with no turn and no run time, and sets the other
    // two angles to zero.
    void SetYaw(float yaw) { boss->Orientation->setLocalEulerAngles(platform::Vec3(0.0f, yaw, 0.0f)); }
};

}  // namespace kvo::zeph::test
