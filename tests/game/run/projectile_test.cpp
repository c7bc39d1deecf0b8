/*
 * Puts the thrown weapon, the minion's shot and the ability bomb into a started run and checks how
 * they move, what they hit and how they end. The helpers Thrown, Shot and Dropped only take an
 * actor from its pool and place it; Live or AddActor must follow before frames and the game over
 * can reach it. Some tests drive an actor by stepping frames, while others call its hit or
 * explosion directly and read the result before the next frame. The bomb tests share one bomb and
 * a list of explosions, both set up before each test.
 */
#include <cmath>
#include <functional>
#include <memory>

#include "actors/boss.hpp"
#include "effects/poof_effect.hpp"
#include "platform/math/rotation.hpp"
#include "run/constants/physics_layer_constants.hpp"
#include "run/input/input_manager.hpp"
#include "run/modules/collision_detector.hpp"
#include "run/modules/collision_module.hpp"
#include "run/sessions/boss_session.hpp"
#include "tests/game/run/projectile_run_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- Thrown weapon ----

class WeaponTest : public ProjectileRunTest {};

// A throw position on the x axis and the lane it should count as. The values are multiples of a
// lane offset of 1.5, so 0.75 lies exactly between the middle lane and its neighbour.
struct LaneCase {
    const char* name;
    float virtualX;
    Lane lane;
};

class WeaponLaneTest : public WeaponTest, public ::testing::WithParamInterface<LaneCase> {};

// The lane is empty when the weapon enters the world and is filled in by its first frame, so code
// that runs before that frame must cope with no lane.
TEST_P(WeaponLaneTest, TheNearestLaneIsKnownFromTheFrameAfterTheThrow) {
    Weapon* weapon = Live(Thrown({GetParam().virtualX, 0.0f, character().VirtualPositionZ()}));
    EXPECT_FALSE(weapon->NearestLane().has_value());
    step();
    // A fatal check, because the next line dereferences the optional.
    ASSERT_TRUE(weapon->NearestLane().has_value());
    EXPECT_EQ(*weapon->NearestLane(), GetParam().lane);
}

