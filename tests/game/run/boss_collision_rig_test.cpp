// A boss's collision rig: its volumes' enables, the reset, and where the volumes sit.
#include "tests/game/run/boss_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- The collision rig -------------------------------------------------------------------------

struct RigCase {
    const char* Name;
    std::vector<int> Changes;  // +1 enable, -1 disable
    // Signed on purpose: a disable without an enable before it takes the count to -1.
    int32_t Count;
    bool Active;
};

class BossRigTest : public BossTest, public ::testing::WithParamInterface<RigCase> {};

// Applies the changes to one volume, checks its count and state, then checks that a boss reset
// brings all the volumes back to zero and inactive.
TEST_P(BossRigTest, CountsEnablesAndTheResetClearsThem) {
    StartWithBoss();
    BossCollisionRig& rig = *registry().BossCollisionRig;
    for (int change : GetParam().Changes) {
        if (change > 0)
            rig.EnableAttackCollision(LaneTarget::LEFT_GROUND);
        else
            rig.DisableAttackCollision(LaneTarget::LEFT_GROUND);
    }
    // NONE has no volume, so this must neither fail nor change the count checked next.
    rig.EnableAttackCollision(LaneTarget::NONE);
    CollisionVolume& volume = *rig.Volume(LaneTarget::LEFT_GROUND);
    EXPECT_EQ(volume.EnableCount(), GetParam().Count);
    EXPECT_EQ(volume.IsEnabled(), GetParam().Active);
    // The scene object is switched together with the volume's own flag.
    EXPECT_EQ(volume.Transform()->object().activeSelf(), GetParam().Active);

    // The reset must also clear a negative count; a leftover -1 would carry over into the next
    // attack's counting.
    boss->Reset();
    for (LaneTarget target : {LaneTarget::LEFT_GROUND, LaneTarget::MIDDLE_GROUND, LaneTarget::RIGHT_GROUND,
                              LaneTarget::LEFT_AIR, LaneTarget::MIDDLE_AIR, LaneTarget::RIGHT_AIR}) {
        ASSERT_NE(rig.Volume(target), nullptr);
        EXPECT_EQ(rig.Volume(target)->EnableCount(), 0);
        EXPECT_FALSE(rig.Volume(target)->Transform()->object().activeSelf());
    }
    rig.EnableAttackCollision(LaneTarget::LEFT_GROUND);
    // The reference was taken before the reset, so the reset has to keep the volume object and
    // only clear its state.
    EXPECT_TRUE(volume.IsEnabled());
}

// The state is not simply "count above zero". DisableThenEnable goes -1, 0 and is active, while
// TwoEnablesTwoDisables goes 1, 2, 1, 0 and is not. The rows fit this rule: an enable switches the
// volume on whatever the count, and a disable switches it off only once the count is zero or less.
INSTANTIATE_TEST_SUITE_P(Cases, BossRigTest,
                         ::testing::Values(RigCase{"TwoEnablesOneDisable", {1, 1, -1}, 1, true},
                                           RigCase{"TwoEnablesTwoDisables", {1, 1, -1, -1}, 0, false},
                                           RigCase{"DisableNeverEnabled", {-1}, -1, false},
                                           RigCase{"DisableThenEnable", {-1, 1}, 0, true},
                                           RigCase{"DisableEnableDisable", {-1, 1, -1}, -1, false}),
                         [](const ::testing::TestParamInfo<RigCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(BossTest, RigVolumesSitAtTheirLanesAndHeights) {
    StartWithBoss();
    const BossCollisionRig& rig = *registry().BossCollisionRig;
    const InitialSetupDefinition& setup = *registry().GameSession->Definition->InitialSetup;
    struct Place {
        LaneTarget Target;
        Lane OfLane;
        float Height;
    };
    // Three places are enough to touch each lane once and both heights.
    for (const Place& place : {Place{LaneTarget::LEFT_GROUND, Lane::LEFT, setup.BossGroundCollisionHeight},
                               Place{LaneTarget::MIDDLE_AIR, Lane::MIDDLE, setup.BossAirCollisionHeight},
                               Place{LaneTarget::RIGHT_AIR, Lane::RIGHT, setup.BossAirCollisionHeight}}) {
        const platform::Vec3 position = rig.Volume(place.Target)->Transform()->localPosition();
        // The rig's local x runs opposite to the lane offsets, hence the minus sign.
        EXPECT_FLOAT_EQ(position.x, -setup.LaneOffsets.at(place.OfLane));
        EXPECT_FLOAT_EQ(position.y, place.Height);
        EXPECT_NE(rig.GetCollider(place.Target), nullptr);
    }
    // Callers that may pass NONE get null back and have to check for it.
    EXPECT_EQ(rig.GetCollider(LaneTarget::NONE), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::test
