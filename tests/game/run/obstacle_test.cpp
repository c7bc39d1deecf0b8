// Obstacles on real pooled actors in a started run: they engage and disengage, cull and come back
// from the pool; dangers and platforms follow the track.
#include "tests/game/run/track_items_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- Obstacles ----

class ObstacleTest : public TrackItemsTest {
protected:
    // Takes an obstacle of the size from the pool by way of the running episode's definition. A
    // null is recorded as a failure but still returned, because EXPECT_NE does not stop the test.
    Obstacle* AnObstacle(ObstacleSize size = ObstacleSize::MEDIUM) {
        Obstacle* obstacle =
            Obstacle::TakeForEpisode(pools(), *game().Definition, *game().EpisodeSession->Definition, size);
        EXPECT_NE(obstacle, nullptr);
        return obstacle;
    }
    // An engaged obstacle the character has not passed.
    Obstacle* AnEngagedObstacle() {
        // One unit ahead keeps the obstacle from counting as passed, and calling Engage by hand
        // makes the state independent of the camera rig's distance.
        Obstacle* obstacle = Place(AnObstacle(), 0.0f, character().VirtualPositionZ() + 1.0f);
        obstacle->Engage();
        return obstacle;
    }
    // The engage and disengage distances are half of this length and the whole of it, so the tests
    // scale with the setup.
    float Part() { return setup().SplineVirtualZLengthPerPart; }
};

// One row per size. The name becomes the suffix of the generated test's name, so it has to be
// unique and alphanumeric.
struct SizeCase {
    const char* name;
    ObstacleSize size;
};

class ObstacleSizeTest : public ObstacleTest, public ::testing::WithParamInterface<SizeCase> {};

