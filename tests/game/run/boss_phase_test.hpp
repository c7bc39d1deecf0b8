#pragma once
// The run's own boss with a probe animator, for tests of single boss commands: the tests raise the
// animation events themselves, read the triggers the commands set, and see the cues, music and
// game-over prompt through a run host of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/i_game_over_prompt.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller_builder.hpp"
#include "platform/core/object.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/modules/animation_module.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/boss_probe_test.hpp"

namespace kvo::zeph::test {

using Journal = std::vector<std::string>;

// The prompt a victory opens: it counts the starts of its cards and can be skipped.
class FakePrompt : public IGameOverPrompt {
public:
    int CardsBegun = 0;
    void BeginShowingCards() override {
        ++CardsBegun;
        OnBeginShowingCards.raise();
    }
    // The player's skip: the prompt starts its cards by itself.
    void Skip() { BeginShowingCards(); }
};

// Stands in for the application while installed: logs cues and music, hands out a fake prompt,
// and passes held sources on to the application.
class PhaseRunHost : public RunHost {
public:
    PhaseRunHost() : m_Previous(RunHost::Current()) { RunHost::SetCurrent(this); }
    ~PhaseRunHost() override { RunHost::SetCurrent(m_Previous); }

    Journal Played;
    Journal Music;
    std::vector<bool> PromptsWon;
    std::shared_ptr<FakePrompt> Prompt = std::make_shared<FakePrompt>();

    void PlayAudioCueOneShot(const std::string& cueKey, AudioGroup group, float) override {
        Played.push_back(cueKey + " " + std::to_string(int(group)));
    }
    velmo::engine_audio::EngineAudioSourceAdapter* AcquireAudioAdapter(const std::string& cueKey,
                                                                       AudioGroup group) override {
        return m_Previous ? m_Previous->AcquireAudioAdapter(cueKey, group) : nullptr;
    }
    void ReleaseAudioAdapter(velmo::engine_audio::EngineAudioSourceAdapter* adapter) override {
        if (m_Previous) m_Previous->ReleaseAudioAdapter(adapter);
    }
    void ApplySkin(ActorVisual*, const std::string&, std::function<void()> done) override { done(); }
    void ApplyEquippedHat(ActorVisual*, CharacterType, bool, std::function<void()> done) override { done(); }
    void ApplyEquippedEffect(ActorVisual*, CharacterType, std::function<void()> done) override { done(); }
    void PlayMusicLoopTrack(const std::string&, float) override {}
    void PauseMusicTrack(MusicPlayMode mode) override {
        Music.push_back("pause " + std::to_string(int(mode)));
    }
    void ResumeMusicTrack(MusicPlayMode mode) override {
        Music.push_back("resume " + std::to_string(int(mode)));
    }
    std::shared_ptr<IGameOverPrompt> ShowGameOverPrompt(const GameOverPromptData& data) override {
        PromptsWon.push_back(data.DidPlayerWin);
        return Prompt;
    }

private:
    RunHost* m_Previous;
};

class BossPhaseTest : public BossProbeTest {
protected:
    using Anim = BossAnimationConstants;

    void SetUp() override {
        RunTest::SetUp();
        ASSERT_TRUE(StartRun(EpisodeType::CITY, stage));
        boss = registry().Boss.get();
        // The run's own entrance would move the boss under the tests.
        boss->ClearPatterns();
        std::set<std::string> triggers(std::begin(Anim::STATE_SPECIFIC_TRIGGERS),
                                       std::end(Anim::STATE_SPECIFIC_TRIGGERS));
        for (const char* trigger :
             {Anim::TRIGGER_ANGRY_SMALL, Anim::TRIGGER_ANGRY_MEDIUM, Anim::TRIGGER_ANGRY_LARGE,
              Anim::TRIGGER_RUN_AWAY, Anim::TRIGGER_RUNNING, Anim::TRIGGER_LOSE})
            triggers.insert(trigger);
        InstallProbe(std::vector<std::string>(triggers.begin(), triggers.end()));
        host = std::make_unique<PhaseRunHost>();
    }

    void TearDown() override {
        host.reset();
        BossProbeTest::TearDown();
    }

    CameraRig& Rig() { return *registry().CameraRig; }
    Character& RunCharacter() { return *registry().Character; }
    bool WasPlayed(const std::string& cue) const {
        return std::find(host->Played.begin(), host->Played.end(), cue) != host->Played.end();
    }

    // The stage played, set before SetUp.
    EpisodeStageType stage = EpisodeStageType::STAGE_1;
    std::unique_ptr<PhaseRunHost> host;
};

}  // namespace kvo::zeph::test
