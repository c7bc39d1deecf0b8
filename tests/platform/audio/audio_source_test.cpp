#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_control.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/object.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;
using namespace platform::audio;

namespace {

class AudioSourceTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setFrameDelta(0.25);  // exact steps of playback time
        defineClip("Music.asset", 1.0f, "MusicMainMenu");
        defineClip("Pop.asset", 0.5f);
    }
    std::shared_ptr<const AudioClip> clip(const std::string& key) { return resources().load<AudioClip>(key); }
    AudioSource* source(const std::string& key = "Music.asset") {
        return createObject("Speaker")->add<AudioSource>(clip(key));
    }
    std::vector<AudioLogKind> kinds() {
        std::vector<AudioLogKind> out;
        for (const auto& e : AudioControl::log()) out.push_back(e.kind);
        return out;
    }
};

TEST_F(AudioSourceTest, PlaybackRunsOnUnscaledTimeAndEndsOrWraps) {
    AudioSource* s = source();
    setTimeScale(0.0f);  // playback ignores the time scale
    s->play();
    EXPECT_TRUE(s->isPlaying());
    step(2);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    step(2);
    EXPECT_FALSE(s->isPlaying()) << "a one-second clip ends after a second";
    EXPECT_EQ(s->time(), 0.0f);

    s->setLoop(true);
    s->setPitch(-1.5f);  // runs at |pitch|
    s->play();
    step(3);  // 1.125 s: wrapped
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.125f);

    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(kinds(), (std::vector<AudioLogKind>{AudioLogKind::Play, AudioLogKind::End, AudioLogKind::Play,
                                                  AudioLogKind::Stop}));
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    AudioSource* s = source();
    s->setVolume(0.8f);
    s->playOnce(clip("Pop.asset"), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    step(2);
    EXPECT_FALSE(s->isPlaying());
    const auto& log = AudioControl::log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, AudioLogKind::PlayOnce);
    EXPECT_EQ(log[0].clip, "Pop.asset");
    EXPECT_FLOAT_EQ(log[0].volume, 0.4f);
    EXPECT_EQ(log[1].kind, AudioLogKind::End);
    EXPECT_EQ(log[1].frame, 2);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndDisablingStops) {
    AudioSource* s = source();
    s->play();
    step();
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    step(3);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    s->resume();
    step();
    EXPECT_FLOAT_EQ(s->time(), 0.5f);

    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->setEnabled(true);
    s->play();
    s->object().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(kinds(),
              (std::vector<AudioLogKind>{AudioLogKind::Play, AudioLogKind::Pause, AudioLogKind::Resume,
                                         AudioLogKind::Stop, AudioLogKind::Play, AudioLogKind::Stop}));

    s->play();  // not while inactive
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(logs().contains("[Platform Audio] - Speaker: cannot play while disabled"));

    s->object().setActive(true);
    listener().setPaused(true);
    s->play();
    step(2);
    EXPECT_EQ(s->time(), 0.0f) << "the listener's pause holds every source";
}

TEST_F(AudioSourceTest, TimeVolumeAndClipRules) {
    AudioSource* s = createObject("Speaker")->add<AudioSource>();
    s->play();
    EXPECT_FALSE(s->isPlaying()) << "nothing to play";
    s->setTime(0.3f);
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(logs().contains("has no clip"));

    s->setClip(clip("Music.asset"));
    s->setTime(5.0f);
    EXPECT_LT(s->time(), 1.0f);
    EXPECT_GT(s->time(), 0.999f);
    s->setTime(-1.0f);
    EXPECT_EQ(s->time(), 0.0f);
    s->setTime(0.5f);
    s->play();  // from the time set
    step();
    EXPECT_FLOAT_EQ(s->time(), 0.75f);

    s->setVolume(1.7f);
    EXPECT_EQ(s->volume(), 1.0f);
    s->setVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s->volume(), 1.0f);
    s->setMute(true);
    s->setClip(clip("Pop.asset"));  // another clip stops the source
    EXPECT_FALSE(s->isPlaying());

    const auto& stop = AudioControl::log().back();
    EXPECT_EQ(stop.kind, AudioLogKind::Stop);
    EXPECT_EQ(stop.object, "Speaker");
    EXPECT_EQ(stop.clip, "MusicMainMenu");
    EXPECT_TRUE(stop.mute);
    EXPECT_DOUBLE_EQ(stop.realTime, 0.25);
    EXPECT_THROW(defineClip("Bad.asset", -1.0f), std::invalid_argument);
}

