// The track items on real pooled actors in a started run: obstacles engage and disengage, cull and
// come back from the pool; dangers and platforms follow the track; pickups credit, home, turn gold
// and fly off.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actors/danger.hpp"
#include "actors/effect.hpp"
#include "actors/junkyard_obstacle_visual.hpp"
#include "actors/obstacle.hpp"
#include "actors/obstacle_event_sfx.hpp"
#include "actors/pickup.hpp"
#include "actors/platform.hpp"
#include "effects/poof_effect.hpp"
#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/pickup_definition.hpp"
#include "run/input/input_manager.hpp"
#include "run/modules/collision_detector.hpp"
#include "run/modules/collision_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/danger_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/obstacle_session.hpp"
#include "run/sessions/pickup_session.hpp"
#include "run/sessions/platform_session.hpp"
#include "run/sessions/session_player_context.hpp"
#include "run/sessions/weapon_session.hpp"
#include "run/track/environment_spline.hpp"
#include "tests/game/run/character_run_test.hpp"

namespace kvo::zeph::test {
namespace {

// Drives pooled obstacles, dangers, platforms and pickups through a started run and checks state,
// cues, credits and pool returns. Tests take an actor from the pools, place it relative to the
// character or the camera rig, then step frames or seconds before checking it. The fixture records
// audio cues by name and tells whether an actor is in play by looking for its pointer in the
// world. A culled actor leaves the world only after further steps, so tests step before expecting
// it gone, and pointers stay usable because the pool keeps the object.
class TrackItemsTest : public CharacterRunTest {
protected:
    // The base SetUp has to run first because it provides the app whose event is subscribed to
    // here. Cues raised during that call are not recorded, so Played counts from the test body on.
    void SetUp() override {
        CharacterRunTest::SetUp();
        app().OnAudioCuePlayed.add([this](const std::string& cue, AudioGroup) { cues.push_back(cue); });
    }

    GameAssetManager& pools() { return *GameAssetManager::Instance(); }
    size_t Played(const std::string& cue) const { return size_t(std::count(cues.begin(), cues.end(), cue)); }
    // Compares pointers, not contents, so an actor that was culled and later taken from the pool
    // again counts as live once more. It reads the actor's type, so the pointer must still refer
    // to an existing object, pooled or not.
    bool IsLive(AbstractActor* actor) {
        const auto live = world().GetActorsOfType(actor->Type());
        return std::find(live.begin(), live.end(), actor) != live.end();
    }
    // Puts a pooled actor into play at a virtual position.
    template <typename T>
    T* Place(T* actor, float x, float z) {
        // The position is set before the actor joins the world, so it enters play already where
        // the test wants it. The height is fixed at 0, and the same pointer comes back so that
        // calls can be nested.
        actor->SetVirtualPosition(x, 0.0f, z);
        world().AddActor(actor);
        return actor;
    }
    void Activate(AbilityType type) {
        game().ActivateAbility(game().Definition->GetAbilityDefinitionByType(type));
    }

