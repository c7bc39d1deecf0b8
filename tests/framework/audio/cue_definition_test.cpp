#include "framework/audio/cue_definition.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "framework/audio/i_max_instance_strategy.hpp"
#include "framework/audio/i_track_select_strategy.hpp"
#include "framework/audio/shuffle_unique_track_select_strategy.hpp"
#include "platform/core/random.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace velmo::audio;

namespace {

using Tracks = std::vector<CueDefinition::Track>;

Tracks WithWeights(const std::vector<float>& weights) {
    Tracks tracks;
    for (float weight : weights) tracks.push_back({nullptr, 1.0f, weight});
    return tracks;
}

// A generator state whose next raw output is 0xFFFFFFFF, so the next unit draw is exactly 1.
platform::RandomGenerator::State StateDrawingOne() {
    auto rotr = [](uint32_t x, int k) { return (x >> k) | (x << (32 - k)); };
    const uint32_t inverseOf9 = 0x38E38E39u;
    const uint32_t inverseOf5 = 0xCCCCCCCDu;
    const uint32_t s1 = rotr(0xFFFFFFFFu * inverseOf9, 7) * inverseOf5;
    return {1u, s1, 2u, 3u};
}

class CueDefinitionTest : public platform::testkit::EngineTest {
protected:
    std::vector<int32_t> culled;
    IMaxInstanceStrategy::CullInstanceAtIndex cull = [this](int32_t index) { culled.push_back(index); };
};

TEST_F(CueDefinitionTest, ANewCueHasTheDefaultsAndTheNullCueOneSilentTrack) {
    CueDefinition cue;
    EXPECT_EQ(cue.TrackSelect, TrackSelectStrategy::Sequential);
    EXPECT_EQ(cue.MaxInstance, MaxInstanceStrategy::FailToPlay);
    EXPECT_EQ(cue.Loop, LoopStrategy::MaintainTrack);
    EXPECT_EQ(cue.MaxInstanceCount, 10);
    EXPECT_EQ(cue.PitchVariations, std::vector<float>{1.0f});
    EXPECT_EQ(cue.VolumeVariations, std::vector<float>{1.0f});
    EXPECT_EQ(cue.FadeInDuration, 0.0f);
    EXPECT_EQ(cue.FadeOutDuration, 0.0f);
    EXPECT_FALSE(cue.IsInitialized());
    EXPECT_FALSE(cue.AreWeightsUsed());

    const auto& nullCue = CueDefinition::NULL_CUE();
    EXPECT_EQ(nullCue, CueDefinition::NULL_CUE());
    EXPECT_EQ(nullCue->name(), "[NULL CUE]");
    EXPECT_TRUE(nullCue->IsInitialized());
    ASSERT_EQ(nullCue->Tracks.size(), 1u);
    EXPECT_EQ(nullCue->GetTrack(0), nullptr);
    EXPECT_EQ(nullCue->GetTrackVolume(0), 0.0f);
    EXPECT_EQ(nullCue->Tracks[0].Weight, 0.0f);
}

TEST_F(CueDefinitionTest, StrategiesAreMadeOnceAtEnableAndUndefinedValuesThrow) {
    CueDefinition cue;
    cue.TrackSelect = TrackSelectStrategy::Shuffle;
    cue.onEnable();
    EXPECT_TRUE(cue.IsInitialized());
    EXPECT_TRUE(cue.AreWeightsUsed());
    cue.TrackSelect = TrackSelectStrategy::Manual;
    cue.InitStrategies();
    EXPECT_TRUE(cue.AreWeightsUsed());

    CueDefinition bad;
    bad.Loop = static_cast<LoopStrategy>(7);
    try {
        bad.onEnable();
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Enum value not defined (Parameter 'strategy')\nActual value was 7.");
    }
    EXPECT_FALSE(bad.IsInitialized());
    EXPECT_THROW(TrackSelectStrategyExtensions::GetImplementation(static_cast<TrackSelectStrategy>(4)),
                 std::out_of_range);
    EXPECT_THROW(MaxInstanceStrategyExtensions::GetImplementation(static_cast<MaxInstanceStrategy>(-1)),
                 std::out_of_range);
}

TEST_F(CueDefinitionTest, SequentialWrapsAndManualStaysWithTheIndexClamped) {
    CueDefinition sequential;
    sequential.Tracks = WithWeights({10, 10, 10});
    sequential.onEnable();
    EXPECT_EQ(sequential.GetFirstTrackIndex(), 0);
    EXPECT_EQ(sequential.GetNextTrackIndex(0), 1);
    EXPECT_EQ(sequential.GetNextTrackIndex(2), 0);
    EXPECT_EQ(sequential.GetNextTrackIndex(-5), 1);
    EXPECT_EQ(sequential.GetNextTrackIndex(9), 0);

    CueDefinition manual;
    manual.TrackSelect = TrackSelectStrategy::Manual;
    manual.Tracks = WithWeights({10, 10, 10});
    manual.onEnable();
    EXPECT_FALSE(manual.AreWeightsUsed());
    EXPECT_EQ(manual.GetFirstTrackIndex(), 0);
    EXPECT_EQ(manual.GetNextTrackIndex(1), 1);
    EXPECT_EQ(manual.GetNextTrackIndex(-3), 0);
    EXPECT_EQ(manual.GetNextTrackIndex(8), 2);
}

TEST_F(CueDefinitionTest, ShuffleNeverPicksAWeightlessTrackAndRepeatsFreely) {
    reseed(11);
    CueDefinition cue;
    cue.TrackSelect = TrackSelectStrategy::Shuffle;
    cue.Tracks = WithWeights({10, 0, 10});
    cue.onEnable();
    std::multiset<int32_t> picks;
    int32_t index = cue.GetFirstTrackIndex();
    for (int i = 0; i < 200; ++i) {
        picks.insert(index);
        index = cue.GetNextTrackIndex(index);
    }
    EXPECT_EQ(picks.count(1), 0u);
    EXPECT_GT(picks.count(0), 60u);
    EXPECT_GT(picks.count(2), 60u);
    logs().expectNoErrors();
}

TEST_F(CueDefinitionTest, ShuffleUniquePlaysEveryTrackOncePerCycle) {
    reseed(5);
    CueDefinition cue;
    cue.TrackSelect = TrackSelectStrategy::ShuffleUnique;
    cue.Tracks = WithWeights({10, 1, 30});
    cue.onEnable();
    for (int cycle = 0; cycle < 20; ++cycle) {
        std::set<int32_t> seen;
        seen.insert(cycle == 0 ? cue.GetFirstTrackIndex() : cue.GetNextTrackIndex(0));
        seen.insert(cue.GetNextTrackIndex(0));
        seen.insert(cue.GetNextTrackIndex(0));
        EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2})) << "cycle " << cycle;
    }
}