TEST_F(AudioSourceTest, PlayOnStartAndInAppRestart) {
    AudioSource* s = source();
    s->setPlayOnStart(true);
    step();
    EXPECT_TRUE(s->isPlaying());
    listener().setVolume(0.2f);
    inAppRestart();
    EXPECT_EQ(listener().volume(), 1.0f);
    EXPECT_EQ(kinds().back(), AudioLogKind::Stop);
}

// Sources that have nothing to play are not advanced; each case makes one sound again after a
// pause in its playing and checks that it still ends on time.
struct SoundingWorld {
    AudioSource* a;                        // "A", one-second clip, created first
    AudioSource* b;                        // "B", one-second clip
    std::shared_ptr<const AudioClip> pop;  // half a second
    std::function<void(int)> step;
};

struct SoundingCase {
    const char* name;
    std::function<void(SoundingWorld&)> run;
    std::vector<std::string> log;  // kind, frame and object of each entry
};

class SoundingTest : public AudioSourceTest, public ::testing::WithParamInterface<SoundingCase> {};

TEST_P(SoundingTest, ASourceThatSoundsAgainAdvancesAndEndsOnTime) {
    SoundingWorld w;
    w.a = createObject("A")->add<AudioSource>(clip("Music.asset"));
    w.b = createObject("B")->add<AudioSource>(clip("Music.asset"));
    w.pop = clip("Pop.asset");
    w.step = [this](int n) { step(n); };
    GetParam().run(w);
    const char* names[] = {"Play", "PlayOnce", "Stop", "Pause", "Resume", "End"};
    std::vector<std::string> seen;
    for (const auto& e : AudioControl::log())
        seen.push_back(std::string(names[int(e.kind)]) + "@" + std::to_string(e.frame) + " " + e.object);
    EXPECT_EQ(seen, GetParam().log);
}

const SoundingCase kSoundingCases[] = {
    {"PlayedAfterIdleFrames",
     [](SoundingWorld& w) { w.step(3), w.a->play(), w.step(4); },
     {"Play@3 A", "End@7 A"}},
    {"PlayedAgainAfterItEnded",
     [](SoundingWorld& w) {
         w.a->play();
         w.step(5);
         w.a->play();
         w.step(4);
     },
     {"Play@0 A", "End@4 A", "Play@5 A", "End@9 A"}},
    {"AOneShotOnAnIdleSource",
     [](SoundingWorld& w) { w.step(2), w.a->playOnce(w.pop), w.step(2); },
     {"PlayOnce@2 A", "End@4 A"}},
    {"StoppedAndPlayedBetweenTwoFrames",
     [](SoundingWorld& w) {
         w.a->play();
         w.step(1);
         w.a->stop();
         w.a->play();
         w.step(4);
     },
     {"Play@0 A", "Stop@1 A", "Play@1 A", "End@5 A"}},
    {"StoppedForAFrameThenPlayed",
     [](SoundingWorld& w) {
         w.a->play();
         w.a->stop();
         w.step(1);
         w.a->play();
         w.step(4);
     },
     {"Play@0 A", "Stop@0 A", "Play@1 A", "End@5 A"}},
    {"DisabledAndEnabledWhilePlaying",
     [](SoundingWorld& w) {
         w.a->play();
         w.step(1);
         w.a->setEnabled(false);
         w.a->setEnabled(true);
         w.a->play();
         w.step(4);
     },
     {"Play@0 A", "Stop@1 A", "Play@1 A", "End@5 A"}},
    {"EndingTogetherInCreationOrder",
     [](SoundingWorld& w) {
         w.b->play();
         w.a->play();
         w.step(4);
     },
     {"Play@0 B", "Play@0 A", "End@4 A", "End@4 B"}},
    {"DestroyedWhilePlaying",
     [](SoundingWorld& w) {
         w.a->play();
         w.b->play();
         destroy(&w.a->object());
         w.step(4);
     },
     {"Play@0 A", "Play@0 B", "Stop@0 A", "End@4 B"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SoundingTest, ::testing::ValuesIn(kSoundingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
