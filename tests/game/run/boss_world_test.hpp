#pragma once
// A world's own boss in a run of the built-in content, handed to the test: its entrance is
// cleared, it stands on the track and the director leaves it alone, so the test runs one command
// at a time on the boss's real animator, rig and pools. The boss's animation events and every
// cue played are logged.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/abstract_actor.hpp"
#include "actors/boss.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "run/modules/animation_module.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {

// Stands in for the application's run host while installed, logging every cue and held source
// and handing the held ones on to the application.
class CueLog : public RunHost {
public:
    CueLog() : m_Previous(RunHost::Current()) { RunHost::SetCurrent(this); }
    ~CueLog() override { RunHost::SetCurrent(m_Previous); }

    std::vector<std::string> Played;
    std::vector<std::string> Held;

    int Count(const std::string& cue) const {
        int n = 0;
        for (const std::string& played : Played) n += played == cue;
        return n;
    }

    void PlayAudioCueOneShot(const std::string& cueKey, AudioGroup group, float volume) override {
        Played.push_back(cueKey);
        if (m_Previous) m_Previous->PlayAudioCueOneShot(cueKey, group, volume);
    }
    velmo::engine_audio::EngineAudioSourceAdapter* AcquireAudioAdapter(const std::string& cueKey,
                                                                       AudioGroup group) override {
        Held.push_back("acquire " + cueKey);
        return m_Previous ? m_Previous->AcquireAudioAdapter(cueKey, group) : nullptr;
    }
    void ReleaseAudioAdapter(velmo::engine_audio::EngineAudioSourceAdapter* adapter) override {
        Held.push_back("release");
        if (m_Previous) m_Previous->ReleaseAudioAdapter(adapter);
    }
    void ApplySkin(ActorVisual* visual, const std::string& skin, std::function<void()> done) override {
        if (m_Previous)
            m_Previous->ApplySkin(visual, skin, std::move(done));
        else
            done();
    }
    void ApplyEquippedHat(ActorVisual* visual, CharacterType type, bool menu,
                          std::function<void()> done) override {
        if (m_Previous)
            m_Previous->ApplyEquippedHat(visual, type, menu, std::move(done));
        else
            done();
    }
    void ApplyEquippedEffect(ActorVisual* visual, CharacterType type, std::function<void()> done) override {
        if (m_Previous)
            m_Previous->ApplyEquippedEffect(visual, type, std::move(done));
        else
            done();
    }
    void PlayMusicLoopTrack(const std::string& key, float delay) override {
        if (m_Previous) m_Previous->PlayMusicLoopTrack(key, delay);
    }
    std::shared_ptr<IGameOverPrompt> ShowGameOverPrompt(const GameOverPromptData& data) override {
        return m_Previous ? m_Previous->ShowGameOverPrompt(data) : nullptr;
    }

private:
    RunHost* m_Previous;
};

class BossWorldTest : public RunTest {
protected:
    // Starts the world's first stage and takes its boss.
    void StartWorld(EpisodeType episode, EpisodeStageType stage = EpisodeStageType::STAGE_1) {
        ASSERT_TRUE(StartRun(episode, stage));
        boss = registry().Boss.get();
        ASSERT_NE(boss, nullptr);
        boss->ClearPatterns();
        boss->AnimationModule()->ResetAnimator();
        boss->SetVirtualPositionY(0.0f);
        boss->SetVirtualZDistanceToCharacter(boss->VirtualZDistanceProjectileRange());
        // No state the director plays: it neither enters nor attacks.
        boss->BossSession()->SetState(BossState::TRANSITION_OUT_OF_PLAY);
        BossEventActions& relay = *boss->AnimationEvents();
        for (auto [event, name] : {std::pair{&relay.OnBossTelegraphLoopStart, "telegraph loop"},
                                   std::pair{&relay.OnBossAttackLoopStart, "attack loop"},
                                   std::pair{&relay.OnBossAttackComplete, "attack complete"},
                                   std::pair{&relay.OnBossGetAngryComplete, "angry complete"},
                                   std::pair{&relay.OnBossDeathStart, "death start"},
                                   std::pair{&relay.OnBossDeathEyes, "death eyes"},
                                   std::pair{&relay.OnBossDeathSlowDown, "death slow down"},
                                   std::pair{&relay.OnBossDeathComplete, "death complete"}})
            event->add([this, name = std::string(name)] { events.push_back(name); });
        GameTimer::Instance()->OnDeltaTime.add([this](float dt) { runTime += dt; });
        boss->OnShouldAddActor.add([this](AbstractActor* actor) {
            added.push_back({actor, actor->Session()});
        });
    }

    // Executes the command with its actors added to the run the way the boss adds them; `added`
    // lists every actor handed to the boss.
    template <typename T>
    std::shared_ptr<T> Run(std::shared_ptr<T> command) {
        command->OnShouldAddActor.add([this](AbstractActor* actor) { boss->OnShouldAddActor.raise(actor); });
        command->OnComplete.add([this](void*, const velmo::EventArgs&) { ++completions; });
        command->Execute();
        return command;
    }