TEST_F(CueDefinitionTest, ShuffleUniqueDrawOfExactlyOnePicksTheLastWeightedTrack) {
    platform::RandomGenerator probe;
    probe.setState(StateDrawingOne());
    ASSERT_EQ(probe.value(), 1.0f);

    ShuffleUniqueTrackSelectStrategy strategy;
    const Tracks tracks = WithWeights({10, 10, 0});
    platform::random().setState(StateDrawingOne());
    EXPECT_EQ(strategy.GetFirstAudioIndex(tracks), 1);
    // The cycle goes on with the two tracks left.
    std::set<int32_t> rest{strategy.GetNextAudioIndex(1, tracks), strategy.GetNextAudioIndex(1, tracks)};
    EXPECT_EQ(rest, (std::set<int32_t>{0, 2}));
}

TEST_F(CueDefinitionTest, ShuffleUniqueWithAllWeightsZeroStillCyclesThroughValidTracks) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        reseed(seed);
        CueDefinition cue;
        cue.TrackSelect = TrackSelectStrategy::ShuffleUnique;
        cue.Tracks = WithWeights({0, 0, 0});
        cue.onEnable();
        std::set<int32_t> seen{cue.GetFirstTrackIndex(), cue.GetNextTrackIndex(0), cue.GetNextTrackIndex(0)};
        EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2})) << "seed " << seed;
        // A single weightless track, drawn with exactly 1.
        ShuffleUniqueTrackSelectStrategy single;
        platform::random().setState(StateDrawingOne());
        EXPECT_EQ(single.GetFirstAudioIndex(WithWeights({0})), 0);
    }
}

TEST_F(CueDefinitionTest, VariationsAreDrawnFromTheLists) {
    reseed(3);
    CueDefinition cue;
    cue.VolumeVariations = {0.5f, 0.75f};
    cue.PitchVariations = {0.9f, 1.1f};
    std::set<float> volumes, pitches;
    for (int i = 0; i < 40; ++i) {
        volumes.insert(cue.GetNewVolumeVariant());
        pitches.insert(cue.GetNewPitchVariant());
    }
    EXPECT_EQ(volumes, (std::set<float>{0.5f, 0.75f}));
    EXPECT_EQ(pitches, (std::set<float>{0.9f, 1.1f}));
}

struct LimitCase {
    MaxInstanceStrategy strategy;
    int32_t limit;
    int32_t registered;
    bool admitted;
    std::vector<int32_t> culled;
};

TEST_F(CueDefinitionTest, InstanceLimitRules) {
    const LimitCase cases[] = {
        {MaxInstanceStrategy::FailToPlay, 10, 9, true, {}},
        {MaxInstanceStrategy::FailToPlay, 10, 10, false, {}},
        {MaxInstanceStrategy::ReplaceOldest, 1, 0, true, {}},
        {MaxInstanceStrategy::ReplaceOldest, 1, 1, true, {0}},
        {MaxInstanceStrategy::ReplaceNewest, 3, 2, true, {}},
        {MaxInstanceStrategy::ReplaceNewest, 3, 3, true, {2}},
    };
    for (const LimitCase& c : cases) {
        culled.clear();
        CueDefinition cue;
        cue.MaxInstance = c.strategy;
        cue.MaxInstanceCount = c.limit;
        cue.onEnable();
        EXPECT_EQ(cue.TryAccomodateNewInstance(c.registered, cull), c.admitted);
        EXPECT_EQ(culled, c.culled);
    }
}

}  // namespace