// Checks the active collider objects first, then the detector list after a further
// SetObstacleSize. The list must be rebuilt rather than appended to, so it holds one detector both
// times.
TEST_P(ObstacleSizeTest, OnlyTheCollidersOfTheSizeReportContacts) {
    Obstacle* obstacle = AnObstacle(GetParam().size);
    const std::pair<platform::Object*, ObstacleSize> colliders[] = {
        {obstacle->m_ColliderSmall.get(), ObstacleSize::SMALL},
        {obstacle->m_ColliderMedium.get(), ObstacleSize::MEDIUM},
        {obstacle->m_ColliderLarge.get(), ObstacleSize::LARGE}};
    for (const auto& [object, size] : colliders) EXPECT_EQ(object->activeSelf(), size == GetParam().size);
    const auto& detectors = obstacle->CollisionModule()->CollisionDetectors();
    ASSERT_EQ(detectors.size(), 1u);
    // The size set next is SMALL for the small case and LARGE for the other two. Small and Large
    // thus set their own size again, while Medium really changes: its medium collider has to give
    // way to the large one.
    platform::Object* active = GetParam().size == ObstacleSize::SMALL ? obstacle->m_ColliderSmall.get()
                                                                      : obstacle->m_ColliderLarge.get();
    obstacle->SetObstacleSize(GetParam().size == ObstacleSize::SMALL ? ObstacleSize::SMALL
                                                                     : ObstacleSize::LARGE);
    ASSERT_EQ(obstacle->CollisionModule()->CollisionDetectors().size(), 1u);
    EXPECT_EQ(&obstacle->CollisionModule()->CollisionDetectors().front()->object(), active);
    // This obstacle was never placed on the track, so the test hands it back to the pool itself.
    pools().ReturnObstacle(obstacle);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ObstacleSizeTest,
                         ::testing::Values(SizeCase{"Small", ObstacleSize::SMALL},
                                           SizeCase{"Medium", ObstacleSize::MEDIUM},
                                           SizeCase{"Large", ObstacleSize::LARGE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleTest, AnEpisodeWithoutAnObstacleOfTheSizeLogsAndSpawnsNothing) {
    // The list is emptied on a copy, so the running episode keeps its own obstacles.
    auto episode = std::make_shared<EpisodeDefinition>(*game().EpisodeSession->Definition);
    episode->ValidObstacles = {};
    const int stored = pools().StoredCount();
    const std::string error = "No obstacle of size LARGE defined for episode " + episode->ID();
    EXPECT_EQ(Obstacle::TakeForEpisode(pools(), *game().Definition, *episode, ObstacleSize::LARGE), nullptr);
    EXPECT_EQ(logs().count(error), 1u);
    // The expected error has been counted, so it is removed and does not show up in later reads of
    // the log.
    logs().clear();
    // An unchanged count shows that the failed request left no obstacle taken out of the pools.
    EXPECT_EQ(pools().StoredCount(), stored);
}

// The distance is in virtual Z from the camera rig, and a negative one lies behind it.
struct EngageCase {
    const char* name;
    float aheadOfRig;
    ObstacleState expected;
};

class ObstacleEngageTest : public ObstacleTest, public ::testing::WithParamInterface<EngageCase> {};

TEST_P(ObstacleEngageTest, EngagesOnceTheCameraRigIsHalfAPartAway) {
    EXPECT_FLOAT_EQ(AnObstacle()->EngageThreshold(), Part() * 0.5f);
    Obstacle* obstacle = Place(AnObstacle(), 0.0f, rig().VirtualPositionZ() + GetParam().aheadOfRig);
    // Placing does not engage, even within range. The distance is looked at when a frame is
    // stepped, so both states are read around a single frame.
    EXPECT_EQ(obstacle->State(), ObstacleState::DISENGAGED);
    StepRun(1);
    EXPECT_EQ(obstacle->State(), GetParam().expected);
}

// The fixed distances fit while half a part lies between about 1 and 2. BehindTheRig shows that
// the distance is signed: taken as an absolute value, 3 would be out of range and the obstacle
// would stay disengaged.
INSTANTIATE_TEST_SUITE_P(Distances, ObstacleEngageTest,
                         ::testing::Values(EngageCase{"FarAhead", 2.0f, ObstacleState::DISENGAGED},
                                           EngageCase{"JustInside", 1.0f, ObstacleState::ENGAGED},
                                           EngageCase{"BehindTheRig", -3.0f, ObstacleState::ENGAGED}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleTest, DisengagesOnceTheCharacterIsAPartPastThenShrinksAndGoesBackToItsPool) {
    Obstacle* obstacle = AnEngagedObstacle();
    // This is 0.3 short of a whole part behind. The margin has to exceed what the character runs
    // in the one frame stepped, or the obstacle would already disengage here.
    obstacle->SetVirtualPositionZ(character().VirtualPositionZ() - Part() + 0.3f);
    StepRun(1);
    EXPECT_EQ(obstacle->State(), ObstacleState::ENGAGED);

    // The position is worked out again from where the character is now, this time 0.1 beyond a
    // whole part, so the next frame starts the disengage.
    obstacle->SetVirtualPositionZ(character().VirtualPositionZ() - Part() - 0.1f);
    StepRun(1);
    EXPECT_EQ(obstacle->State(), ObstacleState::TRANSITIONING);
    EXPECT_EQ(Played(Obstacle::CLOSE_SFX), 1u);
    // The disengage has two stages. After half a second the visual has shrunk to nothing, but the
    // obstacle may not be culled yet because its ground portal is still to close.
    stepSeconds(0.5);
    EXPECT_NEAR(obstacle->Visual->localScale().x, 0.0f, 1e-4f);
    EXPECT_FALSE(obstacle->HasBeenFlaggedForCulling());

    stepSeconds(0.5);
    EXPECT_EQ(obstacle->State(), ObstacleState::DISENGAGED);
    EXPECT_FALSE(IsLive(obstacle));
    // The pooled object is still there to be read after it has left the run, and it keeps the
    // closed portal until it is taken again.
    EXPECT_NEAR(obstacle->m_GroundPortal->localScale().x, 0.0f, 1e-4f);
}

TEST_F(ObstacleTest, TheDisengageStandsStillWhileTheRunIsPausedButTheIdlePokeGoesOn) {
    Obstacle* obstacle = AnEngagedObstacle();
    // At thirty units ahead this second obstacle stays out of engage range, so what moves on it is
    // its idle animation.
    Obstacle* junk = Place(pools().GetObstacle(std::make_shared<ObstacleSession>(
                               game().Definition->GetObstacleDefinitionByID("obstacle_junkyard_small"))),
                           0.0f, character().VirtualPositionZ() + 30.0f);
    StepRun(1);
    auto* poke = junk->sceneObject().getInChildren<JunkyardObstacleVisual>();
    ASSERT_NE(poke, nullptr);
    ASSERT_NE(poke->transform().parent(), nullptr);
    EXPECT_NE(poke->transform().parent()->localEulerAngles(), platform::Vec3(0.0f));

    obstacle->Disengage();
    InputManager::Instance()->OnGamePaused.raise();
    // Six heights are compared by their extremes, since two single samples of an up and down
    // movement could happen to be equal.
    std::vector<float> heights;
    for (int i = 0; i < 6; ++i) {
        stepSeconds(0.1);
        heights.push_back(poke->transform().localPosition().y);
    }
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()),
              *std::min_element(heights.begin(), heights.end()));
    // With the 0.6 seconds sampled above, the pause has now lasted 1.5 seconds. A running
    // disengage would have ended within one second, so TRANSITIONING means that it stood still.
    stepSeconds(0.9);
    EXPECT_EQ(obstacle->State(), ObstacleState::TRANSITIONING);
    InputManager::Instance()->OnGameResumed.raise();
    // The sequence goes on from where it stopped, and 1.5 seconds leave room for all of it.
    stepSeconds(1.5);
    EXPECT_FALSE(IsLive(obstacle));
}

TEST_F(ObstacleTest, AReusedObstacleIsNeverCulledByTheSequenceOfItsLastStay) {
    Obstacle* obstacle = AnEngagedObstacle();
    obstacle->Disengage();
    // The cull comes 0.3 seconds into the disengage, while its sequence still has its own cull
    // ahead of it.
    stepSeconds(0.3);
    obstacle->Cull();
    StepRun(2);
    ASSERT_FALSE(IsLive(obstacle));
    EXPECT_FALSE(obstacle->StateChangeSequence().isActive());

    Obstacle* again = Place(AnObstacle(), 0.0f, character().VirtualPositionZ() + 20.0f);
    // The test means something only if the pool hands out the same object, so it stops here
    // otherwise.
    ASSERT_EQ(again, obstacle);
    EXPECT_EQ(again->State(), ObstacleState::DISENGAGED);
    // This outlasts what was left of the old sequence. Had it survived the return to the pool, it
    // would have flagged the obstacle in its new stay by now.
    stepSeconds(1.2);
    EXPECT_TRUE(IsLive(again));
    EXPECT_FALSE(again->HasBeenFlaggedForCulling());
    EXPECT_FLOAT_EQ(again->m_GroundPortal->localScale().x, Obstacle::PORTAL_OPEN_SCALE);
}

struct KillCase {
    const char* name;
    ObstacleState before;
    double completesAfter;  // seconds; 0 means at once
};

class ObstacleKillTest : public ObstacleTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(ObstacleKillTest, TheKillerCompletesItsPartOnceAndStopsColliding) {
    Obstacle* obstacle = Place(AnObstacle(), 0.0f, character().VirtualPositionZ() + 20.0f);
    if (GetParam().before != ObstacleState::DISENGAGED) obstacle->Engage();
    if (GetParam().before == ObstacleState::TRANSITIONING) {
        obstacle->Disengage();
        // Half of the 0.9 seconds that a disengage takes to complete is used up before the kill,
        // which leaves the 0.45 of the Transitioning row.
        stepSeconds(0.45);
    }
    int completions = 0;
    obstacle->OnHandleCharacterKilledComplete().add([&](void* sender, const velmo::EventArgs&) {
        EXPECT_EQ(sender, obstacle);
        ++completions;
    });
    obstacle->OnHandleCharacterKilled();
    EXPECT_FALSE(obstacle->CollisionModule()->IsCollidable());
    // A disengaged obstacle has nothing to animate, so it must raise the event inside the call. A
    // command waiting for it would otherwise never go on.
    if (GetParam().completesAfter == 0.0) {
        EXPECT_EQ(completions, 1);
    } else {
        EXPECT_EQ(completions, 0);
        // A second request (the game over right after the kill) does not restart the animation.
        obstacle->Disengage();
        // The event is bracketed by a tenth of a second on each side: for 0.9, none has come at
        // 0.8 and one has come at 1.0.
        stepSeconds(GetParam().completesAfter - 0.1);
        EXPECT_EQ(completions, 0);
        stepSeconds(0.2);
        EXPECT_EQ(completions, 1);
    }
    // Another second would reveal a late completion from the second Disengage.
    stepSeconds(1.0);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(States, ObstacleKillTest,
                         ::testing::Values(KillCase{"Disengaged", ObstacleState::DISENGAGED, 0.0},
                                           KillCase{"Engaged", ObstacleState::ENGAGED, 0.9},
                                           KillCase{"Transitioning", ObstacleState::TRANSITIONING, 0.45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleTest, AKillerReturnedToItsPoolMidDisengageStillReleasesTheWaitingCommand) {
    Obstacle* obstacle = AnEngagedObstacle();
    int completions = 0;
    obstacle->OnHandleCharacterKilledComplete().add([&](void*, const velmo::EventArgs&) { ++completions; });
    obstacle->OnHandleCharacterKilled();
    // The cull cuts the disengage off before its normal completion, so the return to the pool has
    // to raise the event instead.
    obstacle->Cull();
    StepRun(2);
    ASSERT_FALSE(IsLive(obstacle));
    EXPECT_EQ(completions, 1);
    // Handlers must go with the stay. This one refers to a local variable of the test, and the
    // pooled object outlives it.
    EXPECT_TRUE(obstacle->OnHandleCharacterKilledComplete().empty());
}

TEST_F(ObstacleTest, TheCityLoopIsHeldUntilTheDisengageStopsIt) {
    Obstacle* obstacle = AnEngagedObstacle();
    ObstacleEventSFX* sfx = obstacle->SFXEvents();
    ASSERT_NE(sfx, nullptr);
    sfx->PlaySFXCityObstacle();
    EXPECT_NE(sfx->m_ObstacleAudioLoop, nullptr);
    // A second start gives the first loop back before holding a new one.
    sfx->PlaySFXCityObstacle();
    EXPECT_NE(sfx->m_ObstacleAudioLoop, nullptr);
    sfx->PlaySFXPirateObstacle();
    EXPECT_EQ(Played(ObstacleEventSFX::PIRATE_OBSTACLE_SFX), 1u);

    obstacle->Disengage();
    StepRun(2);
    EXPECT_EQ(sfx->m_ObstacleAudioLoop, nullptr);
    // Stopping again with no loop held must be harmless.
    sfx->StopAudio();
    EXPECT_EQ(sfx->m_ObstacleAudioLoop, nullptr);
}

TEST_F(ObstacleTest, TheGameOverDisengagesEngagedObstaclesOnly) {
    Obstacle* engaged = AnEngagedObstacle();
    Obstacle* waiting = Place(AnObstacle(), 0.0f, character().VirtualPositionZ() + 30.0f);
    // The states are read without stepping a frame, so the dispatch itself has to start the
    // disengage. An obstacle that never engaged has nothing to close and keeps its state.
    game().Bindings()->Dispatch(GameSession::BINDING_GAME_OVER);
    EXPECT_EQ(engaged->State(), ObstacleState::TRANSITIONING);
    EXPECT_EQ(waiting->State(), ObstacleState::DISENGAGED);
}

// ---- Dangers and platforms ----

TEST_F(TrackItemsTest, DangersAndPlatformsFollowTheTrackAndStayAtTheGameOver) {
    Danger* danger = Place(
        pools().GetDanger(std::make_shared<DangerSession>(game().Definition->DangerDefinitions.front())),
        LaneOffset(Lane::LEFT), character().VirtualPositionZ() + 10.0f);
    Platform* platform = Place(pools().GetPlatform(std::make_shared<PlatformSession>(
                                   game().Definition->PlatformDefinitions.front())),
                               LaneOffset(Lane::RIGHT), character().VirtualPositionZ() + 12.0f);
    EXPECT_EQ(danger->transform().parent(), registry().EnvironmentRoot.get());
    EXPECT_EQ(platform->transform().parent(), registry().EnvironmentRoot.get());
    ASSERT_NE(danger->DangerSession(), nullptr);
    StepRun(1);
    for (AbstractActor* actor :
         {static_cast<AbstractActor*>(danger), static_cast<AbstractActor*>(platform)}) {
        OrientationStruct pose;
        registry().Spline->GetOrientation(pose, actor->VirtualPositionZ());
        // The expected place is rebuilt from the spline: the pose at the actor's Z, moved sideways
        // along its Right by the actor's X. With Right (1, 0, 0) and X 1.5, that is 1.5 units to
        // the side of the track's line.
        const platform::Vec3 expected = pose.Position + pose.Right * actor->VirtualPositionX();
        EXPECT_NEAR(platform::distance(actor->transform().localPosition(), expected), 0.0f, 1e-3f);
    }
    int completions = 0;
    danger->OnHandleCharacterKilledComplete().add([&](void*, const velmo::EventArgs&) { ++completions; });
    // Unlike an engaged obstacle, a danger has no closing animation to wait for and completes
    // within the call.
    danger->OnHandleCharacterKilled();
    EXPECT_EQ(completions, 1);

    game().Bindings()->Dispatch(GameSession::BINDING_GAME_OVER);
    StepRun(2);
    EXPECT_TRUE(IsLive(danger));
    EXPECT_TRUE(IsLive(platform));
    // The game over leaves the danger live, so it is culled by hand to see that its return to the
    // pool drops the handler.
    danger->Cull();
    StepRun(2);
    EXPECT_TRUE(danger->OnHandleCharacterKilledComplete().empty());
}

}  // namespace
}  // namespace kvo::zeph::test