// Dividing by the offset gives 0.75 / 1.5 = 0.5, which rounds to the even 0 and so MIDDLE;
// rounding halves away from zero would give 1 and LEFT. 2.25 / 1.5 = 1.5 rounds to 2 and still
// ends in LEFT, and -2.25 mirrors it in RIGHT. Positive x is the left side.
INSTANTIATE_TEST_SUITE_P(HalfRoundsToEven, WeaponLaneTest,
                         ::testing::Values(LaneCase{"HalfOfTheOffset", 0.75f, Lane::MIDDLE},
                                           LaneCase{"OneAndAHalfOffsets", 2.25f, Lane::LEFT},
                                           LaneCase{"MinusOneAndAHalfOffsets", -2.25f, Lane::RIGHT},
                                           LaneCase{"Centre", 0.0f, Lane::MIDDLE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponTest, FliesBackAtTheThrowSpeedTumblingAboutItsRightAxis) {
    Weapon* weapon = Live(Thrown({0.0f, 0.0f, character().VirtualPositionZ()}));
    const float z = weapon->VirtualPositionZ();
    // A copy taken before the frames run, so the later angle compares two separate moments.
    const platform::Quat before = weapon->Orientation->rotation();
    step(10);
    EXPECT_FLOAT_EQ(weapon->Session()->Speed, setup().WeaponThrowSpeed);
    // Backwards means towards smaller z, the side on which the helpers put minions behind the
    // character.
    EXPECT_LT(weapon->VirtualPositionZ(), z);
    EXPECT_GT(platform::angle(before, weapon->Orientation->rotation()), 1.0f);
    EXPECT_FALSE(weapon->HasBeenFlaggedForCulling());
}

TEST_F(WeaponTest, RisingGroundBreaksItFromTheSecondFrameWithAGroundHitOnTheGround) {
    // The ground goes up before the throw, so the weapon at height 0 is already 50 units under it
    // on its first frame. Only the missing lane delays the break to the second.
    RaiseGround(50.0f);
    Weapon* weapon = Live(Thrown({0.0f, 0.0f, character().VirtualPositionZ()}));
    step();
    EXPECT_FALSE(weapon->HasBeenFlaggedForCulling()) << "the lane is not known on the first frame";
    step();
    EXPECT_TRUE(weapon->HasBeenFlaggedForCulling());
    const auto hits = Effects(Weapon::GROUND_HIT_EFFECT_ID);
    ASSERT_EQ(hits.size(), 1u);
    // The effect takes the ground's height, not the weapon's own 0, and its zero speed keeps it
    // from inheriting the throw.
    EXPECT_FLOAT_EQ(hits[0]->VirtualPositionY(), 50.0f);
    EXPECT_FLOAT_EQ(hits[0]->Session()->Speed, 0.0f);
}

TEST_F(WeaponTest, AFirstHitEndsItsContactsSoOneThrowHitsOneTarget) {
    Weapon* weapon = Live(Thrown({0.0f, 0.0f, character().VirtualPositionZ()}));
    ASSERT_TRUE(weapon->CollisionModule()->IsCollidable());
    Minion* minion = Place(Minion::WALKER_ID, 3.0f);
    // Set explicitly so that the test does not depend on the walker's own hit points.
    minion->MinionSession()->SetCurrentHitPoints(10);
    // Called directly instead of waiting for a physics contact. No frame runs before the two
    // checks, so the weapon must drop its contacts inside this call and not at the later cull.
    minion->TakeHitFromCharacterWeapon(weapon);
    EXPECT_TRUE(weapon->HasBeenFlaggedForCulling());
    EXPECT_FALSE(weapon->CollisionModule()->IsCollidable()) << "a second minion in the same pass is not hit";
    // Gives the culled weapon frames to leave the world. The pool may hand the same object out
    // again, so its collisions must be switched back on for the next throw.
    StepRun(2);
    Weapon* again = Live(Thrown({0.0f, 0.0f, character().VirtualPositionZ()}));
    EXPECT_TRUE(again->CollisionModule()->IsCollidable()) << "the next throw collides again";
}

// ---- The three kinds: templates and game over ----

struct KindCase {
    const char* name;
    // Builds the actor at a given z without adding it to the world; the test does that. It takes
    // the base fixture because HazardKindTest is declared only after this struct.
    std::function<AbstractActor*(ProjectileRunTest&, float z)> make;
    PoofSize size;
};

// The using declarations make the protected helpers public, since the lambdas in the case table
// are not members of the fixture.
class HazardKindTest : public ProjectileRunTest, public ::testing::WithParamInterface<KindCase> {
public:
    using ProjectileRunTest::Dropped;
    using ProjectileRunTest::Shot;
    using ProjectileRunTest::Thrown;
};

TEST_P(HazardKindTest, VanishesInAPoofOfItsSizeMovingWithIt) {
    AbstractActor* actor = GetParam().make(*this, character().VirtualPositionZ() - 5.0f);
    world().AddActor(actor);
    // No frame follows before the checks, so the flagged actor can still be compared with its
    // poof.
    game().HandleGameOver();
    EXPECT_TRUE(actor->HasBeenFlaggedForCulling());
    const auto poofs = Effects("effect_poof");
    ASSERT_EQ(poofs.size(), 1u);
    EXPECT_EQ(poofs[0]->VirtualPosition(), actor->VirtualPosition());
    EXPECT_FLOAT_EQ(poofs[0]->Session()->Speed, actor->Session()->Speed);
    // The size belongs to the effect's component, so the cast must succeed before it can be read.
    auto* poof = dynamic_cast<PoofEffect*>(poofs[0]->EffectComponent());
    ASSERT_NE(poof, nullptr);
    EXPECT_EQ(poof->Size, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HazardKindTest,
    ::testing::Values(KindCase{"Weapon",
                               [](ProjectileRunTest& t, float z) -> AbstractActor* {
                                   // The downcast is valid because the tests that call make pass
                                   // themselves, and they derive from HazardKindTest.
                                   return static_cast<HazardKindTest&>(t).Thrown({0.0f, 0.0f, z});
                               },
                               PoofSize::SMALL},
                      KindCase{"Projectile",
                               [](ProjectileRunTest& t, float z) -> AbstractActor* {
                                   return static_cast<HazardKindTest&>(t).Shot(0.0f, 1.0f, z);
                               },
                               PoofSize::MEDIUM},
                      KindCase{"Bomb",
                               [](ProjectileRunTest& t, float z) -> AbstractActor* {
                                   return static_cast<HazardKindTest&>(t).Dropped({0.0f, 0.0f, z});
                               },
                               PoofSize::SMALL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(HazardKindTest, CollidesThroughItsVisualOnItsKindsLayer) {
    AbstractActor* actor = GetParam().make(*this, character().VirtualPositionZ() - 5.0f);
    world().AddActor(actor);
    ASSERT_NE(actor->CollisionModule(), nullptr);
    // Without this check an actor with no detectors would pass the loop below unnoticed.
    EXPECT_FALSE(actor->CollisionModule()->CollisionDetectors().empty());
    const int layer = PhysicsLayerConstants::LayerFor(actor->Type());
    for (const auto& detector : actor->CollisionModule()->CollisionDetectors())
        EXPECT_EQ(detector->object().layer(), layer);
    EXPECT_TRUE(PhysicsLayerConstants::KindsCollide(actor->Type(), ActorType::MINION));
}

// A plain test on the parameterised fixture: it runs once, outside the table, and must not call
// GetParam.
TEST_F(HazardKindTest, ABombCulledAtTheGameOverNeverExplodes) {
    Bomb* bomb = Live(Dropped({0.0f, 0.0f, character().VirtualPositionZ()}));
    game().HandleGameOver();
    EXPECT_FALSE(bomb->CollisionModule()->IsCollidable());
    // Half a second longer than the fuse, so a fuse that was still running would have gone off by
    // now.
    stepSeconds(setup().BombDuration + 0.5);
    EXPECT_TRUE(Effects(Bomb::EXPLOSION_EFFECT_ID).empty());
}

// ---- Ability bomb ----

class BombTest : public ProjectileRunTest {
protected:
    void SetUp() override {
        ProjectileRunTest::SetUp();
        // Records explosions as they enter the world, so one that has already finished still
        // counts. The base SetUp must run first, because it provides the world and the character.
        world().OnActorAdded.add([this](AbstractActor* actor) {
            auto* effect = dynamic_cast<Effect*>(actor);
            if (effect && effect->CurrentEffectID() == Bomb::EXPLOSION_EFFECT_ID)
                explosions.push_back(effect);
        });
        bomb = Live(Dropped({0.0f, 0.0f, character().VirtualPositionZ() - 3.0f}));
    }

    Bomb* bomb = nullptr;
    std::vector<Effect*> explosions;
};

TEST_F(BombTest, TheFuseRunsOnTheRunClockAndEndsInOneExplosion) {
    EXPECT_FLOAT_EQ(bomb->Duration(), setup().BombDuration);
    EXPECT_FLOAT_EQ(bomb->PulseInterval(), Bomb::PULSE_START_INTERVAL);
    stepSeconds(setup().BombDuration * 0.5);
    // The interval shrinks with the time left: half the fuse gives half the starting interval. The
    // tolerance covers frames that do not land exactly on the half.
    EXPECT_NEAR(bomb->PulseInterval(), Bomb::PULSE_START_INTERVAL * 0.5f, 0.01f) << "half-way, twice as fast";
    EXPECT_FALSE(bomb->HasExploded());
    ASSERT_TRUE(stepUntil([this] { return bomb->HasExploded(); }, 240, "fuse out"));
    // Exact equality: the last frame must not carry the life time past the duration.
    EXPECT_FLOAT_EQ(bomb->CurrentLifeTime(), setup().BombDuration);
    EXPECT_TRUE(bomb->HasBeenFlaggedForCulling());
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_FLOAT_EQ(explosions[0]->Session()->Speed, setup().InitialCharacterSpeed);
}

TEST_F(BombTest, WhilePausedTheFuseHoldsButTheBlinkGoesOn) {
    stepSeconds(0.5);
    InputManager::Instance()->DispatchGamePaused();
    const float life = bomb->CurrentLifeTime();
    const int32_t pulses = bomb->PulseCount();
    stepSeconds(2.0);
    EXPECT_FLOAT_EQ(bomb->CurrentLifeTime(), life);
    // The pulse count has to rise during the same two seconds in which the life time stays put, so
    // the two run on separate clocks.
    EXPECT_GE(bomb->PulseCount(), pulses + 3);
    InputManager::Instance()->DispatchGameResumed();
    stepSeconds(0.5);
    EXPECT_GT(bomb->CurrentLifeTime(), life);
}

TEST_F(BombTest, ExplodesOnceTheFirstUseStopsItsContactsAndItsFuse) {
    // The bomb lies 3 units behind the character, so the distance comes to 3 - 0.5 = 2.5.
    Minion* minion = Place("minion_goomba", character().VirtualPositionZ() - bomb->VirtualPositionZ() - 0.5f);
    bomb->Explode(minion);
    // Repeated with no frame between, so the bomb itself has to remember that it has exploded.
    bomb->Explode(minion);
    EXPECT_FALSE(bomb->CollisionModule()->IsCollidable());
    EXPECT_TRUE(bomb->HasExploded());
    const float life = bomb->CurrentLifeTime();
    // Still live until the next frame's cull pass: the fuse's next tick must do nothing.
    step();
    EXPECT_FLOAT_EQ(bomb->CurrentLifeTime(), life) << "the fuse does nothing more";
    stepSeconds(setup().BombDuration + 0.5);
    EXPECT_EQ(explosions.size(), 1u);
}

// Who takes the splash: the boss and two minions at distances from the bomb, and the actor the
// bomb touched (if any), which only takes the direct hit.
struct SplashCase {
    // There is no flag for the far minion because it is beyond the 2.5 radius in every row and
    // must stay unhurt.
    const char* name;
    float bossDistance;
    float nearMinionDistance;
    float farMinionDistance;
    enum Direct { NONE, NEAR_MINION, BOSS } direct;
    bool bossSplashed;
    bool nearSplashed;
};

class BombSplashTest : public BombTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(BombSplashTest, HitsEveryoneWithinItsRadiusButItsDirectTarget) {
    const SplashCase& c = GetParam();
    Minion* nearMinion = Place("minion_goomba", character().VirtualPositionZ() - bomb->VirtualPositionZ());
    Minion* farMinion = Place("minion_goomba", character().VirtualPositionZ() - bomb->VirtualPositionZ());
    Boss& boss = *registry().Boss;
    const platform::Vec3 at = bomb->transform().position();
    // The boss is moved along x and the minions along z, straight on their transforms. No frame
    // runs before the explosion, so nothing can move them from these distances.
    boss.transform().setPosition(at + platform::Vec3(c.bossDistance, 0.0f, 0.0f));
    nearMinion->transform().setPosition(at + platform::Vec3(0.0f, 0.0f, c.nearMinionDistance));
    farMinion->transform().setPosition(at + platform::Vec3(0.0f, 0.0f, c.farMinionDistance));
    const int32_t bossHP = boss.BossSession()->CurrentHitPoints();
    const int32_t nearHP = nearMinion->MinionSession()->CurrentHitPoints();
    const int32_t farHP = farMinion->MinionSession()->CurrentHitPoints();
    const int32_t splash = setup().BombSplashDamage;
    // Hit points stop at zero: 1 point under a splash of 2 would leave 0, not -1.
    auto after = [splash](int32_t hp, bool hit) { return hit ? std::max(0, hp - splash) : hp; };

    // Null stands for the fuse running out with nobody touched. A direct target is expected to
    // keep its hit points here, so Explode only leaves it out of the splash and does not deal the
    // direct hit.
    bomb->Explode(c.direct == SplashCase::NEAR_MINION ? static_cast<AbstractActor*>(nearMinion)
                  : c.direct == SplashCase::BOSS      ? static_cast<AbstractActor*>(&boss)
                                                      : nullptr);
    EXPECT_EQ(boss.BossSession()->CurrentHitPoints(), after(bossHP, c.bossSplashed));
    EXPECT_EQ(nearMinion->MinionSession()->CurrentHitPoints(), after(nearHP, c.nearSplashed));
    EXPECT_EQ(farMinion->MinionSession()->CurrentHitPoints(), farHP);
}

// The radius is inclusive: the boss is hit at 2.5 and missed at 2.6. The last two rows put the
// direct target well inside the radius, so only the exclusion can spare it.
INSTANTIATE_TEST_SUITE_P(Table, BombSplashTest,
                         ::testing::Values(SplashCase{"FuseBossExactlyAtTheRadius", 2.5f, 1.0f, 3.0f,
                                                      SplashCase::NONE, true, true},
                                           SplashCase{"FuseBossOutOfRange", 2.6f, 2.5f, 2.6f,
                                                      SplashCase::NONE, false, true},
                                           SplashCase{"TouchedMinionOnlyTakesItsDirectHit", 2.0f, 0.5f, 4.0f,
                                                      SplashCase::NEAR_MINION, true, false},
                                           SplashCase{"TouchedBossIsNotSplashed", 0.5f, 1.0f, 3.0f,
                                                      SplashCase::BOSS, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvo::zeph::test
