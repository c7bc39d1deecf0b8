#pragma once
// A started run and a boss of its content driven only by the test, with recording commands,
// a recording behaviour store and a run host that logs the cues it is asked to play. The
// fixture's code is compiled once, in boss_test_fixture.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/beam_weapon.hpp"
#include "actors/beam_weapon_part_visual.hpp"
#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/collision_volume.hpp"
#include "actors/effect.hpp"
#include "actors/run_host.hpp"
#include "actors/weapon.hpp"
#include "bosses/common/abstract_boss_behaviour_store.hpp"
#include "bosses/common/basic_boss_behaviour_store.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/common/boss_base_command.hpp"
#include "bosses/common/boss_base_death_command.hpp"
#include "bosses/common/boss_base_victory_from_kill_command.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "bosses/common/boss_face_animation.hpp"
#include "bosses/common/boss_obstacle_mode_command.hpp"
#include "bosses/common/boss_weapon_spawn_slot.hpp"
#include "bosses/common/city_boss_event_sfx.hpp"
#include "bosses/common/library_boss_event_sfx.hpp"
#include "bosses/common/pirate_boss_event_sfx.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "run/constants/boss_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/obstacle_mode_minions.hpp"
#include "run/definitions/beam_weapon_definition.hpp"
#include "run/definitions/beam_weapon_part_definition.hpp"
#include "run/definitions/boss_behaviour_pattern_stage_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/weapon_session.hpp"
#include "run/spawning/spawn_minion_manager.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {

using Journal = std::vector<std::string>;

// A command that logs its execution and disposal and completes only when told to (or at once,
// from its hook).
template <typename Base>
class Recording : public Base {
public:
    template <typename... A>
    Recording(Journal* journal, std::string name, A&&... args)
        : Base(std::forward<A>(args)...), m_Journal(journal), m_Name(std::move(name)) {}

    std::function<void(Recording&)> OnExecute;
    void Finish() { this->CompleteCommand(); }

protected:
    void ExecuteActual() override {
        m_Journal->push_back("execute " + m_Name);
        if (OnExecute) OnExecute(*this);
    }
    void DisposeSelf() override {
        m_Journal->push_back("dispose " + m_Name);
        Base::DisposeSelf();
    }

private:
    Journal* m_Journal;
    std::string m_Name;
};

using RecordingAttack = Recording<BossBaseAttackCommand>;
using RecordingCommand = Recording<BossBaseCommand>;
using RecordingExit = Recording<BossExitCommand>;
using RecordingObstacleMode = Recording<BossObstacleModeCommand>;

// Compiled once, in boss_test_fixture.cpp.
extern template class Recording<BossBaseAttackCommand>;
extern template class Recording<BossBaseCommand>;
extern template class Recording<BossExitCommand>;
extern template class Recording<BossObstacleModeCommand>;

// Registers the given ids with recording commands and logs each registration step.
class RecordingStore : public AbstractBossBehaviourStore {
public:
    struct Ids {
        std::vector<std::string> Attacks;
        std::vector<std::string> Entrances;
        std::vector<std::string> Exits;
        bool HasObstacleMode = true;
    };

    RecordingStore(Journal* journal, Ids ids) : m_Journal(journal), m_Ids(std::move(ids)) {}

    // Hooks for the next commands made.
    std::function<void(RecordingAttack&)> OnAttack;
    std::function<void(RecordingCommand&)> OnEntrance;

protected:
    void RegisterAttacks() override;
    void RegisterEntrances() override;
    void RegisterExits() override;
    void RegisterRunaway() override;
    void RegisterObstacleMode() override;
    void RegisterDeath() override;
    void RegisterResurrection() override;
    void RegisterVictoryFromKill() override;

private:
    Journal* m_Journal;
    Ids m_Ids;
};

// Stands in for the application's run host while installed, logging every cue and held source
// and handing the held ones on to the application.
class RecordingRunHost : public RunHost {
public:
    RecordingRunHost();
    ~RecordingRunHost() override;

    Journal Played;
    Journal Held;

    void PlayAudioCueOneShot(const std::string& cueKey, AudioGroup group, float) override;
    velmo::engine_audio::EngineAudioSourceAdapter* AcquireAudioAdapter(const std::string& cueKey,
                                                                       AudioGroup group) override;
    void ReleaseAudioAdapter(velmo::engine_audio::EngineAudioSourceAdapter* adapter) override;
    void ApplySkin(ActorVisual*, const std::string&, std::function<void()> done) override;
    void ApplyEquippedHat(ActorVisual*, CharacterType, bool, std::function<void()> done) override;
    void ApplyEquippedEffect(ActorVisual*, CharacterType, std::function<void()> done) override;
    void PlayMusicLoopTrack(const std::string&, float) override;
    std::shared_ptr<IGameOverPrompt> ShowGameOverPrompt(const GameOverPromptData&) override;

private:
    RunHost* m_Previous;
};

// A boss of the run's content, taken from the pool next to the run's own and driven only by the
// test: the director and the world never see it.
class BossTest : public RunTest {
public:
    using RunTest::registry;

    Journal journal;
    std::shared_ptr<RecordingStore> store;
    RecordingStore::Ids ids;
    Boss* boss = nullptr;

    // Starts the run, then makes a boss of its definition with a recording store.
    void StartWithBoss(EpisodeStageType stage = EpisodeStageType::STAGE_1);

    Boss* MakeBoss();
    std::shared_ptr<BossSession> NewSession();
    BossSession& RunBossSession() { return *registry().GameSession->BossSession; }
    BossSession& Session() { return *boss->BossSession(); }
    BossState State() { return Session().State(); }
    int32_t GamePhase() { return registry().GameSession->GamePhase; }

    template <typename C, typename P>
    C& Running(P* command) {
        auto* recording = dynamic_cast<C*>(command);
        if (!recording) throw std::logic_error("no such command running");
        return *recording;
    }
    void FinishEntrance() { Running<RecordingCommand>(boss->EntrancePattern()).Finish(); }
    void FinishAttack() { Running<RecordingAttack>(boss->AttackPattern()).Finish(); }
    void PlayOutAndFinishExit();
    void FinishObstacleMode() { Running<RecordingObstacleMode>(boss->ObstacleModeCommand()).Finish(); }
    void DamageTo(int32_t hitPoints) { boss->ApplyDamage(Session().CurrentHitPoints() - hitPoints); }
    void InPlay() {
        boss->EnterIntoPlay();
        FinishEntrance();
    }

    // A session of a copy of the run's boss whose current stage record the edit changes; the
    // content itself stays as it is.
    std::shared_ptr<BossSession> EditedSession(
        const std::function<void(BossBehaviourPatternStageDefinition&)>& edit,
        BossType type = BossType::TAXI_CAB);
    static BossDefinition::PatternList Patterns(const std::vector<std::string>& ids);
};

Weapon* WeaponOfSize(BossTest& t, WeaponSize size);
int32_t HitWith(BossTest& t, WeaponSize size);

inline const std::string SFX_GROUP = " " + std::to_string(int(AudioGroup::SFX));

}  // namespace kvo::zeph::test