    std::vector<std::string> cues;
};

// ---- Obstacles ----

class ObstacleTest : public TrackItemsTest {
protected:
    // Takes an obstacle valid for the running episode. It is not in the world until Place adds it,
    // so a test that never places it has to return it to the pool itself.
    Obstacle* AnObstacle(ObstacleSize size = ObstacleSize::MEDIUM) {
        Obstacle* obstacle =
            Obstacle::TakeForEpisode(pools(), *game().Definition, *game().EpisodeSession->Definition, size);
        // EXPECT is used because a GoogleTest ASSERT cannot appear in a function that returns a
        // value. A null therefore reports a failure here and is still passed to the caller.
        EXPECT_NE(obstacle, nullptr);
        return obstacle;
    }
    // An engaged obstacle the character has not passed.
    Obstacle* AnEngagedObstacle() {
        // Engage is called directly, so the obstacle is engaged without waiting for a frame to
        // compare its distance with the threshold.
        Obstacle* obstacle = Place(AnObstacle(), 0.0f, character().VirtualPositionZ() + 1.0f);
        obstacle->Engage();
        return obstacle;
    }
    // The yardstick for obstacle distances: they engage within half of this length ahead of the
    // rig and disengage once the character is a whole length past.
    float Part() { return setup().SplineVirtualZLengthPerPart; }
};

struct SizeCase {
    const char* name;
    ObstacleSize size;
};

class ObstacleSizeTest : public ObstacleTest, public ::testing::WithParamInterface<SizeCase> {};

// Checks the collider choice twice: for the size the obstacle was taken with, then after a resize
// on the same object. Only the Medium case really changes size in the second half, from MEDIUM to
// LARGE; the other two set the size they already have.
TEST_P(ObstacleSizeTest, OnlyTheCollidersOfTheSizeReportContacts) {
    Obstacle* obstacle = AnObstacle(GetParam().size);
    const std::pair<platform::Object*, ObstacleSize> colliders[] = {
        {obstacle->m_ColliderSmall.get(), ObstacleSize::SMALL},
        {obstacle->m_ColliderMedium.get(), ObstacleSize::MEDIUM},
        {obstacle->m_ColliderLarge.get(), ObstacleSize::LARGE}};
    // Exactly one of the three objects may be active. For the Medium case the expected values are
    // false, true, false.
    for (const auto& [object, size] : colliders) EXPECT_EQ(object->activeSelf(), size == GetParam().size);
    const auto& detectors = obstacle->CollisionModule()->CollisionDetectors();
    ASSERT_EQ(detectors.size(), 1u);
    platform::Object* active = GetParam().size == ObstacleSize::SMALL ? obstacle->m_ColliderSmall.get()
                                                                      : obstacle->m_ColliderLarge.get();
    obstacle->SetObstacleSize(GetParam().size == ObstacleSize::SMALL ? ObstacleSize::SMALL
                                                                     : ObstacleSize::LARGE);
    ASSERT_EQ(obstacle->CollisionModule()->CollisionDetectors().size(), 1u);
    // A count of one would also hold if the wrong collider had stayed registered, so the
    // detector's object is compared by address with the expected collider.
    EXPECT_EQ(&obstacle->CollisionModule()->CollisionDetectors().front()->object(), active);
    // This obstacle was never placed in the world, so no cull will bring it back and the test
    // returns it by hand.
    pools().ReturnObstacle(obstacle);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ObstacleSizeTest,
                         ::testing::Values(SizeCase{"Small", ObstacleSize::SMALL},
                                           SizeCase{"Medium", ObstacleSize::MEDIUM},
                                           SizeCase{"Large", ObstacleSize::LARGE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleTest, AnEpisodeWithoutAnObstacleOfTheSizeLogsAndSpawnsNothing) {
    // Works on a copy, so emptying the obstacle list leaves the definition used by the running
    // episode as it was.
    auto episode = std::make_shared<EpisodeDefinition>(*game().EpisodeSession->Definition);
    episode->ValidObstacles = {};
    const int stored = pools().StoredCount();
    const std::string error = "No obstacle of size LARGE defined for episode " + episode->ID();
    EXPECT_EQ(Obstacle::TakeForEpisode(pools(), *game().Definition, *episode, ObstacleSize::LARGE), nullptr);
    EXPECT_EQ(logs().count(error), 1u);
    logs().clear();
    // The failed request must neither take an actor out of the pools nor leave an extra one in
    // them.
    EXPECT_EQ(pools().StoredCount(), stored);
}

struct EngageCase {
    const char* name;
    // Signed distance added to the rig's virtual z; a negative value puts the obstacle behind the
    // rig.
    float aheadOfRig;
    ObstacleState expected;
};

class ObstacleEngageTest : public ObstacleTest, public ::testing::WithParamInterface<EngageCase> {};

// The three distances show that the check is one-sided. At 2 units the obstacle stays disengaged
// and at 1 unit it engages, yet at -3 it engages too, which a test on the absolute distance would
// refuse.
TEST_P(ObstacleEngageTest, EngagesOnceTheCameraRigIsHalfAPartAway) {
    EXPECT_FLOAT_EQ(AnObstacle()->EngageThreshold(), Part() * 0.5f);
    Obstacle* obstacle = Place(AnObstacle(), 0.0f, rig().VirtualPositionZ() + GetParam().aheadOfRig);
    EXPECT_EQ(obstacle->State(), ObstacleState::DISENGAGED);
    StepRun(1);
    EXPECT_EQ(obstacle->State(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Distances, ObstacleEngageTest,
                         ::testing::Values(EngageCase{"FarAhead", 2.0f, ObstacleState::DISENGAGED},
                                           EngageCase{"JustInside", 1.0f, ObstacleState::ENGAGED},
                                           EngageCase{"BehindTheRig", -3.0f, ObstacleState::ENGAGED}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleTest, DisengagesOnceTheCharacterIsAPartPastThenShrinksAndGoesBackToItsPool) {
    Obstacle* obstacle = AnEngagedObstacle();
    // The obstacle lies 0.3 short of a whole part behind, which leaves room for the character's
    // advance during the single step without crossing the limit.
    obstacle->SetVirtualPositionZ(character().VirtualPositionZ() - Part() + 0.3f);
    StepRun(1);
    EXPECT_EQ(obstacle->State(), ObstacleState::ENGAGED);

    // Now 0.1 beyond a whole part, so the next frame must start the disengage by itself; the test
    // never calls Disengage here.
    obstacle->SetVirtualPositionZ(character().VirtualPositionZ() - Part() - 0.1f);
    StepRun(1);
    EXPECT_EQ(obstacle->State(), ObstacleState::TRANSITIONING);
    EXPECT_EQ(Played(Obstacle::CLOSE_SFX), 1u);
    // Halfway through, the visual has already shrunk to nothing but the obstacle must stay in
    // play, because the sequence still has about half a second to run before it culls.
    stepSeconds(0.5);
    EXPECT_NEAR(obstacle->Visual->localScale().x, 0.0f, 1e-4f);
    EXPECT_FALSE(obstacle->HasBeenFlaggedForCulling());

    stepSeconds(0.5);
    EXPECT_EQ(obstacle->State(), ObstacleState::DISENGAGED);
    EXPECT_FALSE(IsLive(obstacle));
    // The scale is read after the obstacle has left the world, which works because the object is
    // kept in its pool rather than destroyed.
    EXPECT_NEAR(obstacle->m_GroundPortal->localScale().x, 0.0f, 1e-4f);
}

TEST_F(ObstacleTest, TheDisengageStandsStillWhileTheRunIsPausedButTheIdlePokeGoesOn) {
    // Two obstacles separate two clocks: this one runs the disengage sequence, which must stop
    // with the pause, while the junkyard one shows an idle motion that must not.
    Obstacle* obstacle = AnEngagedObstacle();
    Obstacle* junk = Place(pools().GetObstacle(std::make_shared<ObstacleSession>(
                               game().Definition->GetObstacleDefinitionByID("obstacle_junkyard_small"))),
                           0.0f, character().VirtualPositionZ() + 30.0f);
    StepRun(1);
    auto* poke = junk->sceneObject().getInChildren<JunkyardObstacleVisual>();
    ASSERT_NE(poke, nullptr);
    ASSERT_NE(poke->transform().parent(), nullptr);
    EXPECT_NE(poke->transform().parent()->localEulerAngles(), platform::Vec3(0.0f));

    // The disengage starts before the pause, so the pause has to freeze a sequence already under
    // way rather than prevent one from starting.
    obstacle->Disengage();
    InputManager::Instance()->OnGamePaused.raise();
    std::vector<float> heights;
    // Samples the height at six moments 0.1 seconds apart. A single reading could not show motion,
    // whereas a highest value above the lowest proves that it moved during the pause.
    for (int i = 0; i < 6; ++i) {
        stepSeconds(0.1);
        heights.push_back(poke->transform().localPosition().y);
    }
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()),
              *std::min_element(heights.begin(), heights.end()));
    // With the 0.6 seconds of sampling this makes 1.5 seconds paused, longer than the second or so
    // a disengage needs. Still being in transition therefore proves that the sequence stood still.
    stepSeconds(0.9);
    EXPECT_EQ(obstacle->State(), ObstacleState::TRANSITIONING);
    InputManager::Instance()->OnGameResumed.raise();
    // Long enough for the whole disengage, however little of it had run before the pause.
    stepSeconds(1.5);
    EXPECT_FALSE(IsLive(obstacle));
}

TEST_F(ObstacleTest, AReusedObstacleIsNeverCulledByTheSequenceOfItsLastStay) {
    Obstacle* obstacle = AnEngagedObstacle();
    obstacle->Disengage();
    // Stops 0.3 seconds in, leaving most of the sequence unplayed when the obstacle is culled from
    // outside.
    stepSeconds(0.3);
    obstacle->Cull();
    StepRun(2);
    ASSERT_FALSE(IsLive(obstacle));
    EXPECT_FALSE(obstacle->StateChangeSequence().isActive());

    Obstacle* again = Place(AnObstacle(), 0.0f, character().VirtualPositionZ() + 20.0f);
    // The test means something only if the pool hands back the very same object; a different one
    // could not carry the old sequence.
    ASSERT_EQ(again, obstacle);
    EXPECT_EQ(again->State(), ObstacleState::DISENGAGED);
    // Waits longer than the roughly 0.7 seconds the old sequence had left. Had it survived the
    // return to the pool, it would have culled the obstacle within this time.
    stepSeconds(1.2);
    EXPECT_TRUE(IsLive(again));
    EXPECT_FALSE(again->HasBeenFlaggedForCulling());
    // The earlier stay may have left the portal partly closed, so reuse has to restore its open
    // scale.
    EXPECT_FLOAT_EQ(again->m_GroundPortal->localScale().x, Obstacle::PORTAL_OPEN_SCALE);
}

struct KillCase {
    const char* name;
    ObstacleState before;
    double completesAfter;  // seconds; 0 means at once
};

class ObstacleKillTest : public ObstacleTest, public ::testing::WithParamInterface<KillCase> {};

// Completion timing depends on the state at the kill. A disengaged killer completes within the
// call, an engaged one after about 0.9 seconds of disengaging, and one already disengaging only
// when its running sequence gets there: 0.45 seconds before the kill plus 0.45 after it.
TEST_P(ObstacleKillTest, TheKillerCompletesItsPartOnceAndStopsColliding) {
    Obstacle* obstacle = Place(AnObstacle(), 0.0f, character().VirtualPositionZ() + 20.0f);
    // The transitioning case passes through here too, since it has to be engaged before it can
    // disengage.
    if (GetParam().before != ObstacleState::DISENGAGED) obstacle->Engage();
    if (GetParam().before == ObstacleState::TRANSITIONING) {
        obstacle->Disengage();
        stepSeconds(0.45);
    }
    int completions = 0;
    obstacle->OnHandleCharacterKilledComplete().add([&](void* sender, const velmo::EventArgs&) {
        EXPECT_EQ(sender, obstacle);
        ++completions;
    });
    obstacle->OnHandleCharacterKilled();
    // Collision must be off as soon as the call returns, not at the completion, so the killer
    // cannot touch the character again while it animates.
    EXPECT_FALSE(obstacle->CollisionModule()->IsCollidable());
    if (GetParam().completesAfter == 0.0) {
        EXPECT_EQ(completions, 1);
    } else {
        EXPECT_EQ(completions, 0);
        // A second request (the game over right after the kill) does not restart the animation.
        obstacle->Disengage();
        // Brackets the expected moment by a tenth of a second on both sides. For 0.9 seconds,
        // nothing may have fired at 0.8 and exactly one completion must have fired by 1.0.
        stepSeconds(GetParam().completesAfter - 0.1);
        EXPECT_EQ(completions, 0);
        stepSeconds(0.2);
        EXPECT_EQ(completions, 1);
    }
    // Runs well past the end of the sequence, including its cull, to show that neither raises the
    // event a second time.
    stepSeconds(1.0);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(States, ObstacleKillTest,
                         ::testing::Values(KillCase{"Disengaged", ObstacleState::DISENGAGED, 0.0},
                                           KillCase{"Engaged", ObstacleState::ENGAGED, 0.9},
                                           KillCase{"Transitioning", ObstacleState::TRANSITIONING, 0.45}),
                         [](const auto& info) { return std::string(info.param.name); });

// A command waiting for the completion would never finish if the pool return simply dropped the
// animation. So the return itself raises the event once, and then clears the handlers so that the
// next stay does not call them.
TEST_F(ObstacleTest, AKillerReturnedToItsPoolMidDisengageStillReleasesTheWaitingCommand) {
    Obstacle* obstacle = AnEngagedObstacle();
    int completions = 0;
    obstacle->OnHandleCharacterKilledComplete().add([&](void*, const velmo::EventArgs&) { ++completions; });
    obstacle->OnHandleCharacterKilled();
    obstacle->Cull();
    // Two steps are far shorter than the 0.9 seconds of the animation, so the completion counted
    // below comes from the return to the pool.
    StepRun(2);
    ASSERT_FALSE(IsLive(obstacle));
    EXPECT_EQ(completions, 1);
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
    // Stopping with no loop held must be harmless, since the disengage has already given the loop
    // back.
    sfx->StopAudio();
    EXPECT_EQ(sfx->m_ObstacleAudioLoop, nullptr);
}

// No step runs between the dispatch and the checks, so the state change has to happen inside the
// binding. The second obstacle is 30 units ahead, where it has not engaged.
TEST_F(ObstacleTest, TheGameOverDisengagesEngagedObstaclesOnly) {
    Obstacle* engaged = AnEngagedObstacle();
    Obstacle* waiting = Place(AnObstacle(), 0.0f, character().VirtualPositionZ() + 30.0f);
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
        // Rebuilds the expected pose from the track: the spline point at the actor's virtual z,
        // shifted along the spline's right vector by its virtual x. No upward part is needed
        // because Place uses height 0. Local positions are compared because the actors hang under
        // the environment root.
        OrientationStruct pose;
        registry().Spline->GetOrientation(pose, actor->VirtualPositionZ());
        const platform::Vec3 expected = pose.Position + pose.Right * actor->VirtualPositionX();
        EXPECT_NEAR(platform::distance(actor->transform().localPosition(), expected), 0.0f, 1e-3f);
    }
    int completions = 0;
    danger->OnHandleCharacterKilledComplete().add([&](void*, const velmo::EventArgs&) { ++completions; });
    danger->OnHandleCharacterKilled();
    // A danger has no closing animation to wait for, so it completes within the call, unlike an
    // engaged obstacle.
    EXPECT_EQ(completions, 1);

    game().Bindings()->Dispatch(GameSession::BINDING_GAME_OVER);
    StepRun(2);
    EXPECT_TRUE(IsLive(danger));
    EXPECT_TRUE(IsLive(platform));
    danger->Cull();
    StepRun(2);
    // As with obstacles, returning to the pool drops the completion handlers, so a reused danger
    // does not call a listener from its last stay.
    EXPECT_TRUE(danger->OnHandleCharacterKilledComplete().empty());
}

// ---- Pickups ----

// A loadout with fortune, so the run loads its gold material.
class FortuneLoadout : public SessionPlayerContext {
public:
    bool HasPreGameBoost() override { return false; }
    void ConsumePreGameBoost() override {}
    bool HasUserBeatenAnyLevel() override { return false; }
    int32_t GetAbilityLevel(AbilityType) override { return 1; }
    std::vector<AbilityType> GetAbilityLoadout() override {
        return {AbilityType::FORTUNE, AbilityType::MAGNET};
    }
};

class PickupTest : public TrackItemsTest {
protected:
    // The loadout must be set before the run starts, because the run decides from it whether to
    // load the gold material.
    void BeforeRun() override { SessionPlayerContext::SetCurrent(&loadout); }
    void TearDown() override {
        TrackItemsTest::TearDown();
        // Cleared only after the base teardown, so the context is still there while the run shuts
        // down. Without the reset, the global pointer would outlive the fixture member it points
        // to.
        SessionPlayerContext::SetCurrent(nullptr);
    }

    // Searches the collectables first, skipping null entries, and falls back to the weapon
    // pickups, so one helper serves both kinds of ID. The quantity is written to the session
    // before the pool receives it.
    Pickup* APickup(const std::string& id, int32_t quantity = 1) {
        const auto& definitions = game().Definition->PickupCollectableDefinitions;
        auto it = std::find_if(definitions.begin(), definitions.end(),
                               [&](const auto& d) { return d && d->ID == id; });
        std::shared_ptr<PickupDefinition> definition =
            it != definitions.end() ? *it : game().Definition->GetPickupWeaponDefinitionByID(id);
        auto session = std::make_shared<PickupSession>(definition);
        session->Quantity = quantity;
        return pools().GetPickup(std::move(session));
    }
    // In the character's lane, far enough ahead not to touch it.
    Pickup* Ahead(Pickup* pickup, float distance = 15.0f) {
        return Place(pickup, character().VirtualPositionX(), character().VirtualPositionZ() + distance);
    }
    FortuneLoadout loadout;

    std::string FirstWeaponPickupID() { return game().Definition->PickupWeaponDefinitions.front()->ID; }
    // One NaN or infinite component is enough to fail.
    static bool IsFinite(platform::Vec3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
};

struct CreditCase {
    const char* name;
    const char* pickupID;
    int32_t quantity;
    bool fortune;
    bool upgrade;
    // Expected increase in the run's total, not the total itself.
    int32_t credit;
    const char* cue;
};

class PickupCreditTest : public PickupTest, public ::testing::WithParamInterface<CreditCase> {};

// The two doublings multiply: a stack of 4 with fortune and the upgrade credits 4 x 2 x 2 = 16,
// while 6 with the upgrade alone credits 12. The cue follows the quantity of the stack, not the
// credited amount.
TEST_P(PickupCreditTest, AStackCreditsItsQuantityDoubledByFortuneAndByTheUpgrade) {
    const CreditCase& c = GetParam();
    app().UserData()->SetDoesOwnDoubleVuzezEdirUpgrade(c.upgrade);
    if (c.fortune) Activate(AbilityType::FORTUNE);
    Pickup* pickup = Ahead(APickup(c.pickupID, c.quantity));
    const int32_t before = game().VuzezEdirFromPickups();
    pickup->Collect();
    EXPECT_EQ(game().VuzezEdirFromPickups(), before + c.credit);
    EXPECT_EQ(Played(c.cue), 1u);
    EXPECT_FALSE(pickup->CollisionModule()->IsCollidable());
    // The credit is immediate but the pickup stays in play for its animation: still live at 0.35
    // seconds, gone by 0.5. The total is read again at the end to show that the animation adds
    // nothing.
    stepSeconds(0.35);
    EXPECT_TRUE(IsLive(pickup));
    stepSeconds(0.15);
    EXPECT_FALSE(IsLive(pickup));
    EXPECT_EQ(game().VuzezEdirFromPickups(), before + c.credit);
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, PickupCreditTest,
    ::testing::Values(
        CreditCase{"One", "pickup_vuzez_edir_x1", 1, false, false, 1, "PickUpVuzezEdir.asset"},
        CreditCase{"TwoWithFortune", "pickup_vuzez_edir_x2", 2, true, false, 4, "PickUpVuzezEdirX2.asset"},
        CreditCase{"FourWithBoth", "pickup_vuzez_edir_x4", 4, true, true, 16, "PickUpVuzezEdirX4.asset"},
        CreditCase{"FourPlain", "pickup_vuzez_edir_x4", 4, false, false, 4, "PickUpVuzezEdirX4.asset"},
        CreditCase{"SixWithUpgrade", "pickup_vuzez_edir_x6", 6, false, true, 12, "PickUpVuzezEdirX6.asset"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupTest, HealthEnergyWeaponAndUnlockCreditTheirRewardAndPop) {
    session().SetTotalHitPoints(5);
    // Starts below the maximum of 5, so healing has room to show.
    session().SetCurrentHitPoints(2);
    Pickup* health = Ahead(APickup("pickup_health"));
    health->Collect();
    EXPECT_GT(session().CurrentHitPoints(), 2);

    const int64_t energy = app().UserData()->EnergyAmount();
    Ahead(APickup("pickup_energy"))->Collect();
    EXPECT_EQ(app().UserData()->EnergyAmount(), energy + 1);
    EXPECT_EQ(game().EnergyFromPickups(), 1);
    // Health and energy share this cue, hence two.
    EXPECT_EQ(Played("PickUpSpecial.asset"), 2u);

    Pickup* weapon = Ahead(APickup(FirstWeaponPickupID()));
    weapon->Collect();
    EXPECT_EQ(Played("PickUpWeapon.asset"), 1u);
    ASSERT_NE(session().EquippedWeaponSession(), nullptr);
    EXPECT_EQ(session().EquippedWeaponSession()->Definition()->ID,
              weapon->PickupSession()->Definition()->WeaponID);
    // Catches the pop near its peak, when the visual is larger than normal. By 0.27 seconds in all
    // the weapon must be gone, sooner than a collected stack.
    stepSeconds(0.07);
    EXPECT_GT(weapon->Visual->localScale().x, 1.2f);
    stepSeconds(0.2);
    EXPECT_FALSE(IsLive(weapon));
    EXPECT_FALSE(IsLive(health));
}

TEST_F(PickupTest, AWeaponUnlockGivesTheSkinAndPutsTheWeaponInHand) {
    // Unlike a plain weapon pickup, this one also grants ownership of the skin and records the
    // unlock in the run, and it plays the special cue instead of the weapon cue.
    Pickup* unlock = Ahead(APickup("pickup_unlock_pumpkin"));
    const std::string weaponID = unlock->PickupSession()->Definition()->WeaponID;
    unlock->Collect();
    EXPECT_TRUE(app().UserData()->IsWeaponSkinOwned(weaponID));
    EXPECT_EQ(game().CollectableUnlockedFromPickups, weaponID);
    ASSERT_NE(session().EquippedWeaponSession(), nullptr);
    EXPECT_EQ(session().EquippedWeaponSession()->Definition()->ID, weaponID);
    EXPECT_EQ(Played("PickUpSpecial.asset"), 1u);
}

// Both failures must come before any side effect: no credit, no cue, and the pickup can still
// collide. A quantity of 3 fails because it has no cue of its own.
TEST_F(PickupTest, BadTypesAndQuantitiesThrowThePartsTextsBeforeCrediting) {
    Pickup* three = Ahead(APickup("pickup_vuzez_edir_x2", 3));
    EXPECT_THROW(
        {
            try {
                three->Collect();
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Failed to find sound effect for vuzez edir pickup quantity: 3");
                // The inner catch checks the text and throws again; swallowing the exception would
                // leave the surrounding EXPECT_THROW with nothing to see.
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_EQ(game().VuzezEdirFromPickups(), 0);
    EXPECT_TRUE(three->CollisionModule()->IsCollidable());
    EXPECT_TRUE(cues.empty());

    // Copies the health definition before changing its type, so the one shared through the game
    // definition stays intact.
    auto odd = std::make_shared<PickupDefinition>(
        *game().Definition->GetPickupCollectableDefinitionByID("pickup_health"));
    odd->Type = static_cast<PickupType>(9);
    Pickup* unknown = Ahead(pools().GetPickup(std::make_shared<PickupSession>(odd)));
    EXPECT_THROW(
        {
            try {
                unknown->Collect();
            } catch (const std::logic_error& e) {
                // The text matters as much as the type here: std::invalid_argument derives from
                // std::logic_error, so the failure for a bad quantity would land in this catch as
                // well.
                EXPECT_STREQ(e.what(), "Unknown pickup type collided with character: 9");
                throw;
            }
        },
        std::logic_error);
    EXPECT_TRUE(cues.empty());
}

TEST_F(PickupTest, AStackHomesOnTheCharacterUnderTheMagnetAndLandsOnItWithoutNaN) {
    Activate(AbilityType::MAGNET);
    Pickup* coin = Ahead(APickup("pickup_vuzez_edir_x1"), setup().MagnetZRange + 6.0f);
    Pickup* weapon = Ahead(APickup(FirstWeaponPickupID()), setup().MagnetZRange + 6.0f);
    // Moves the weapon to a lane other than the character's, so it is not collected on the way and
    // can show that the magnet ignores weapons.
    weapon->SetVirtualPositionX(LaneOffset(Lane::LEFT) == character().VirtualPositionX()
                                    ? LaneOffset(Lane::RIGHT)
                                    : LaneOffset(Lane::LEFT));
    // Not yet in range: it bobs and waits.
    StepRun(1);
    EXPECT_TRUE(coin->IsWaitingForMagnetRange());
    EXPECT_FALSE(coin->IsMagnetizingToCharacter());
    EXPECT_TRUE(coin->IsBobbing());
    coin->CollisionModule()->SetIsCollidable(false);  // keep it in play past the touch

    ASSERT_TRUE(stepUntil(
        [&] {
            driver->AfterFrame();
            return coin->IsMagnetizingToCharacter();
        },
        240, "homing"));
    EXPECT_LT(std::fabs(coin->VirtualPositionZ() - character().VirtualPositionZ()), setup().MagnetZRange);
    // This value is a smoothing time that runs down to 0 while the pickup homes, so a smaller
    // number means a tighter pull.
    EXPECT_FLOAT_EQ(coin->MagnetizeStrength(), Pickup::START_MAGNETIZE_SMOOTHTIME);
    EXPECT_FALSE(coin->IsBobbing());
    EXPECT_FALSE(coin->IsWaitingForMagnetRange());

    // Homing outlasts the ability and the smoothing time running out; a stack still out of range
    // stops waiting.
    Pickup* far = Ahead(APickup("pickup_vuzez_edir_x1"), setup().MagnetZRange + 40.0f);
    EXPECT_TRUE(far->IsWaitingForMagnetRange());
    // Ending the magnet affects the two stacks differently: the one still out of range stops
    // waiting, while the one already homing carries on.
    game().EndActiveAbility();
    EXPECT_FALSE(far->IsWaitingForMagnetRange());
    EXPECT_FALSE(far->IsMagnetizingToCharacter());
    // Checks each frame, because the smoothing time reaches 0 along the way and a division by it
    // could turn the position into NaN.
    for (int frame = 0; frame < 30 && IsLive(coin); ++frame) {
        StepRun(1);
        ASSERT_TRUE(IsFinite(coin->Position->position()));
    }
    ASSERT_TRUE(IsLive(coin));
    EXPECT_FLOAT_EQ(coin->MagnetizeStrength(), 0.0f);
    // Homing aims half a unit above the character's position, not at the position itself.
    const platform::Vec3 target = character().Position->position() + platform::Vec3(0.0f, 0.5f, 0.0f);
    EXPECT_LT(platform::distance(coin->Position->position(), target), 0.05f);
    EXPECT_FALSE(weapon->IsMagnetizingToCharacter());
    EXPECT_FALSE(weapon->IsWaitingForMagnetRange());
}

TEST_F(PickupTest, FortuneTurnsOnlyStacksGoldAndThePoolTakesTheGoldBack) {
    // The material becomes available only some time after the run starts, so the test waits for
    // it. Otherwise the comparisons below could be made against null.
    ASSERT_TRUE(stepUntil([&] { return game().GoldVuzezEdirMaterial() != nullptr; }, 300, "gold loaded"))
        << ::testing::PrintToString(logs().lines(platform::log::Level::Error));
    Pickup* coin = Ahead(APickup("pickup_vuzez_edir_x1"));
    Pickup* health = Ahead(APickup("pickup_health"));
    const auto renderers = coin->sceneObject().getAllInChildren<platform::render::MeshRenderer>();
    ASSERT_FALSE(renderers.empty());
    ASSERT_EQ(renderers.front()->name(), Pickup::VUZEZ_EDIR_MESH_RENDERER_NAME);
    // Remembered before fortune starts, as the reference for both ways back: the end of the
    // ability and the return to the pool.
    const auto plain = renderers.front()->sharedMaterial();
    const auto healthMaterial =
        health->sceneObject().getInChildren<platform::render::MeshRenderer>()->sharedMaterial();

    Activate(AbilityType::FORTUNE);
    EXPECT_EQ(renderers.front()->sharedMaterial(), game().GoldVuzezEdirMaterial());
    EXPECT_EQ(health->sceneObject().getInChildren<platform::render::MeshRenderer>()->sharedMaterial(),
              healthMaterial);
    // A stack placed while fortune is on is gold from the start.
    Pickup* later = Ahead(APickup("pickup_vuzez_edir_x2"));
    EXPECT_TRUE(later->IsGold());

    game().EndActiveAbility();
    EXPECT_EQ(renderers.front()->sharedMaterial(), plain);
    EXPECT_FALSE(coin->IsGold());

    Activate(AbilityType::FORTUNE);
    ASSERT_TRUE(coin->IsGold());
    platform::render::MeshRenderer* renderer = renderers.front();
    // Culls the coin while it is still gold and fortune is still on, so only the return to the
    // pool can restore the plain material. Otherwise a reused stack could appear gold without the
    // ability.
    coin->Cull();
    StepRun(2);
    ASSERT_FALSE(IsLive(coin));
    EXPECT_EQ(renderer->sharedMaterial(), plain);
}

struct RollCase {
    const char* name;
    float virtualX;
    float offset;
    float angle;
};

class KnockAwayRollTest : public ::testing::TestWithParam<RollCase> {};

// In the middle lane an offset smaller than 3 is pushed out to 3 with its sign kept, and 0 counts
// as negative, giving -3. At virtual x 1.5 the roll gains 45, so 5 becomes 50; at -1.5 it loses
// 45, so -20 becomes -65.
TEST_P(KnockAwayRollTest, RollsNeverLieWithinTheSmallestAngle) {
    EXPECT_FLOAT_EQ(Pickup::KnockAwayRollAngle(GetParam().virtualX, GetParam().offset), GetParam().angle);
}

INSTANTIATE_TEST_SUITE_P(Rolls, KnockAwayRollTest,
                         ::testing::Values(RollCase{"MiddleSmallPositive", 0.0f, 1.0f, 3.0f},
                                           RollCase{"MiddleSmallNegative", 0.0f, -1.0f, -3.0f},
                                           RollCase{"MiddleZero", 0.0f, 0.0f, -3.0f},
                                           RollCase{"LeftLane", 1.5f, 5.0f, 50.0f},
                                           RollCase{"RightLane", -1.5f, -20.0f, -65.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Between the two limits the volume falls in a straight line: at 37.5 units it is (60 - 37.5) /
// (60 - 15) = 0.5. Outside them it is held at 1 and 0.
TEST(KnockAwayVolumeTest, FullUpToFifteenUnitsAndSilentFromSixty) {
    const std::pair<float, float> cases[] = {
        {0.0f, 1.0f}, {15.0f, 1.0f}, {37.5f, 0.5f}, {60.0f, 0.0f}, {90.0f, 0.0f}};
    for (const auto& [distance, volume] : cases)
        EXPECT_FLOAT_EQ(Pickup::KnockAwayVolume(distance), volume) << distance;
}

TEST_F(PickupTest, AKnockedAwayPickupFliesOffFasterThanItsKnockerAndCulls) {
    // With the magnet on, the coin starts out waiting for range, so the knock has a waiting state
    // to cancel.
    Activate(AbilityType::MAGNET);
    Pickup* coin = Ahead(APickup("pickup_vuzez_edir_x4", 4), 20.0f);
    Pickup* knocker = Ahead(APickup("pickup_health"), 18.0f);
    knocker->Session()->Speed = 4.0f;
    coin->KnockAway(knocker);
    EXPECT_TRUE(coin->HasBeenKnockedAway());
    EXPECT_FALSE(coin->CollisionModule()->IsCollidable());
    EXPECT_FALSE(coin->IsWaitingForMagnetRange());
    EXPECT_FALSE(coin->IsBobbing());
    // The new speed is the knocker's speed times a factor between two constants, so the test
    // checks a range instead of one value.
    EXPECT_GE(coin->Session()->Speed, 4.0f * Pickup::KNOCK_AWAY_MIN_SPEED_MULT);
    EXPECT_LE(coin->Session()->Speed, 4.0f * Pickup::KNOCK_AWAY_MAX_SPEED_MULT);

    const float startY = coin->Position->localPosition().y;
    // At 1.5 seconds the coin is still in flight and more than 10 units higher; after 3.1 seconds
    // in all it has culled itself, without crediting anything.
    stepSeconds(1.5);
    EXPECT_EQ(Played("PickUpKnockAway.asset"), 1u);
    EXPECT_GT(coin->Position->localPosition().y, startY + 10.0f);
    EXPECT_TRUE(IsLive(coin));
    stepSeconds(1.6);
    EXPECT_FALSE(IsLive(coin));
    EXPECT_EQ(game().VuzezEdirFromPickups(), 0);

    // Back from the pool it waits and collides again.
    Pickup* again = Ahead(APickup("pickup_vuzez_edir_x4", 4));
    ASSERT_EQ(again, coin);
    EXPECT_FALSE(again->HasBeenKnockedAway());
    EXPECT_TRUE(again->CollisionModule()->IsCollidable());
    // The flight left the coin high above the track, so reuse has to put it back at its resting
    // height, along with clearing the knocked-away state and the collision switch.
    EXPECT_FLOAT_EQ(again->Position->localPosition().y, setup().PickupHeight);
}

TEST_F(PickupTest, TheGameOverTurnsPickupsIntoSmallPoofs) {
    Pickup* coin = Ahead(APickup("pickup_vuzez_edir_x1"));
    // Counted beforehand because other effects may already be live; only the one added by the game
    // over is of interest.
    const size_t effects = world().GetActorsOfType(ActorType::EFFECT).size();
    game().Bindings()->Dispatch(GameSession::BINDING_GAME_OVER);
    const auto live = world().GetActorsOfType(ActorType::EFFECT);
    ASSERT_EQ(live.size(), effects + 1);
    // Relies on the world listing actors in the order they were added, so the last effect is the
    // new poof. The static cast is valid because the list was filtered by type.
    auto* poof = static_cast<Effect*>(live.back());
    EXPECT_EQ(poof->CurrentEffectID(), "effect_poof");
    EXPECT_FLOAT_EQ(poof->VirtualPositionZ(), coin->VirtualPositionZ());
    ASSERT_NE(dynamic_cast<PoofEffect*>(poof->EffectComponent()), nullptr);
    EXPECT_EQ(dynamic_cast<PoofEffect*>(poof->EffectComponent())->Size, PoofSize::SMALL);
    // Only flagged, since no step has run after the dispatch; the coin's position could still be
    // compared with the poof's above.
    EXPECT_TRUE(coin->HasBeenFlaggedForCulling());
}

}  // namespace
}  // namespace kvo::zeph::test
