/*
 * Follows MusicManager through starting, switching, pausing and ending tracks, watching the audio
 * adapter that plays the current one. An adapter is taken from a pool for a track and goes back
 * when the track ends, which the tests see by its group turning into POOLED_GROUP. Volumes are
 * sampled at chosen moments during a fade, with bounds wide enough for frame steps. One-shot
 * tracks also report their end through a callback, which may start the next track.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/audio/audio_control.hpp"
#include "tests/game/app/audio_test_fixture.hpp"
#include "util/music_manager.hpp"

namespace kvo::zeph::test {
namespace {

using velmo::engine_audio::EngineAudioSourceAdapter;
using Mode = MusicManager::PlayMode;

class MusicManagerTest : public AudioAppTest {
protected:
    MusicManager& music() { return *app().MusicManager; }
    // Clips started since the log was last cleared, in order.
    std::vector<std::string> PlayedClips() {
        // Only Play entries count, so a stop logged during a switch does not appear among the
        // started clips.
        std::vector<std::string> clips;
        for (const platform::audio::AudioLogEntry& entry : platform::audio::AudioControl::log())
            if (entry.kind == platform::audio::AudioLogKind::Play) clips.push_back(entry.clip);
        return clips;
    }
};

// The adapter exists right after the call, at volume 0, and the 0.2 s delay holds back just the
// fade. At 0.15 s it is still silent, at 0.55 s the fade is about 0.35 s old and near the middle,
// and at 1.05 s it is complete.
TEST_F(MusicManagerTest, FadeFromSilenceStartsAtOnceAndDelaysOnlyTheFadeIn) {
    music().PlayLoopTrack("MusicA.asset", Mode::SHORT_FADE_IN, 0.2f);
    EngineAudioSourceAdapter* track = music().CurrentAdapter();
    ASSERT_NE(track, nullptr);
    EXPECT_FLOAT_EQ(Volume(track), 0.0f);
    stepSeconds(0.15);
    EXPECT_FLOAT_EQ(Volume(track), 0.0f);
    stepSeconds(0.4);
    EXPECT_GT(Volume(track), 0.3f);
    EXPECT_LT(Volume(track), 0.7f);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(Volume(track), 1.0f);
    // Also while its fade runs, the current track's key is ignored.
    music().PlayLoopTrack("MusicA.asset", Mode::IMMEDIATE);
    step(3);
    // Same adapter as before, so asking for the track that is already playing does not restart it.
    EXPECT_EQ(music().CurrentAdapter(), track);
}

// Without a fade-out in its cue, the old track is released straight away. The pool can then hand
// the same adapter to the new track, so an equal pointer here does not mean that the old music is
// still playing.
TEST_F(MusicManagerTest, ImmediateSwitchStopsTheOldTrackThenStartsTheNewOneAtFullVolume) {
    music().PlayLoopTrack("MusicA.asset");
    step();
    EngineAudioSourceAdapter* old = music().CurrentAdapter();
    platform::audio::AudioControl::clearLog();
    music().PlayLoopTrack("MusicB.asset");
    step();
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"MusicB.asset/clip"});
    // Stopped at once (its cue has no fade-out) and given back before the new one was taken.
    EXPECT_EQ(music().CurrentAdapter(), old);
    EXPECT_FLOAT_EQ(Volume(music().CurrentAdapter()), 1.0f);
    EXPECT_EQ(music().CurrentTrackKey(), "MusicB.asset");
}

// The old cue fades out by itself, so its adapter stays busy and the new track needs another one.
// Returning the old adapter later must not disturb the current track, hence the checks after the
// wait.
TEST_F(MusicManagerTest, ReplacedLoopTrackReturnsToThePoolWhenItsOwnFadeOutEnds) {
    music().PlayLoopTrack("MusicFading.asset");
    step();
    EngineAudioSourceAdapter* old = music().CurrentAdapter();
    music().PlayLoopTrack("MusicA.asset");
    step();
    EXPECT_NE(music().CurrentAdapter(), old);
    EXPECT_EQ(old->AudioGroupID(), 2);  // still fading out by its cue
    ASSERT_TRUE(
        stepUntil([&] { return old->AudioGroupID() == POOLED_GROUP; }, 120, "stopped track released"));
    EXPECT_EQ(music().CurrentTrackKey(), "MusicA.asset");
    EXPECT_NE(music().CurrentAdapter(), nullptr);
}

// The order matters because the callback starts new music. If the finished track were released
// afterwards, the release could hit the track that the callback just started.
TEST_F(MusicManagerTest, OneShotEndReleasesBeforeTheCallbackWhichRunsOnce) {
    int calls = 0;
    EngineAudioSourceAdapter* shot = nullptr;
    bool releasedFirst = false;
    music().PlayOneShotTrack("MusicShort.asset", Mode::IMMEDIATE, 0.0f, [&] {
        ++calls;
        // Evaluated before the next track starts, since that call may take the same adapter out of
        // the pool again. The null check covers a callback that comes before the test has stored
        // the adapter.
        releasedFirst = music().CurrentAdapter() == nullptr && shot && shot->AudioGroupID() == POOLED_GROUP;
        music().PlayLoopTrack("MusicA.asset");
    });
    step();
    shot = music().CurrentAdapter();
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->WillLoop());
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 200, "one-shot end"));
    step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(releasedFirst);
    EXPECT_EQ(music().CurrentTrackKey(), "MusicA.asset");
}

// The key alone decides: the loop goes on as a loop, and the callback of the ignored one-shot is
// dropped without being called.
TEST_F(MusicManagerTest, OneShotForTheCurrentKeyIsIgnored) {
    int calls = 0;
    music().PlayLoopTrack("MusicA.asset");
    step();
    music().PlayOneShotTrack("MusicA.asset", Mode::IMMEDIATE, 0.0f, [&] { ++calls; });
    stepSeconds(2.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(music().CurrentAdapter()->WillLoop());
}

// Being replaced also counts as an end, so the callback still runs once the fade-out is over. By
// then the loop is current and has to keep both its adapter and its key.
TEST_F(MusicManagerTest, StoppedOneShotWithACueFadeReleasesOnlyItselfAndKeepsTheNewTrack) {
    int calls = 0;
    music().PlayOneShotTrack("MusicFading.asset", Mode::IMMEDIATE, 0.0f, [&] { ++calls; });
    step();
    EngineAudioSourceAdapter* shot = music().CurrentAdapter();
    music().PlayLoopTrack("MusicB.asset");
    step();
    EngineAudioSourceAdapter* loop = music().CurrentAdapter();
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 120, "stopped one-shot"));
    EXPECT_EQ(shot->AudioGroupID(), POOLED_GROUP);
    EXPECT_EQ(music().CurrentAdapter(), loop);
    EXPECT_EQ(music().CurrentTrackKey(), "MusicB.asset");
    EXPECT_TRUE(loop->IsPlaying());
}

TEST_F(MusicManagerTest, PauseFadesDownAndResumeFadesUpFromSilence) {
    music().PlayLoopTrack("MusicA.asset");
    step();
    EngineAudioSourceAdapter* track = music().CurrentAdapter();
    music().PauseTrack(Mode::SHORT_FADE_IN);
    stepSeconds(0.8);
    EXPECT_TRUE(track->IsPaused());
    EXPECT_FLOAT_EQ(Volume(track), 0.0f);
    music().ResumeTrack(Mode::LONG_FADE_IN);
    // The long fade is about half done after 2.5 s and complete after another 3 s.
    stepSeconds(2.5);
    EXPECT_TRUE(track->IsPlaying());
    EXPECT_FALSE(track->IsPaused());
    EXPECT_GT(Volume(track), 0.4f);
    EXPECT_LT(Volume(track), 0.6f);
    stepSeconds(3.0);
    EXPECT_FLOAT_EQ(Volume(track), 1.0f);
    // IMMEDIATE leaves the volume as it is.
    music().PauseTrack(Mode::SHORT_FADE_IN);
    stepSeconds(0.8);
    // Resuming without a fade starts playback again but leaves the volume at the 0 that the pause
    // fade reached, so the track plays silently.
    music().ResumeTrack(Mode::IMMEDIATE);
    step(3);
    EXPECT_TRUE(track->IsPlaying());
    EXPECT_FLOAT_EQ(Volume(track), 0.0f);
}

// The new track does not become current until the old one has faded out. Pausing one second into
// that fade stops the switch, and even after 12 more seconds MusicA is still the current track.
TEST_F(MusicManagerTest, PauseDuringTheFadeOutHalfPausesTheOldTrack) {
    music().PlayLoopTrack("MusicA.asset");
    step();
    EngineAudioSourceAdapter* old = music().CurrentAdapter();
    music().PlayLoopTrack("MusicB.asset", Mode::LONG_FADE_IN);
    stepSeconds(1.0);
    music().PauseTrack(Mode::IMMEDIATE);
    stepSeconds(12.0);
    EXPECT_EQ(music().CurrentAdapter(), old);
    EXPECT_EQ(music().CurrentTrackKey(), "MusicA.asset");
    EXPECT_TRUE(old->IsPaused());
}

// No adapter exists yet during the 0.5 s delay, so both calls find nothing to act on. They must
// not cancel the start that is waiting.
TEST_F(MusicManagerTest, PauseAndResumeWithoutATrackLeaveAPendingStartAlone) {
    music().PlayLoopTrack("MusicA.asset", Mode::IMMEDIATE, 0.5f);
    music().PauseTrack(Mode::SHORT_FADE_IN);
    music().ResumeTrack(Mode::SHORT_FADE_IN);
    stepSeconds(0.7);
    ASSERT_NE(music().CurrentAdapter(), nullptr);
    EXPECT_TRUE(music().CurrentAdapter()->IsPlaying());
}

TEST_F(MusicManagerTest, SequencesIgnoreTheTimeScale) {
    music().PlayLoopTrack("MusicA.asset", Mode::SHORT_FADE_IN);
    EngineAudioSourceAdapter* track = music().CurrentAdapter();
    // At a quarter of normal speed, 0.9 s would be only 0.225 s of game time, too little for the
    // short fade to finish. Full volume therefore proves that real time is used.
    setTimeScale(0.25f);
    stepSeconds(0.9);
    EXPECT_FLOAT_EQ(Volume(track), 1.0f);
}

}  // namespace
}  // namespace kvo::zeph::test