    // Steps until the condition holds (at most `seconds` of run time more); false if it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds = 20.0f) {
        const float until = runTime + seconds;
        while (!done()) {
            if (runTime > until) return false;
            StepRun(1);
        }
        return true;
    }
    void RunFor(float seconds) {
        const float until = runTime + seconds;
        RunUntil([&] { return runTime >= until - 1e-4f; }, seconds + 1.0f);
    }
    void SetPaused(bool paused) { GameTimer::Instance()->SetDeltaTimeModifier(paused ? 0.0f : 1.0f); }
    // The actors of a kind handed to the boss, with the session each carried then (a pooled actor
    // may come twice with two sessions); `keep` filters by that session.
    template <typename T, typename S = AbstractActorSession>
    std::vector<T*> Added(const std::function<bool(const S&)>& keep = nullptr) const {
        std::vector<T*> found;
        for (const auto& [actor, session] : added) {
            auto* typed = dynamic_cast<T*>(actor);
            auto* typedSession = dynamic_cast<const S*>(session.get());
            if (typed && typedSession && (!keep || keep(*typedSession))) found.push_back(typed);
        }
        return found;
    }
    bool Saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    Boss* boss = nullptr;
    std::vector<std::string> events;
    struct AddedActor {
        AbstractActor* Actor;
        std::shared_ptr<AbstractActorSession> Session;
    };
    std::vector<AddedActor> added;
    float runTime = 0.0f;
    int completions = 0;
};

}  // namespace kvo::zeph::test

#include "actors/weapon.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/weapon_session.hpp"

namespace kvo::zeph::test {

// A whole stage of the built-in content played by the director, the boss hit once a second while
// it is in play by the largest weapon, through the director's weapon rule.
class BossDriverRunTest : public RunTest {
protected:
    struct Outcome {
        std::string Summary;
        uint64_t Hash = 0;
        // The boss's states in the order it took them.
        std::vector<BossState> States;
        int32_t Resets = 0;
    };

    Outcome Play(EpisodeType episode, EpisodeStageType stage, uint32_t seed, float seconds,
                 const std::function<bool(const Outcome&)>& done) {
        Outcome outcome;
        EXPECT_TRUE(StartRun(episode, stage, seed));
        Boss* boss = registry().Boss.get();
        if (!boss) return outcome;
        boss->OnBossResetTriggered.add([&outcome] { ++outcome.Resets; });
        const int frames = int(seconds * 60.0f);
        int sinceHit = 0;
        for (int frame = 0; frame < frames && !done(outcome); ++frame) {
            // The character stays whole: the boss's fight is under test, not the player's dodging.
            if (CharacterSession* hero = registry().Character ? CharacterSessionOf() : nullptr)
                hero->SetCurrentHitPoints(hero->TotalHitPoints());
            StepRun(1);
            const BossState state = boss->BossSession()->State();
            if (outcome.States.empty() || outcome.States.back() != state) outcome.States.push_back(state);
            if (++sinceHit < 60) continue;
            sinceHit = 0;
            GameplayDirector& director = *registry().GameplayDirector;
            if (state == BossState::IN_PLAY) {
                if (Weapon* weapon = MakeWeapon(false, *boss)) director.BossTakeHit(weapon);
            } else if (boss->ObstacleModeCommand()) {
                // The minions of the obstacle phase are thrown at too, so that the phase ends.
                for (AbstractActor* minion : world().GetActorsOfType(ActorType::MINION))
                    if (Weapon* weapon = MakeWeapon(true, *minion)) director.MinionTakeHit(minion, weapon);
            }
        }
        outcome.Summary = driver->Summary();
        outcome.Hash = driver->LogHash();
        return outcome;
    }

    static bool Took(const Outcome& outcome, std::initializer_list<BossState> order) {
        auto at = outcome.States.begin();
        for (BossState state : order) {
            at = std::find(at, outcome.States.end(), state);
            if (at == outcome.States.end()) return false;
        }
        return true;
    }

private:
    CharacterSession* CharacterSessionOf() {
        return dynamic_cast<CharacterSession*>(registry().Character->Session().get());
    }
    // The weakest or the strongest weapon of the content, in the run at its target, the way a
    // thrown one reaches it.
    Weapon* MakeWeapon(bool strongest, AbstractActor& target) {
        std::shared_ptr<WeaponDefinition> chosen;
        for (const auto& weapon : registry().GameSession->Definition->WeaponDefinitions)
            if (!chosen || (strongest ? weapon->GetDamage() > chosen->GetDamage()
                                      : weapon->GetDamage() < chosen->GetDamage()))
                chosen = weapon;
        Weapon* weapon =
            chosen ? GameAssetManager::Instance()->GetWeapon(std::make_shared<WeaponSession>(chosen))
                   : nullptr;
        if (!weapon) return nullptr;
        weapon->SetVirtualPosition(target.VirtualPositionX(), target.VirtualPositionY() + 1.0f,
                                   target.VirtualPositionZ());
        world().AddActor(weapon);
        return weapon;
    }
};

}  // namespace kvo::zeph::test
