// The minion actor and the rules its kinds share: placement, speed matching and leaving a leader.
// Hits and deaths are in minion_hit_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "actors/character_face_animation.hpp"
#include "actors/flyer_minion_behaviour.hpp"
#include "actors/jumper_minion_behaviour.hpp"
#include "actors/walker_minion_behaviour.hpp"
#include "effects/status_effect_particles.hpp"
#include "tests/game/run/minion_run_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- Placement -----------------------------------------------------------------------------

struct KindCase {
    // Becomes part of the generated test name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* Name;
    const char* ID;
    // Tests the behaviour's run-time type with a dynamic cast, so a null behaviour gives false
    // instead of crashing.
    std::function<bool(BaseMinionBehaviour*)> IsKind;
};

class MinionPlacementTest : public MinionRunTest, public ::testing::WithParamInterface<KindCase> {};

// The checks before the step cover what taking the minion from the pool and adding it to the world
// must already have set up; the single step then shows that collisions come on with the first
// update.
TEST_P(MinionPlacementTest, ChoosesItsKindAndCollidesFromItsFirstUpdate) {
    Minion* minion = Place(GetParam().ID, 6.0f);
    ASSERT_NE(minion->MinionBehaviour(), nullptr);
    EXPECT_TRUE(GetParam().IsKind(minion->MinionBehaviour()));
    EXPECT_FALSE(minion->CollisionModule()->IsCollidable()) << "never collides on the frame it is placed";
    EXPECT_EQ(minion->MinionMoveState(), MinionMoveState::NORMAL);
    // The behaviour keeps the speed the session had at placement. It is the value a follower
    // returns to after it has matched a leader.
    EXPECT_FLOAT_EQ(minion->MinionBehaviour()->OriginalSpeed(), minion->MinionSession()->Speed);

    ASSERT_NE(minion->AnimationModule()->Animator(), nullptr);
    // Body and face each have an animator within the visual, and the tags prove that the two were
    // not mixed up.
    EXPECT_TRUE(minion->AnimationModule()->Animator()->object().compareTag(Minion::BODY_TAG));
    ASSERT_NE(minion->FaceAnimation(), nullptr);
    ASSERT_NE(minion->FaceAnimation()->Animator(), nullptr);
    EXPECT_TRUE(minion->FaceAnimation()->Animator()->object().compareTag(Minion::FACE_TAG));
    EXPECT_TRUE(minion->FaceAnimation()->IsRegistered());
    ASSERT_NE(minion->StatusEffectParticles(), nullptr);
    EXPECT_TRUE(minion->StatusEffectParticles()->object().activeSelf());

    StepRun(1);
    EXPECT_TRUE(minion->CollisionModule()->IsCollidable());
    EXPECT_TRUE(InPlay(minion));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MinionPlacementTest,
    ::testing::Values(
        KindCase{"Walker", Minion::WALKER_ID,
                 [](BaseMinionBehaviour* b) { return dynamic_cast<WalkerMinionBehaviour*>(b) != nullptr; }},
        KindCase{"Jumper", Minion::JUMPER_ID,
                 [](BaseMinionBehaviour* b) { return dynamic_cast<JumperMinionBehaviour*>(b) != nullptr; }},
        KindCase{"Flyer", Minion::FLYER_ID,
                 [](BaseMinionBehaviour* b) { return dynamic_cast<FlyerMinionBehaviour*>(b) != nullptr; }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A way to spoil a walker's definition and the exact text the failure must carry. The message is
// built from the spoiled definition because one of the texts quotes its template ID.
struct BadPlacementCase {
    const char* Name;
    // May change the definition it is given, which is the test's own copy; the game's content is
    // passed as const for looking up values.
    std::function<void(MinionDefinition&, const GameDefinition&)> Break;
    std::function<std::string(const MinionDefinition&)> Message;
};

class MinionBadPlacementTest : public MinionRunTest,
                               public ::testing::WithParamInterface<BadPlacementCase> {};

TEST_P(MinionBadPlacementTest, FailsWithItsTextAndLeavesNothingInPlay) {
    // Copied because the lookup returns the content's shared object, and spoiling that would
    // change every walker made from it in this run.
    auto definition = std::make_shared<MinionDefinition>(*Definition(Minion::WALKER_ID));
    GetParam().Break(*definition, *game().Definition);
    // Both counts are taken before the attempt, to show afterwards that the failed placement added
    // no actor and lost none from the pools.
    const size_t stored = pools().StoredCount();
    const size_t actors = world().Actors().size();
    try {
        pools().GetMinion(std::make_shared<MinionSession>(definition));
        // Reached only if nothing was thrown. An exception of a type other than invalid_argument
        // is not caught here and fails the test through the framework.
        FAIL() << "placement went through";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().Message(*definition));
    }
    EXPECT_EQ(world().Actors().size(), actors);
    // At least as many, not equal: a pool that had to create an object for this attempt holds one
    // more once it is given back.
    EXPECT_GE(pools().StoredCount(), stored) << "the minion and its visual went back to their pools";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MinionBadPlacementTest,
    ::testing::Values(
        BadPlacementCase{"UnknownID",
                         [](MinionDefinition& d, const GameDefinition&) { d.ID = "minion_other"; },
                         [](const MinionDefinition&) {
                             return std::string(
                                 "Tried to choose a Minion behaviour based on ID minion_other but "
                                 "no code path satisfies!");
                         }},
        // A visual of another kind lacks the minion's parts.
        BadPlacementCase{"TemplateWithoutParts",
                         [](MinionDefinition& d, const GameDefinition& content) {
                             // The ID stays the walker's, so the borrowed visual is the one thing
                             // wrong. The content needs at least one obstacle definition for this.
                             d.VisualTemplateID = content.ObstacleDefinitions.front()->VisualTemplateID;
                         },
                         [](const MinionDefinition& d) {
                             return "[Minion] - The template 'Minion_VProc.template' with '" +
                                    d.VisualTemplateID +
                                    "' has no StatusEffectParticles; every minion template carries it.";
                         }}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Speed matching ------------------------------------------------------------------------

struct FollowCase {
    const char* Name;
    // Negative is behind the leader and positive ahead of it.
    float FollowerOffset;  // from the leader's virtual Z
};

class MinionSpeedMatchTest : public MinionRunTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(MinionSpeedMatchTest, AFollowerKeepsTheBufferOnItsSideAndRunsOnAloneWhenTheLeaderDies) {
    Minion* leader = Place(Minion::JUMPER_ID, 8.0f);
    // Place takes a distance behind the character, so the offset is subtracted: -0.5 gives 8.5
    // behind, half a unit behind the leader at 8, and 0.5 gives 7.5, half a unit ahead.
    Minion* follower = Place(Minion::WALKER_ID, 8.0f - GetParam().FollowerOffset);
    const float own = follower->MinionBehaviour()->OriginalSpeed();
    // If both ran at the same speed, matching the leader and returning to the own speed could not
    // be told apart.
    ASSERT_NE(own, leader->MinionSession()->Speed);
    follower->SetMatchSpeedToMinion(leader);
    // The link is set from both ends. The follower's pointer is what it matches its speed to, and
    // the leader's list names those to release when it dies.
    leader->MinionsMatchingMySpeed().push_back(follower);

    StepRun(1);
    const float buffer = setup().MinionVirtualZBuffer;
    const float gap = follower->VirtualPositionZ() - leader->VirtualPositionZ();
    // The size of the gap and its side are checked separately, so a follower pushed to the right
    // distance but through its leader still fails. The tolerance covers the frame's movement.
    EXPECT_NEAR(std::fabs(gap), buffer, 0.5f) << "pushed to the buffer, then both moved a frame";
    EXPECT_EQ(gap > 0.0f, GetParam().FollowerOffset > 0.0f);
    EXPECT_FLOAT_EQ(follower->MinionSession()->Speed, leader->MinionSession()->Speed);
    EXPECT_EQ(follower->MatchSpeedToMinion(), leader);

    // Kills the one-hit-point leader. No frame follows, so the follower must be released and get
    // its own speed back within this call.
    leader->TakeHitFromJumperMinion();
    EXPECT_EQ(follower->MatchSpeedToMinion(), nullptr);
    EXPECT_FLOAT_EQ(follower->MinionSession()->Speed, own);
}

INSTANTIATE_TEST_SUITE_P(Sides, MinionSpeedMatchTest,
                         ::testing::Values(FollowCase{"Behind", -0.5f}, FollowCase{"Ahead", 0.5f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A leader handed out again by its pool (here before the follower's next update) is another
// minion: the follower lets it go.
TEST_F(MinionRunTest, AFollowerDropsALeaderThatCameBackWithAnotherSession) {
    // The follower starts half a unit behind its leader. The leader's list is left empty here, so
    // the follower has to notice the change in its own update.
    Minion* leader = Place(Minion::JUMPER_ID, 8.0f);
    Minion* follower = Place(Minion::WALKER_ID, 8.5f);
    const float own = follower->MinionBehaviour()->OriginalSpeed();
    follower->SetMatchSpeedToMinion(leader);
    StepRun(1);
    // Shows that the link survives an ordinary frame, so its loss later comes from the reuse.
    ASSERT_EQ(follower->MatchSpeedToMinion(), leader);

    // Given back and taken again without a frame between, so the follower still holds the same
    // address and cannot tell by the pointer alone; what differs is the session.
    pools().ReturnMinion(leader);
    Minion* again = pools().GetMinion(std::make_shared<MinionSession>(Definition(Minion::JUMPER_ID)));
    ASSERT_EQ(again, leader) << "the pool hands out the actor last given back";
    // Half a unit ahead again, so its position gives the follower no reason to let go.
    again->SetVirtualPosition(LaneOffset(Lane::MIDDLE), 0.0f, follower->VirtualPositionZ() + 0.5f);
    // Three times the follower's own speed makes a wrong match visible: with an own speed of 4, a
    // follower still matching would run at 12.
    again->MinionSession()->Speed = own * 3.0f;

    StepRun(1);
    EXPECT_EQ(follower->MatchSpeedToMinion(), nullptr);
    EXPECT_FLOAT_EQ(follower->MinionSession()->Speed, own);
}

}  // namespace
}  // namespace kvo::zeph::test
