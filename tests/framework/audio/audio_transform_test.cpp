#include "framework/audio/audio_transform.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testkit/engine_test.hpp"

using velmo::audio::AudioTransform;

namespace {

class AudioTransformTest : public platform::testkit::EngineTest {
protected:
    // root -> group -> adapter -> leaf
    AudioTransform root, group, adapter, leaf;
    int groupUpdates = 0, adapterUpdates = 0, leafUpdates = 0;

    void SetUp() override {
        EngineTest::SetUp();
        group.SetParent(&root);
        adapter.SetParent(&group);
        leaf.SetParent(&adapter);
        group.OnUpdated.add([this] { ++groupUpdates; });
        adapter.OnUpdated.add([this] { ++adapterUpdates; });
        leaf.OnUpdated.add([this] { ++leafUpdates; });
    }
};

TEST_F(AudioTransformTest, ANewNodeIsNeutral) {
    AudioTransform node;
    EXPECT_FLOAT_EQ(node.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(node.Pitch(), 1.0f);
    EXPECT_FALSE(node.IsMuted());
    EXPECT_EQ(node.Parent(), nullptr);
}

struct MixCase {
    float volumes[4];  // root, group, adapter, leaf
    float pitches[4];
    bool mutes[4];
    float volume;
    float pitch;
    bool muted;
};

TEST_F(AudioTransformTest, VolumesMultiplyPitchesAddAsOffsetsAndAnyMuteAboveMutes) {
    const MixCase cases[] = {
        {{1, 1, 1, 1}, {1, 1, 1, 1}, {false, false, false, false}, 1.0f, 1.0f, false},
        {{0.5f, 0.5f, 1, 0.5f}, {1, 0.5f, 1.25f, 1}, {false, false, false, false}, 0.125f, 0.75f, false},
        {{1, 0.8f, 0.5f, 1}, {1.2f, 0.9f, 1, 1}, {false, true, false, false}, 0.4f, 1.1f, true},
        {{1, 1, 1, 0}, {1, 1, 1, 2}, {true, false, false, false}, 0.0f, 2.0f, true},
        {{1, 1, 1, 1}, {1, 1, 1, 1}, {false, false, false, true}, 1.0f, 1.0f, true},
    };
    AudioTransform* nodes[] = {&root, &group, &adapter, &leaf};
    for (const MixCase& c : cases) {
        for (int i = 0; i < 4; ++i) {
            nodes[i]->SetLocalVolume(c.volumes[i]);
            nodes[i]->SetLocalPitch(c.pitches[i]);
            nodes[i]->SetLocalIsMuted(c.mutes[i]);
        }
        EXPECT_NEAR(leaf.Volume(), c.volume, 1e-6f);
        EXPECT_NEAR(leaf.Pitch(), c.pitch, 1e-6f);
        EXPECT_EQ(leaf.IsMuted(), c.muted);
    }
}

TEST_F(AudioTransformTest, AGroupMuteReachesEveryNodeBelowWhileTheirOwnFlagsStayClear) {
    group.SetLocalIsMuted(true);
    EXPECT_TRUE(adapter.IsMuted());
    EXPECT_TRUE(leaf.IsMuted());
    EXPECT_FALSE(leaf.LocalIsMuted());
    EXPECT_FALSE(root.IsMuted());
    group.SetLocalIsMuted(false);
    EXPECT_FALSE(leaf.IsMuted());
}

TEST_F(AudioTransformTest, AChangeNotifiesTheNodeAndItsSubtreeOnceAndTinyChangesNotAtAll) {
    adapter.SetLocalVolume(1.0000001f);
    EXPECT_EQ(adapterUpdates + leafUpdates, 0);
    EXPECT_FLOAT_EQ(adapter.LocalVolume(), 1.0f);

    adapter.SetLocalVolume(0.5f);
    EXPECT_EQ(groupUpdates, 0);
    EXPECT_EQ(adapterUpdates, 1);
    EXPECT_EQ(leafUpdates, 1);

    group.SetLocalPitch(1.0f);  // unchanged
    group.SetLocalIsMuted(false);
    EXPECT_EQ(groupUpdates, 0);
    group.SetLocalPitch(0.9f);
    EXPECT_EQ(groupUpdates, 1);
    EXPECT_EQ(leafUpdates, 2);
}

TEST_F(AudioTransformTest, ReparentingNotifiesTheSubtreeButTheSameParentDoesNot) {
    AudioTransform other;
    other.SetLocalVolume(0.25f);
    adapter.SetParent(&other);
    EXPECT_EQ(adapterUpdates, 1);
    EXPECT_EQ(leafUpdates, 1);
    EXPECT_FLOAT_EQ(leaf.Volume(), 0.25f);
    EXPECT_TRUE(group.Children().empty());
    ASSERT_EQ(other.Children().size(), 1u);

    adapter.SetParent(&other);
    EXPECT_EQ(adapterUpdates, 1);

    adapter.SetParent(nullptr);
    EXPECT_EQ(adapter.Parent(), nullptr);
    EXPECT_TRUE(other.Children().empty());
    EXPECT_FLOAT_EQ(leaf.Volume(), 1.0f);
}

TEST_F(AudioTransformTest, ResetNotifiesEvenWhenAlreadyNeutral) {
    adapter.ResetLocalAudioValues();
    EXPECT_EQ(adapterUpdates, 1);
    adapter.SetLocalVolume(0.3f);
    adapter.SetLocalIsMuted(true);
    adapter.ResetLocalAudioValues();
    EXPECT_FLOAT_EQ(adapter.LocalVolume(), 1.0f);
    EXPECT_FALSE(adapter.LocalIsMuted());
    EXPECT_EQ(leafUpdates, 4);
}

TEST_F(AudioTransformTest, AFreedNodeLeavesItsParentAndOrphansItsChildren) {
    auto middle = std::make_unique<AudioTransform>();
    AudioTransform child;
    middle->SetParent(&root);
    child.SetParent(middle.get());
    middle.reset();
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(root.Children().size(), 1u);  // only the group
    root.NotifyUpdate();
}

TEST_F(AudioTransformTest, NonFiniteValuesAreRefused) {
    EXPECT_THROW(leaf.SetLocalVolume(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(leaf.SetLocalPitch(std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_FLOAT_EQ(leaf.LocalVolume(), 1.0f);
}

// A listener that re-parents during a notification: the walk covers the children present when it
// began, skips one that left meanwhile and reaches none added meanwhile, for short and long lists.
class AudioTransformWalkTest : public platform::testkit::EngineTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(AudioTransformWalkTest, WalksTheChildrenPresentWhenItBeganAndSkipsLeavers) {
    const int count = GetParam();
    AudioTransform parent;
    std::vector<std::unique_ptr<AudioTransform>> children;
    std::vector<int> order;
    for (int i = 0; i < count; ++i) {
        children.push_back(std::make_unique<AudioTransform>());
        children.back()->SetParent(&parent);
        children.back()->OnUpdated.add([&order, i] { order.push_back(i); });
    }
    AudioTransform late;
    late.OnUpdated.add([&order] { order.push_back(-1); });
    children[0]->OnUpdated.add([&] {
        children[1]->SetParent(nullptr);
        late.SetParent(&parent);
    });
    order.clear();
    parent.NotifyUpdate();
    // The two re-parented nodes are notified by their own move, once each.
    std::vector<int> expected = {0, 1, -1};
    for (int i = 2; i < count; ++i) expected.push_back(i);
    EXPECT_EQ(order, expected);
}

INSTANTIATE_TEST_SUITE_P(ChildCounts, AudioTransformWalkTest, ::testing::Values(2, 3, 8, 9, 12));

// A lone child: one added by its own listener during the walk is not reached by it, and one removed
// by the parent's listener before the walk is not notified by the walk.
TEST(AudioTransformSingleChildTest, TheWalkReachesTheChildPresentAfterTheParentsListeners) {
    AudioTransform parent, child, sibling;
    child.SetParent(&parent);
    std::vector<std::string> order;
    child.OnUpdated.add([&] {
        order.push_back("child");
        if (sibling.Parent() == nullptr) sibling.SetParent(&parent);
    });
    sibling.OnUpdated.add([&] { order.push_back("sibling"); });
    parent.NotifyUpdate();
    EXPECT_EQ(order, (std::vector<std::string>{"child", "sibling"})) << "the sibling only by its own move";

    AudioTransform lone, only;
    only.SetParent(&lone);
    order.clear();
    only.OnUpdated.add([&] { order.push_back("only"); });
    lone.OnUpdated.add([&] { only.SetParent(nullptr); });
    lone.NotifyUpdate();
    EXPECT_EQ(order, (std::vector<std::string>{"only"})) << "notified by its move, not by the walk";
}

// The one-walk values equal the three recursive getters bit for bit, for chains of every shape.
struct ChainCase {
    const char* name;
    std::vector<float> volumes;  // root first
    std::vector<float> pitches;
    std::vector<bool> mutes;
};

class AudioTransformEffectiveTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(AudioTransformEffectiveTest, OneWalkGivesTheSameBitsAsTheGetters) {
    const ChainCase& c = GetParam();
    std::vector<std::unique_ptr<AudioTransform>> chain;
    for (size_t i = 0; i < c.volumes.size(); ++i) {
        chain.push_back(std::make_unique<AudioTransform>());
        if (i > 0) chain[i]->SetParent(chain[i - 1].get());
        chain[i]->SetLocalVolume(c.volumes[i]);
        chain[i]->SetLocalPitch(c.pitches[i % c.pitches.size()]);
        chain[i]->SetLocalIsMuted(c.mutes[i % c.mutes.size()]);
    }
    for (const auto& node : chain) {
        const AudioTransform::EffectiveValues v = node->Effective();
        const float volume = node->Volume(), pitch = node->Pitch();
        EXPECT_EQ(std::memcmp(&v.volume, &volume, sizeof(float)), 0) << v.volume << " vs " << volume;
        EXPECT_EQ(std::memcmp(&v.pitch, &pitch, sizeof(float)), 0) << v.pitch << " vs " << pitch;
        EXPECT_EQ(v.isMuted, node->IsMuted());
    }
}

std::vector<float> deepVolumes(size_t n) {
    std::vector<float> v;
    for (size_t i = 0; i < n; ++i) v.push_back(0.37f + 0.11f * float(i % 7));
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Chains, AudioTransformEffectiveTest,
    ::testing::Values(ChainCase{"Alone", {0.3f}, {1.7f}, {false}},
                      ChainCase{"OrderMatters", {0.1f, 0.3f, 0.7f, 3.0f, 1e-3f}, {1.1f, 0.3f, 2.9f}, {false}},
                      ChainCase{
                          "MutedInTheMiddle", {1.0f, 0.5f, 0.25f, 0.9f}, {1.0f}, {false, false, true, false}},
                      ChainCase{"TinyAndHuge", {1e-20f, 1e20f, 3.3f, 1e-10f}, {-4.0f, 7.5f}, {false, true}},
                      ChainCase{"SixteenDeep", deepVolumes(16), {1.01f, 0.97f}, {false}},
                      ChainCase{"DeeperThanTheInlineChain", deepVolumes(23), {1.01f, 0.97f, 1.3f}, {false}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

}  // namespace
