#include "framework/audio/abstract_audio_source_adapter.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio_test_fixture.hpp"
#include "framework/audio/audio_manager.hpp"
#include "framework/delayed/update_handle_event_pump.hpp"

namespace velmo::audio::testing {
namespace {

using Strings = std::vector<std::string>;

class AdapterTest : public AudioTest {};

TEST_F(AdapterTest, PlayOnceWithAFadeInRaisesTheEndEventsInOrder) {
    auto cue = makeCue({1.0f});
    cue->FadeInDuration = 0.5f;
    auto* adapter = makeAdapter(cue);
    record(adapter);
    adapter->Play(1, 0.0f);
    EXPECT_TRUE(adapter->IsPlaying());
    EXPECT_FLOAT_EQ(sourceOf(adapter).volume(), 0.0f);
    EXPECT_TRUE(sourceOf(adapter).isPlaying());
    step();
    EXPECT_FLOAT_EQ(sourceOf(adapter).volume(), 0.5f);
    step();
    EXPECT_FLOAT_EQ(sourceOf(adapter).volume(), 1.0f);
    step(2);  // the source ends at 1 s; the monitor sees it in the same frame
    EXPECT_EQ(events, (Strings{"track", "stopped", "complete"}));
    EXPECT_FALSE(adapter->IsPlaying());
    EXPECT_TRUE(AudioManager::Instance()->GetActiveInstancesOf(cue.get()).empty());
}

TEST_F(AdapterTest, FadesRunOnScaledTimeUnlessTimeScaleIndependent) {
    setTimeScale(0.5f);
    for (bool independent : {false, true}) {
        auto cue = makeCue({10.0f}, independent ? "Unscaled" : "Scaled");
        cue->FadeInDuration = 1.0f;
        cue->FadeInTimeScaleIndependent = independent;
        cue->FadeInEaseType = platform::tween::Ease::InQuad;
        auto* adapter = makeAdapter(cue, SFX, cue->name());
        adapter->Play(1, 0.0f);
        step(2);  // 0.5 s unscaled, 0.25 s scaled
        EXPECT_FLOAT_EQ(sourceOf(adapter).volume(), independent ? 0.25f : 0.0625f) << cue->name();
    }
}

TEST_F(AdapterTest, PlayCountZeroIsIgnoredWithAWarning) {
    auto* adapter = makeAdapter(makeCue({1.0f}), SFX, "Zero");
    adapter->Play(0, 0.0f);
    EXPECT_FALSE(adapter->IsPlaying());
    EXPECT_TRUE(logs().contains(
        "Audio Source: Zero, Cue: Cue - playCount requested was 0. Request to play ignored."));
}

struct StrategyCase {
    TrackSelectStrategy select;
    std::vector<float> weights;
    int passes;
};

// Plays `passes` passes with ChangeTrack through each track rule on a reseeded engine.
TEST_F(AdapterTest, LoopingCuesChangeTrackThroughEachStrategy) {
    const StrategyCase cases[] = {
        {TrackSelectStrategy::Manual, {10, 10, 10}, 3},
        {TrackSelectStrategy::Sequential, {10, 10, 10}, 4},
        {TrackSelectStrategy::Shuffle, {10, 0, 10}, 12},
        {TrackSelectStrategy::ShuffleUnique, {10, 10, 10}, 6},
    };
    int run = 0;
    for (const StrategyCase& c : cases) {
        reseed(42);
        const std::string name = "Run" + std::to_string(run++);
        auto cue = makeCue({0.25f, 0.25f, 0.25f}, name);
        for (size_t i = 0; i < c.weights.size(); ++i) cue->Tracks[i].Weight = c.weights[i];
        cue->TrackSelect = c.select;
        cue->Loop = LoopStrategy::ChangeTrack;
        auto* adapter = makeAdapter(cue, SFX, name);
        adapter->Play(c.passes, 0.0f);
        step(c.passes + 1);
        EXPECT_FALSE(adapter->IsPlaying()) << name;
        const Strings clips = playedClips(name);
        ASSERT_EQ(clips.size(), size_t(c.passes)) << name;
        switch (c.select) {
            case TrackSelectStrategy::Manual:
                EXPECT_EQ(clips, (Strings{"clip0", "clip0", "clip0"}));
                break;
            case TrackSelectStrategy::Sequential:
                EXPECT_EQ(clips, (Strings{"clip0", "clip1", "clip2", "clip0"}));
                // The completion moved on: the next play starts on the next track.
                adapter->Play(1, 0.0f);
                EXPECT_EQ(playedClips(name).back(), "clip1");
                adapter->StopImmediate();
                break;
            case TrackSelectStrategy::Shuffle:
                for (const std::string& clip : clips) EXPECT_NE(clip, "clip1");
                break;
            case TrackSelectStrategy::ShuffleUnique:
                EXPECT_EQ((std::set<std::string>(clips.begin(), clips.begin() + 3)),
                          (std::set<std::string>{"clip0", "clip1", "clip2"}));
                EXPECT_EQ((std::set<std::string>(clips.begin() + 3, clips.end())),
                          (std::set<std::string>{"clip0", "clip1", "clip2"}));
                break;
        }
    }
}

TEST_F(AdapterTest, EndlessPlayRunsUntilStopOnNextLoopThenCompletesThatPass) {
    auto* adapter = makeAdapter(makeCue({0.5f}));
    record(adapter);
    adapter->Play(AbstractAudioSourceAdapter::LOOP_INFINITE, 0.0f);
    step(20);
    EXPECT_TRUE(adapter->IsPlaying());
    EXPECT_TRUE(adapter->WillLoop());
    EXPECT_EQ(events.size(), 10u);  // a pass every two frames
    step();                         // half way through a pass
    adapter->StopOnNextLoop();
    EXPECT_FALSE(adapter->WillLoop());
    step();
    EXPECT_FALSE(adapter->IsPlaying());
    EXPECT_EQ(Strings(events.end() - 3, events.end()), (Strings{"track", "stopped", "complete"}));

    adapter->StopOnNextLoop();
    EXPECT_TRUE(logs().contains("Isn't currently playing or paused. Ignoring request."));
}

TEST_F(AdapterTest, StopWithAFadeOutKeepsPlayingUntilTheFadeEndsEvenWhenPaused) {
    auto cue = makeCue({10.0f});
    cue->FadeOutDuration = 1.0f;
    auto* adapter = makeAdapter(cue);
    record(adapter);
    adapter->Play(1, 0.0f);
    step();
    adapter->Stop();
    step(2);
    EXPECT_TRUE(adapter->IsPlaying());
    EXPECT_FLOAT_EQ(sourceOf(adapter).volume(), 0.5f);
    adapter->Pause();
    EXPECT_TRUE(adapter->IsPaused());
    EXPECT_TRUE(sourceOf(adapter).isPaused());
    step(2);
    EXPECT_FALSE(adapter->IsPaused());
    EXPECT_FALSE(adapter->IsPlaying());
    EXPECT_FALSE(sourceOf(adapter).isPlaying());
    EXPECT_EQ(events, (Strings{"stopped"}));
    EXPECT_FLOAT_EQ(sourceOf(adapter).volume(), 1.0f);  // the fade node is back at 1
}

TEST_F(AdapterTest, PlayDuringAFadeOutCancelsIt) {
    auto cue = makeCue({10.0f});
    cue->FadeOutDuration = 1.0f;
    auto* adapter = makeAdapter(cue, SFX, "Restarted");
    record(adapter);
    adapter->Play(1, 0.0f);
    step();
    adapter->Stop();
    step(2);
    ASSERT_FLOAT_EQ(sourceOf(adapter).volume(), 0.5f);
    adapter->Play(1, 0.0f);
    EXPECT_TRUE(
        logs().contains("Audio Source: Restarted, Cue: Cue - Playback has already started. Restarting "
                        "playback of track without changing track or variation"));
    EXPECT_FLOAT_EQ(sourceOf(adapter).volume(), 1.0f);
    step(8);
    EXPECT_TRUE(adapter->IsPlaying());
    EXPECT_TRUE(sourceOf(adapter).isPlaying());
    EXPECT_FLOAT_EQ(sourceOf(adapter).volume(), 1.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(AudioManager::Instance()->GetActiveInstancesOf(cue.get()).size(), 1u);
}

TEST_F(AdapterTest, PauseAndResume) {
    auto* adapter = makeAdapter(makeCue({10.0f}), SFX, "Paused");
    adapter->Play(1, 0.0f);
    adapter->Resume();
    EXPECT_TRUE(logs().contains("Audio Source: Paused, Cue: Cue - Isn't paused. Ignoring request."));
    EXPECT_TRUE(adapter->IsPlaying());
    step(2);
    adapter->Pause();
    EXPECT_FALSE(adapter->IsPlaying());
    EXPECT_TRUE(adapter->IsPaused());
    step(100);  // paused: the pass never ends
    EXPECT_TRUE(adapter->IsPaused());
    EXPECT_FLOAT_EQ(sourceOf(adapter).time(), 0.5f);
    adapter->Resume();
    EXPECT_TRUE(adapter->IsPlaying());
    EXPECT_FALSE(sourceOf(adapter).isPaused());
}

TEST_F(AdapterTest, ACueWithoutClipCompletesAPassEveryFrame) {
    auto* adapter = makeAdapter(CueDefinition::NULL_CUE());
    record(adapter);
    adapter->Play(3, 0.0f);
    step(3);
    EXPECT_EQ(events, (Strings{"track", "track", "track", "stopped", "complete"}));
}

TEST_F(AdapterTest, ChangingTheCueStopsAtOnceAndNullMeansTheNullCue) {
    auto cue = makeCue({10.0f});
    cue->FadeOutDuration = 1.0f;
    auto* adapter = makeAdapter(cue);
    record(adapter);
    adapter->Play(1, 0.0f);
    adapter->SetCue(cue);
    EXPECT_TRUE(adapter->IsPlaying());
    adapter->SetCue(nullptr);
    EXPECT_FALSE(adapter->IsPlaying());
    EXPECT_EQ(adapter->Cue(), CueDefinition::NULL_CUE());
    EXPECT_EQ(events, (Strings{"stopped"}));
    EXPECT_TRUE(AudioManager::Instance()->GetActiveInstancesOf(cue.get()).empty());
}

TEST_F(AdapterTest, AListenerThatStopsOrRestartsDuringTheEndEventsDecidesWhatFollows) {
    auto* adapter = makeAdapter(makeCue({0.25f}));
    record(adapter);
    // Stopping inside OnTrackComplete ends the playback once, without further passes.
    adapter->OnTrackComplete.add([this, adapter] {
        if (events.size() == 1) adapter->StopImmediate();
    });
    adapter->Play(3, 0.0f);
    step(3);
    EXPECT_EQ(events, (Strings{"track", "stopped"}));

    // Restarting inside OnPlaybackStopped keeps the new playback's passes.
    adapter->RemoveAllListeners();
    events.clear();
    record(adapter);
    adapter->OnPlaybackStopped.add([this, adapter] {
        if (events.size() == 2) adapter->Play(2, 0.0f);
    });
    adapter->Play(1, 0.0f);
    step();
    EXPECT_TRUE(adapter->IsPlaying());
    EXPECT_TRUE(adapter->WillLoop());
    step(2);
    EXPECT_EQ(events, (Strings{"track", "stopped", "track", "track", "stopped", "complete"}));
}

TEST_F(AdapterTest, TheSharedUpdateHandleLivesFromTheFirstToTheLastAdapter) {
    auto cue = makeCue({0.5f});
    auto* first = makeAdapter(cue, SFX, "First");
    auto* second = makeAdapter(cue, SFX, "Second");
    first->Play(1, 0.0f);
    auto* pump = find("[Update Handles]/[Update Handle - Event Pump]")->get<UpdateHandleEventPump>();
    const size_t withHandle = pump->OnUpdate.count();
    first->Dispose();
    second->Play(1, 0.0f);
    EXPECT_EQ(pump->OnUpdate.count(), withHandle);
    step(2);
    EXPECT_FALSE(second->IsPlaying());  // still monitored
    second->Dispose();
    EXPECT_EQ(pump->OnUpdate.count(), withHandle - 1);
    step();
    auto* third = makeAdapter(cue, SFX, "Third");
    third->Play(1, 0.0f);
    EXPECT_EQ(pump->OnUpdate.count(), withHandle);
    step(2);
    EXPECT_FALSE(third->IsPlaying());
}

}  // namespace
}  // namespace velmo::audio::testing
