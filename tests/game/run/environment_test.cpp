/*
 * Checks the run's world by stepping a live run and observing how it is built, updated, culled,
 * paused, recentred and torn down. Fixture tests start a run, usually add probe actors or raise
 * events, step frames, then compare lists, logs, rule names and globals with fixed expectations.
 * Probes write their updates into one journal owned by the fixture, so the order inside a frame
 * becomes a plain list of strings. A run must be up before the world or registry is touched, and
 * contacts are routed only after a first frame has run. Tables feed the late-pass, mixed-pass and
 * contact suites.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/platform.hpp"
#include "app/audio_group.hpp"
#include "framework/audio/audio_manager.hpp"
#include "framework/content/content_group.hpp"
#include "framework/core/subscriber.hpp"
#include "platform/core/object.hpp"
#include "platform/math/math_util.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/shader.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/physics_layer_constants.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/environment/world_bend_manager.hpp"
#include "run/input/input_manager.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/camera_rig_session.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"
#include "run/track/environment_spline.hpp"
#include "tests/game/run/probe_actor.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {
namespace {

class EnvironmentTest : public RunTest {
protected:
    // Probes hold a pointer to this vector and append to it from their updates, so tests clear it
    // whenever earlier entries would blur the comparison.
    std::vector<std::string> journal;

    // The probe goes straight into the world, so its first update comes with the next stepped
    // frame. The default z of 120 puts it a little ahead of the character, which starts near 113.
    ProbeActor* Probe(const std::string& name, ActorType kind = ActorType::GAME_ACTOR, float z = 120.0f) {
        ProbeActor* probe = ProbeActor::Make(name, kind, z, &journal);
        world().AddActor(probe);
        return probe;
    }
    // Counting instead of searching lets a test tell an actor listed once from one listed twice.
    size_t CountOf(const std::vector<AbstractActor*>& list, const AbstractActor* actor) {
        return size_t(std::count(list.begin(), list.end(), actor));
    }
    float TimeModifier() { return GameTimer::Instance()->DeltaTimeModifier(); }
    // Audio groups are looked up by the enum's integer value, and the group's own local mute flag
    // is read.
    bool GroupMuted(AudioGroup group) {
        return velmo::audio::AudioManager::Instance()
            ->GetGroup(int32_t(group))
            .AudioTransform()
            .LocalIsMuted();
    }
};

TEST_F(EnvironmentTest, ConstructionBuildsRootsTrackAndActorsInOrder) {
    ASSERT_TRUE(StartRun());
    platform::Transform* root = Environment::Root();
    ASSERT_NE(root, nullptr);
    std::vector<std::string> names;
    for (platform::Transform* child : root->children()) names.push_back(child->object().name());
    // Only the first six children are compared, so these roots must come first and in this order,
    // while further children may follow them.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
              (std::vector<std::string>{"[Segment Root]", "[Pickup Root]", "[Obstacle Root]", "[Weapon Root]",
                                        "[Effect Root]", "[Pool Root]"}));
    EXPECT_EQ(registry().PoolRoot->position(), platform::Vec3(-10000.0f, -10000.0f, 10000.0f));
    EXPECT_FLOAT_EQ(registry().Spline->Length(), 190.0f);
    // 77 points leave 76 gaps, and 190 / 76 = 2.5 units per gap, the same distance one track
    // advance shifts the world by.
    EXPECT_EQ(registry().Spline->Points().size(), 77u);

    // The warm-up's segments, then the character, the camera rig, the boss rig and the boss.
    const std::vector<AbstractActor*>& actors = world().Actors();
    // The number of warm-up segments is not fixed, so the search skips past them to the first
    // actor of another type. The check below requires at least one segment to have been skipped.
    auto firstOther = std::find_if(actors.begin(), actors.end(),
                                   [](AbstractActor* a) { return a->Type() != ActorType::SEGMENT; });
    ASSERT_GT(firstOther - actors.begin(), 0);
    std::vector<ActorType> rest;
    // The walk stops after four types, so whatever was added behind the boss does not affect the
    // comparison.
    for (auto it = firstOther; it != actors.end() && rest.size() < 4; ++it) rest.push_back((*it)->Type());
    EXPECT_EQ(rest, (std::vector<ActorType>{ActorType::CHARACTER, ActorType::CAMERA_RIG,
                                            ActorType::BOSS_COLLISION_RIG, ActorType::BOSS}));

    const Character& character = *registry().Character;
    const Boss& boss = *registry().Boss;
    // Placed benched at 100000 above the track; the first frame's boss clock sends it in.
    EXPECT_TRUE(boss.VirtualPositionY() == 100000.0f || boss.BossSession()->State() != BossState::BENCHED);
    // This is a distance kept behind the character, not a position: with the character at 113 the
    // boss would stand at 113 - 110.5 = 2.5.
    EXPECT_FLOAT_EQ(boss.VirtualZDistanceToCharacter(), 110.5f);
    EXPECT_NEAR(character.VirtualPositionZ(), 113.0f, 2.5f);
    EXPECT_FLOAT_EQ(registry().BossCollisionRig->Session()->Speed, character.Session()->Speed);
    EXPECT_EQ(InputManager::Instance()->SubscriberCount(), 7u);

    // The kinds follow the character: the boss benched behind it, the rigs level with and ahead of
    // it once the camera's move from the intro framing to the boss-fight one is over.
    StepRun(150);
    // The character's z stays within one 2.5 step from 113 up to 115.5, because each track advance
    // takes back what it has run. The small slack below 113 absorbs float error.
    const float z = character.VirtualPositionZ();
    EXPECT_GE(z, 113.0f - 0.01f);
    EXPECT_LT(z, 115.5f);
    EXPECT_FLOAT_EQ(boss.VirtualPositionZ(), z - boss.VirtualZDistanceToCharacter());
    // The rig is compared with a tolerance, whereas the boss and the camera are checked as an
    // exact offset from the character's z.
    EXPECT_NEAR(registry().BossCollisionRig->VirtualPositionZ(), z, 0.2f);
    EXPECT_FLOAT_EQ(registry().CameraRig->VirtualPositionZ(),
                    z + registry().CameraRig->VirtualZFromTargetActor());
    // With the character at 113 this framing puts the camera rig at 120.
    EXPECT_FLOAT_EQ(registry().CameraRig->VirtualZFromTargetActor(), 7.0f);
}

// A cull announced twice in one stay queues the actor once; once removed, the world no longer
// listens to it.
TEST_F(EnvironmentTest, RepeatedCullAnnouncementQueuesTheActorOnce) {
    ASSERT_TRUE(StartRun());
    ProbeActor* b = Probe("B");
    b->OnShouldBeCulled.raise(b);
    b->OnShouldBeCulled.raise(b);
    EXPECT_EQ(CountOf(world().PendingCulledActors(), b), 1u);
    // Queued actors leave at the start of a frame, so one step is enough to empty the queue and
    // drop the probe from the live list.
    StepRun(1);
    EXPECT_EQ(CountOf(world().Actors(), b), 0u);
    EXPECT_TRUE(world().PendingCulledActors().empty());
    // The test still raises the event on the removed probe. A queue that stays empty shows that
    // the world dropped its subscription on removal.
    b->OnShouldBeCulled.raise(b);
    EXPECT_TRUE(world().PendingCulledActors().empty());
}

TEST_F(EnvironmentTest, FrameUpdatesSpawnedActorsInTheSamePassAndCullsAtTheStartOfTheNext) {
    ASSERT_TRUE(StartRun());
    ProbeActor* a = Probe("A");
    ProbeActor* b = Probe("B");
    ProbeActor* spawned = nullptr;
    // The captured pointer doubles as the guard: once C exists the callback returns early, so
    // later frames do not spawn another.
    a->OnUpdate = [&](ProbeActor& self) {
        if (spawned) return;
        spawned = ProbeActor::Make("C", ActorType::GAME_ACTOR, 120.0f, &journal);
        self.OnShouldAddActor.raise(spawned);
    };
    // B asks to be culled from inside its own update. It must still get its late update this frame
    // and stay listed until the next one, since removing it mid-pass would disturb the walk over
    // the list.
    b->CullOnNextUpdate = true;
    StepRun(1);
    // C is appended while the pass is running, yet it is updated after B and also takes part in
    // the late pass of the same frame.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"update A", "update B", "update C", "late A", "late B", "late C"}));
    EXPECT_EQ(CountOf(world().Actors(), b), 1u);
    EXPECT_EQ(CountOf(world().PendingCulledActors(), b), 1u);

    journal.clear();
    // B is already queued from the previous frame, so this second request must change nothing.
    b->Cull();
    StepRun(1);
    // B has no entry at all, which shows that removal happens before the update pass and not after
    // it.
    EXPECT_EQ(journal, (std::vector<std::string>{"update A", "update C", "late A", "late C"}));
    EXPECT_EQ(CountOf(world().Actors(), b), 0u);
}

// The late pass is skipped while no live actor updates late; every way in and out keeps count.
struct LatePassCase {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so a case reaches the run
    // solely through the test it is handed. The class is named here before its definition below.
    void (*play)(class LatePassTest& test);
    std::vector<std::string> expected;
};

// The table's lambdas are not members of the fixture, so they cannot use its protected helpers.
// The public wrappers and the using-declaration open just what they need.
class LatePassTest : public EnvironmentTest, public testing::WithParamInterface<LatePassCase> {
public:
    using EnvironmentTest::journal;
    ProbeActor* Late(const std::string& name) { return Probe(name); }
    // Builds a probe that journals its update but no late update, which is how a case gets an
    // actor that does not count towards the late pass.
    ProbeActor* OnTime(const std::string& name) {
        ProbeActor* probe = ProbeActor::Make<OnTimeProbeActor>(name, ActorType::GAME_ACTOR, 120.0f, &journal);
        world().AddActor(probe);
        return probe;
    }
    // The bar closes a frame in the journal, so a case can show in which frame an entry was
    // written.
    void Frame() {
        StepRun(1);
        journal.push_back("|");
    }
};

TEST_P(LatePassTest, LateUpdatesReachExactlyTheLiveLateActors) {
    ASSERT_TRUE(StartRun());
    // Starting the run steps frames too, so the journal is emptied to begin with the case's own
    // entries.
    journal.clear();
    GetParam().play(*this);
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environment, LatePassTest,
    testing::Values(LatePassCase{"OnTimeOnly",
                                 [](LatePassTest& t) {
                                     // With no late actor among the probes, the frame leaves a
                                     // single update and no late entry.
                                     t.OnTime("B");
                                     t.Frame();
                                 },
                                 {"update B", "|"}},
                    LatePassCase{"LastLateActorCulledThenAnotherAdded",
                                 [](LatePassTest& t) {
                                     // A is culled during frame one but still updates late in it.
                                     // Frame two has only B and no late entry. Adding C must then
                                     // bring the late pass back, so the count has to fall with A's
                                     // removal and rise again with C.
                                     t.Late("A")->CullOnNextUpdate = true;
                                     t.OnTime("B");
                                     t.Frame();
                                     t.Frame();
                                     t.Late("C");
                                     t.Frame();
                                 },
                                 {"update A", "update B", "late A", "|", "update B", "|", "update B",
                                  "update C", "late C", "|"}},
                    LatePassCase{"LateActorSpawnedByAnOnTimeOneInThePass",
                                 [](LatePassTest& t) {
                                     // When the frame begins, B needs no late update. C joins
                                     // during the update pass, so the decision to run the late
                                     // pass has to take account of actors added in that same pass.
                                     ProbeActor* spawner = t.OnTime("B");
                                     // The flag lives inside the stored callback, and the lambda
                                     // is mutable so that it can be set. B therefore spawns C on
                                     // its first update only.
                                     spawner->OnUpdate = [&t, spawned = false](ProbeActor& self) mutable {
                                         if (spawned) return;
                                         spawned = true;
                                         self.OnShouldAddActor.raise(ProbeActor::Make(
                                             "C", ActorType::GAME_ACTOR, 120.0f, &t.journal));
                                     };
                                     t.Frame();
                                 },
                                 {"update B", "update C", "late C", "|"}}),
    [](const testing::TestParamInfo<LatePassCase>& info) { return std::string(info.param.name); });

TEST_F(EnvironmentTest, DuplicateAddIsIgnoredWithAWarningAndTheActorUpdatesOnce) {
    ASSERT_TRUE(StartRun());
    ProbeActor* probe = Probe("Twice");
    // The second add must leave the first entry intact. A double entry would show up both in the
    // count and as repeated updates in the journal.
    world().AddActor(probe);
    EXPECT_TRUE(logs().contains("[Environment] - Actor 'Twice' is already live; it is not added again."));
    EXPECT_EQ(CountOf(world().Actors(), probe), 1u);
    StepRun(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"update Twice", "late Twice"}));
}

// A platform whose class overrides the update again; its type keeps it out of the platform pool.
class PlatformProbe : public Platform {
public:
    // Has to be set before the first update, because UpdateSelf writes through it without a check.
    std::vector<std::string>* Journal = nullptr;
    ActorType Type() const override { return ActorType::GAME_ACTOR; }
    // Journals first and then hands over to the base update. The entry proves that this override
    // ran even though the object is also a Platform, whose update may be reached without a virtual
    // call.
    void UpdateSelf(float deltaTime) override {
        Journal->push_back("update " + object().name());
        Platform::UpdateSelf(deltaTime);
    }
};

// The frame pass reaches some classes' update without the virtual call; whatever leaves the list,
// every live actor keeps running its own class's update, once per frame.
struct MixedPassCase {
    const char* name;
    const char* culled;  // after the first frame, or null
    // Lists only A, X and B. The plain platform P has no journal, so it is checked through its
    // position instead.
    std::vector<std::string> expected;
};

// Mixes probes, a plain platform and a platform subclass in one list, so classes updated in
// different ways sit side by side.
class MixedPassTest : public EnvironmentTest, public ::testing::WithParamInterface<MixedPassCase> {};

TEST_P(MixedPassTest, EveryLiveActorRunsItsOwnUpdateOncePerFrame) {
    constexpr float SPEED = 7.5f;
    constexpr float Z = 120.0f;
    ASSERT_TRUE(StartRun());
    journal.clear();
    auto onTime = [this](const char* name) {
        ProbeActor* probe = ProbeActor::Make<OnTimeProbeActor>(name, ActorType::GAME_ACTOR, Z, &journal);
        world().AddActor(probe);
        return probe;
    };
    // The order of adding is A, P, X, B. Culling A, X or B thus removes an entry before, just
    // after or well behind the plain platform and shifts those that follow it, which is where a
    // class could be mixed up with its neighbour's.
    ProbeActor* a = onTime("A");
    // A plain platform runs the base update alone: it advances as far as the probes beside it.
    Platform* moving = platform::createObject("P")->add<Platform>();
    // The session has to be in place before the speed is set on it further down. A camera rig
    // session serves here simply as a session with a speed.
    moving->InitFromPool(std::make_shared<CameraRigSession>());
    moving->SetVirtualPosition(0.0f, 0.0f, Z);
    world().AddActor(moving);
    PlatformProbe* x = platform::createObject("X")->add<PlatformProbe>();
    x->Journal = &journal;
    x->InitFromPool(std::make_shared<CameraRigSession>());
    x->SetVirtualPosition(0.0f, 0.0f, Z);
    world().AddActor(x);
    ProbeActor* b = onTime("B");
    // X is left out on purpose: it gets no test speed, so its position is not compared, only its
    // journal entries.
    for (AbstractActor* mover : std::vector<AbstractActor*>{a, moving, b}) mover->Session()->Speed = SPEED;

    // P is the reference the others are measured against, so it is not in this list itself.
    std::vector<AbstractActor*> movers = {a, b};
    // Positions are compared bit for bit, not within a tolerance: starting from the same z at the
    // same speed, the platform and the probes must go through the same arithmetic in the same
    // frames.
    auto frame = [&] {
        StepRun(1);
        journal.push_back("|");
        for (AbstractActor* mover : movers)
            EXPECT_TRUE(platform::sameBits(moving->VirtualPositionZ(), mover->VirtualPositionZ()))
                << mover->object().name() << " at frame " << journal.size();
    };
    frame();
    // Null stands for the case in which nobody leaves, so all three frames run with the full list.
    if (const char* culled = GetParam().culled) {
        for (AbstractActor* actor : std::vector<AbstractActor*>{a, x, b})
            if (actor->object().name() == culled) actor->Cull();
        // A culled probe stops advancing while P moves on, so it must leave the comparison before
        // the next frame. When X is culled nothing is erased here, as X is not a mover.
        std::erase_if(movers, [culled](AbstractActor* m) { return m->object().name() == culled; });
    }
    // It leaves at the start of the next frame.
    frame();
    frame();
    EXPECT_EQ(journal, GetParam().expected);
    // Equal positions would also hold if nothing moved, so this confirms that the platform really
    // advanced.
    EXPECT_GT(moving->VirtualPositionZ(), Z);
}

INSTANTIATE_TEST_SUITE_P(
    Environment, MixedPassTest,
    ::testing::Values(MixedPassCase{"NoneLeaves",
                                    nullptr,
                                    {"update A", "update X", "update B", "|", "update A", "update X",
                                     "update B", "|", "update A", "update X", "update B", "|"}},
                      MixedPassCase{"FirstLeaves",
                                    "A",
                                    {"update A", "update X", "update B", "|", "update X", "update B", "|",
                                     "update X", "update B", "|"}},
                      MixedPassCase{"OverridingSubclassLeaves",
                                    "X",
                                    {"update A", "update X", "update B", "|", "update A", "update B", "|",
                                     "update A", "update B", "|"}},
                      MixedPassCase{"LastLeaves",
                                    "B",
                                    {"update A", "update X", "update B", "|", "update A", "update X", "|",
                                     "update A", "update X", "|"}}),
    [](const ::testing::TestParamInfo<MixedPassCase>& info) { return std::string(info.param.name); });

TEST_F(EnvironmentTest, CullingTheCharacterIsAnErrorOfTheCaller) {
    ASSERT_TRUE(StartRun());
    // The request itself is accepted. The complaint appears in the log when the next frame handles
    // the removal, and it does not reach the caller as an exception.
    registry().Character->Cull();
    StepRun(1);
    EXPECT_TRUE(logs().contains("Object with Type CHARACTER should be removed, but no code path satisfies."));
}

struct ContactCase {
    const char* name;
    ActorType reporter;
    ActorType other;
    // Names of the dispatched rules in order, joined by a plus sign. An empty string means the
    // pair is ignored without any rule.
    std::string rules;
};

// Each case is one ordered pair of types, so the same two types may appear again with their roles
// swapped.
class ContactRoutingTest : public EnvironmentTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactRoutingTest, PairsGoToTheirRuleByType) {
    ASSERT_TRUE(StartRun());
    // Contacts are dropped until a first frame has run. Without this step the cases that expect a
    // rule would see an empty string.
    StepRun(1);
    std::string rules;
    // One contact may trigger several rules. For a bomb on a minion the text grows from empty to
    // MinionTakeHit and then to MinionTakeHit+Explode, so the order is checked as well.
    world().OnContactDispatched.add([&rules](const char* rule, AbstractActor*, AbstractActor*) {
        rules += rules.empty() ? rule : std::string("+") + rule;
    });
    ProbeActor* reporter = Probe("Reporter", GetParam().reporter);
    ProbeActor* other = Probe("Other", GetParam().other);
    // The contact is handed over directly, without the physics step, so only the routing by the
    // probes' types is under test.
    world().HandleCollisionDetected(reporter, other->Collider());
    EXPECT_EQ(rules, GetParam().rules);
}

// Direction matters: a minion reporting an obstacle leads to ObstacleMinionCollision, while an
// obstacle reporting a minion leads to nothing. A pair has to be listed under the side that
// reports it.
INSTANTIATE_TEST_SUITE_P(
    Table, ContactRoutingTest,
    ::testing::Values(
        ContactCase{"WeaponMinion", ActorType::WEAPON, ActorType::MINION, "MinionTakeHit"},
        ContactCase{"WeaponBoss", ActorType::WEAPON, ActorType::BOSS, "BossTakeHit"},
        ContactCase{"WeaponPickupIgnored", ActorType::WEAPON, ActorType::PICKUP, ""},
        ContactCase{"BombMinion", ActorType::BOMB, ActorType::MINION, "MinionTakeHit+Explode"},
        ContactCase{"BombBoss", ActorType::BOMB, ActorType::BOSS, "BossTakeHit+Explode"},
        ContactCase{"BombObstacle", ActorType::BOMB, ActorType::OBSTACLE, "Explode"},
        ContactCase{"RigMinion", ActorType::BOSS_COLLISION_RIG, ActorType::MINION, "MinionTakeHitFromBoss"},
        ContactCase{"RigCharacter", ActorType::BOSS_COLLISION_RIG, ActorType::CHARACTER,
                    "CharacterTakeHitFromBoss"},
        ContactCase{"PickupCharacter", ActorType::PICKUP, ActorType::CHARACTER, "CharacterPickup"},
        ContactCase{"PickupBoss", ActorType::PICKUP, ActorType::BOSS, "BossKnockAwayPickup"},
        ContactCase{"PickupMinion", ActorType::PICKUP, ActorType::MINION, "MinionKnockAwayPickup"},
        ContactCase{"PickupProjectile", ActorType::PICKUP, ActorType::PROJECTILE,
                    "ProjectileKnockAwayPickup"},
        ContactCase{"ObstacleCharacter", ActorType::OBSTACLE, ActorType::CHARACTER,
                    "CharacterCollisionWithObstacle"},
        ContactCase{"ObstacleMinionIgnored", ActorType::OBSTACLE, ActorType::MINION, ""},
        ContactCase{"DangerCharacter", ActorType::DANGER, ActorType::CHARACTER, "CharacterDangerCollision"},
        ContactCase{"MinionCharacter", ActorType::MINION, ActorType::CHARACTER, "CharacterMinionCollision"},
        ContactCase{"MinionBoss", ActorType::MINION, ActorType::BOSS, "BossMinionCollision"},
        ContactCase{"MinionObstacle", ActorType::MINION, ActorType::OBSTACLE, "ObstacleMinionCollision"},
        ContactCase{"MinionDanger", ActorType::MINION, ActorType::DANGER, "DangerMinionCollision"},
        ContactCase{"MinionMinion", ActorType::MINION, ActorType::MINION, "MinionMinionCollision"},
        ContactCase{"ProjectileMinion", ActorType::PROJECTILE, ActorType::MINION,
                    "ProjectileMinionCollision"},
        ContactCase{"ProjectileCharacter", ActorType::PROJECTILE, ActorType::CHARACTER,
                    "CharacterProjectileCollision"}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

// The character and the boss report no contacts of their own (no rule has them as the reporter),
// yet the contacts others report reach them through their bodies and layers.
TEST_F(EnvironmentTest, CharacterAndBossAreMetThroughTheirBodiesWithoutReportingThemselves) {
    ASSERT_TRUE(StartRun());
    std::vector<std::string> rules;
    world().OnContactDispatched.add(
        [&rules](const char* rule, AbstractActor*, AbstractActor*) { rules.emplace_back(rule); });
    // Runs long enough for ordinary play to bring something into contact with the character, since
    // no contact is injected here.
    StepRun(1200);
    // The casts give both pointers one common type, which the braced list needs.
    for (AbstractActor* actor : {static_cast<AbstractActor*>(registry().Character.get()),
                                 static_cast<AbstractActor*>(registry().Boss.get())}) {
        ASSERT_NE(actor, nullptr);
        SCOPED_TRACE(EnumMemberName(actor->Type()));
        // No collision module means that the actor does not report contacts. The body is still
        // required, so that others' contacts can be traced back to it.
        EXPECT_EQ(actor->CollisionModule(), nullptr);
        EXPECT_NE(actor->object().get<platform::physics::Body>(), nullptr);
        std::vector<platform::physics::Collider*> volumes;
        actor->object().getAllInChildren(volumes);
        // An empty list would let the layer loop below pass without checking anything.
        ASSERT_FALSE(volumes.empty());
        // Colliders may sit on child objects, so the layer is checked on the object that holds the
        // collider, not on the actor's own object.
        for (platform::physics::Collider* volume : volumes)
            EXPECT_EQ(volume->object().layer(), PhysicsLayerConstants::LayerFor(actor->Type()));
    }
    // A search for the prefix at position 0 accepts any rule whose name starts with Character, as
    // it does not matter which actor ran into it first.
    EXPECT_NE(std::find_if(rules.begin(), rules.end(),
                           [](const std::string& rule) { return rule.rfind("Character", 0) == 0; }),
              rules.end());
    // This is part of the text raised for a reporter without rules. Its absence shows that neither
    // actor was routed as a reporter during the run.
    EXPECT_FALSE(logs().contains("should handle collision"));
}

TEST_F(EnvironmentTest, ContactsThatCannotBeRoutedAreDroppedWithTheirTexts) {
    ASSERT_TRUE(StartRun());
    StepRun(1);
    int dispatched = 0;
    world().OnContactDispatched.add(
        [&dispatched](const char*, AbstractActor*, AbstractActor*) { ++dispatched; });
    // The boss collision rig has its own texts for a missing collider and for a collider without a
    // body, so it is used for the first two drops.
    ProbeActor* rig = Probe("Rig", ActorType::BOSS_COLLISION_RIG);
    world().HandleCollisionDetected(rig, nullptr);
    EXPECT_TRUE(logs().contains("Target Collider is null"));

    // The object gets a collider but no body, so there is nothing that leads from the collider to
    // an actor.
    platform::Object* loose = platform::createObject("Loose");
    auto* looseCollider = loose->add<platform::physics::BoxCollider>();
    world().HandleCollisionDetected(rig, looseCollider);
    EXPECT_TRUE(logs().contains("Target Collider AttachedRigidBody is null"));

    ProbeActor* pickup = Probe("Pickup", ActorType::PICKUP);
    // The same loose collider now fails with a different text, because a pickup needs the other
    // actor resolved and the message names the collider's object.
    world().HandleCollisionDetected(pickup, looseCollider);
    EXPECT_TRUE(logs().contains("[Environment] Could not resolve an actor from collider 'Loose'."));
    EXPECT_EQ(dispatched, 0);

    // A reporter type without rules is treated as a programming error and throws, unlike the drops
    // above. The collider passed is a valid one, so the segment's type is the sole cause.
    ProbeActor* segment = Probe("Segment", ActorType::SEGMENT);
    try {
        world().HandleCollisionDetected(segment, pickup->Collider());
        // Reached only if the call returns normally, which would otherwise let the test pass
        // without the expected exception.
        ADD_FAILURE() << "a segment has no contact rules";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "Object with Type SEGMENT should handle collision, but no code path satisfies.");
    }
}

TEST_F(EnvironmentTest, ContactsAreIgnoredUntilTheFirstFrameHasRun) {
    // The driver is started by hand because this test has to stop between the building of the
    // world and its first frame, a moment StartRun would step past.
    driver = std::make_unique<RunDriver>(EpisodeType::CITY, EpisodeStageType::STAGE_1);
    ASSERT_TRUE(driver->Begin(1));
    ASSERT_TRUE(stepUntil([] { return Environment::Instance() != nullptr; }, 600, "world built"));
    EXPECT_FALSE(world().ShouldCheckCollisions());
    int dispatched = 0;
    world().OnContactDispatched.add(
        [&dispatched](const char*, AbstractActor*, AbstractActor*) { ++dispatched; });
    ProbeActor* pickup = Probe("Pickup", ActorType::PICKUP);
    ProbeActor* character = Probe("Runner", ActorType::CHARACTER);
    // The same pair is reported before and after the first frame, so the changed count can come
    // only from the collision gate and not from the actors.
    world().HandleCollisionDetected(pickup, character->Collider());
    EXPECT_EQ(dispatched, 0);
    ASSERT_TRUE(stepUntil([this] { return world().ShouldCheckCollisions(); }, 600, "first frame"));
    world().HandleCollisionDetected(pickup, character->Collider());
    EXPECT_EQ(dispatched, 1);
}

TEST_F(EnvironmentTest, TrackAdvanceRecentresTheWorldInOrder) {
    ASSERT_TRUE(StartRun());
    EnvironmentSpline& spline = *registry().Spline;
    // A copy is taken because the advance may change the live list, and the heights and positions
    // recorded beside it are matched by index.
    const std::vector<AbstractActor*> before = world().Actors();
    std::vector<float> z;
    for (AbstractActor* actor : before) z.push_back(actor->VirtualPositionZ());
    platform::Vec3 offsetSeen{0.0f};
    float firstZWhenRaised = 0.0f;
    // Read before the advance, because the second point is expected to become the first one.
    const float secondHeight = spline.Points()[1].y;
    // The handler reads the spline at the moment the event is raised, which is how the test sees
    // whether listeners are called before or after the points move.
    Environment::OnEnvironmentRecentered.add([&](const EnvironmentResetData& data) {
        offsetSeen = data.Offset;
        firstZWhenRaised = spline.FirstPoint().z;
        EXPECT_FLOAT_EQ(data.OffsetVirtualZ, -2.5f);
    });
    registry().Character->OnTriggerNextSegment.raise();

    // Zero would mean either that the event was not raised or that the spline had already been
    // moved to the origin.
    EXPECT_NE(firstZWhenRaised, 0.0f) << "raised before the spline moves";
    EXPECT_FLOAT_EQ(offsetSeen.y, 0.0f);
    EXPECT_FLOAT_EQ(spline.FirstPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(spline.FirstPoint().z, 0.0f);
    // The offset has no vertical part, so the new first point sits at x and z zero but keeps the
    // height it had as the second point.
    EXPECT_FLOAT_EQ(spline.FirstPoint().y, secondHeight);
    // Actors shift by the same 2.5 as the track, for example from 115 to 112.5, so their distances
    // from one another are unchanged.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_FLOAT_EQ(before[i]->VirtualPositionZ(), z[i] - 2.5f) << "actor " << i;
}

TEST_F(EnvironmentTest, SimulationStartsPausedAndTheFirstResumeSetsItGoing) {
    driver = std::make_unique<RunDriver>(EpisodeType::CITY, EpisodeStageType::STAGE_1);
    ASSERT_TRUE(driver->Begin(1));
    ASSERT_TRUE(stepUntil([] { return Environment::Instance() != nullptr; }, 600, "world built"));
    // There are three stages to tell apart: built but neither started nor paused, started and
    // paused, then resumed. Checking only the pause flag would confuse the first with the last.
    EXPECT_FALSE(world().IsSimulationStarted());
    EXPECT_FALSE(world().IsPaused()) << "built, not yet started";
    ASSERT_TRUE(stepUntil([this] { return world().IsSimulationStarted(); }, 600, "started"));
    EXPECT_TRUE(world().IsPaused()) << "started paused behind the intro";
    ASSERT_TRUE(stepUntil([this] { return !world().IsPaused(); }, 600, "resumed"));

    // Calling it on a running simulation pauses it again, which sets up the resume below without
    // waiting for another intro.
    world().StartSimulation();
    EXPECT_TRUE(world().IsPaused());
    EXPECT_FLOAT_EQ(TimeModifier(), 0.0f);
    EXPECT_TRUE(GroupMuted(AudioGroup::SFX));
    InputManager::Instance()->DispatchGameResumed();
    EXPECT_FALSE(world().IsPaused());
    EXPECT_FLOAT_EQ(TimeModifier(), 1.0f);
}

TEST_F(EnvironmentTest, PausesDropIntentsAndOneResumeEndsThemAll) {
    ASSERT_TRUE(StartRun());
    std::vector<std::string> rules;
    // Records rules from the director rather than from contacts, so the list shows which input
    // intents got through.
    world().Director()->OnRuleDispatched.add(
        [&rules](const char* rule, AbstractActor*, AbstractActor*) { rules.push_back(rule); });
    std::shared_ptr<InputManager> hub = InputManager::Instance();
    hub->DispatchCharacterJump();
    EXPECT_EQ(rules, std::vector<std::string>{"CharacterJump"});

    hub->DispatchGamePaused();
    // A second pause from another source arrives while the first still holds.
    velmo::Subscriber::Instance().Issue(Environment::QUIT_DIALOG_SHOWING);
    EXPECT_TRUE(world().IsPaused());
    EXPECT_FLOAT_EQ(TimeModifier(), 0.0f);
    EXPECT_TRUE(GroupMuted(AudioGroup::SFX));
    EXPECT_TRUE(GroupMuted(AudioGroup::Boss));
    hub->DispatchCharacterStomp();
    hub->DispatchCharacterChangeLaneLeft();
    hub->DispatchCharacterFireWeapon();
    // The jump made before the pause is still the only entry, so the stomp, the lane change and
    // the shot were dropped.
    EXPECT_EQ(rules.size(), 1u);

    // Pauses are not counted: hiding the dialog also ends the pause that came from the input hub,
    // and time and sound return at once.
    velmo::Subscriber::Instance().Issue(Environment::QUIT_DIALOG_HIDING);
    EXPECT_FALSE(world().IsPaused());
    EXPECT_FLOAT_EQ(TimeModifier(), 1.0f);
    EXPECT_FALSE(GroupMuted(AudioGroup::SFX));
    hub->DispatchCharacterChangeLaneRight();
    EXPECT_EQ(rules.back(), "CharacterChangeLaneRight");
}

TEST(EnvironmentBossVolume, FallsFromOneToTheMinimumOverSixtyUnits) {
    EXPECT_FLOAT_EQ(Environment::BossVolumeForDistance(0.0f), 1.0f);
    // Halfway along, a straight line from 1 to 0.1 would give 0.55. The expected 0.418 lies below
    // it, so the volume falls faster at the start than near the end.
    EXPECT_NEAR(Environment::BossVolumeForDistance(30.0f), 0.418f, 0.001f);
    EXPECT_FLOAT_EQ(Environment::BossVolumeForDistance(60.0f), 0.1f);
    // Beyond 60 units the minimum holds. 100000 matches the height at which the boss is benched.
    EXPECT_FLOAT_EQ(Environment::BossVolumeForDistance(100000.0f), 0.1f);
}

TEST_F(EnvironmentTest, BenchedBossIsHeardAtTheMinimumAndBendTogglesBothValues) {
    ASSERT_TRUE(StartRun());
    StepRun(1);
    // A benched boss is far beyond the 60 units over which the volume falls, so the minimum of 0.1
    // applies.
    EXPECT_FLOAT_EQ(world().BossVolume(), 0.1f);
    EXPECT_FLOAT_EQ(platform::render::Shader::getGlobalFloat("_BendStrength"), 0.66f) << "on with the HUD";
    // Bending is read back from global shader values. Switching it off must clear both strength
    // and offset, since either one left over could still be used by a shader.
    WorldBendManager::ToggleBend(false);
    EXPECT_FLOAT_EQ(platform::render::Shader::getGlobalFloat("_BendStrength"), 0.0f);
    EXPECT_FLOAT_EQ(platform::render::Shader::getGlobalFloat("_BendOffset"), 0.0f);
    WorldBendManager::ToggleBend(true);
    EXPECT_FLOAT_EQ(platform::render::Shader::getGlobalFloat("_BendOffset"), 10.0f);
}

TEST_F(EnvironmentTest, LeavingTheRunReleasesEveryLiveObjectAndRunSingleton) {
    // Clears the two content groups that hold the run and its interface, then steps frames so that
    // releases spread over later frames can finish before anything is counted.
    auto leave = [this] {
        for (const char* group : {"GAME VIEW", "Gui VIEW"}) app().GetContentGroup(group)->Clear();
        StepRun(30);
    };
    // The first runs bring the libraries, the loader and the menu's screens in; they stay.
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        ASSERT_TRUE(StartRun());
        StepRun(60);
        leave();
    }
    // Package handles of libraries only brought to the disk come and go with the asset cache.
    auto liveObjects = [this] {
        platform::Object* handles = find("[Package Handles]");
        return LiveObjects() - (handles ? size_t(handles->transform().childCount()) : 0);
    };
    // Taken after the warm-up runs, because objects they load for good would otherwise look like
    // leaks of the run under test.
    const size_t before = liveObjects();

    ASSERT_TRUE(StartRun());
    // Adds an actor the run did not create itself, so the teardown has to release that one too.
    Probe("Live");
    StepRun(120);
    // Confirms that the run raised the count, without which the equality at the end would prove
    // nothing.
    ASSERT_GT(liveObjects(), before);
    leave();
    // The singletons are checked apart from the object count, which covers platform objects and
    // would not show a manager that is still held.
    EXPECT_EQ(Environment::Instance(), nullptr);
    EXPECT_EQ(GameTimer::Instance(), nullptr);
    EXPECT_EQ(GameDataManager::Instance(), nullptr);
    EXPECT_EQ(GameAssetManager::Instance(), nullptr);
    EXPECT_FALSE(InputManager::HasInstance());
    EXPECT_EQ(liveObjects(), before);
}

}  // namespace
}  // namespace kvo::zeph::test
