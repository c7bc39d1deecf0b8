/*
 * Exercises the modules carried by pooled actors: characters and pickups come from the pools and
 * are driven by hand. A test takes an actor, changes a module or the ground beneath it, calls
 * UpdateSelf with a chosen delta and then steps the engine so that calls queued by the update can
 * run. The landing tests depend on that split, because a landing is only pending after UpdateSelf
 * and is reported in a later step. Other tests return an actor and take it again to see what reuse
 * rebuilds, or raise detector events and read renderer tints directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "actors/character.hpp"
#include "actors/pickup.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller_builder.hpp"
#include "platform/core/object.hpp"
#include "platform/render/renderer.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/bend_geometry_module.hpp"
#include "run/modules/collision_detector.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/modules/color_add_property.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/modules/i_ground_height_source.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/pickup_session.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "tests/game/actors/actor_world_test.hpp"

namespace kvo::zeph::test {
namespace {

constexpr float DT = 1.0f / 60.0f;

// Gives the same height for any position and lane, so a test moves the ground under an actor by
// writing Height between two updates.
class Ground : public IGroundHeightSource {
public:
    float Height = 0.0f;
    float GetGroundHeightAtVirtualZ(float, Lane) const override { return Height; }
};

class ActorModulesTest : public ActorWorldTest {
protected:
    // A fixture member because the registry is handed its address: it has to outlive TearDown,
    // which still disposes the registry.
    Ground ground;

    void SetUp() override {
        // The base has to run first, since it creates the registry that receives the ground below.
        ActorWorldTest::SetUp();
        setFrameDelta(DT);
        registry->GroundHeightSource = &ground;
    }

    Character* TakeCharacter() {
        Character* character =
            pools().GetCharacter(std::make_shared<CharacterSession>(content->CharacterDefinitions.front()));
        // Puts the actor on the ground at height 0, so tests that need a fall set the height or
        // the velocity afterwards.
        character->SetVirtualPosition(0.0f, 0.0f, 113.0f);
        return character;
    }
    Pickup* TakePickup() {
        return pools().GetPickup(
            std::make_shared<PickupSession>(content->PickupCollectableDefinitions.front()));
    }
    // One run frame: the actor's update, then the engine frame in which the pending calls tick.
    void Frame(AbstractActor& actor, float dt = DT) {
        // Only the actor sees dt. With 0 its own motion stands still, while step() still runs an
        // engine frame and ticks the pending calls.
        actor.UpdateSelf(dt);
        step();
    }
};

TEST_F(ActorModulesTest, ModulesAreFoundInTheFixedOrderAndFoundAgainOnReuse) {
    Character* character = TakeCharacter();
    // The character reports no contacts itself: it carries no collision module.
    const std::vector<const std::type_info*> expected = {&typeid(AnimationModule), &typeid(ColorAddModule),
                                                         &typeid(GravityModule), &typeid(LaneModule)};
    // Dereferencing the base pointer makes typeid give the concrete module type, so this compares
    // kinds and order, not instances. It reads the list anew at each call, which lets the same
    // lambda serve before and after reuse.
    auto order = [&] {
        std::vector<const std::type_info*> types;
        for (AbstractModule* module : character->Modules()) types.push_back(&typeid(*module));
        return types;
    };
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(character->BendGeometryModule(), nullptr);
    EXPECT_EQ(character->CollisionModule(), nullptr);
    for (AbstractModule* module : character->Modules()) EXPECT_EQ(module->Actor(), character);

    // Moved off the middle lane before the return, so that finding MIDDLE after the next take
    // proves a reset and not merely an untouched value.
    character->LaneModule()->SetCurrentLane(Lane::LEFT);
    pools().ReturnCharacter(character);
    Character* again = TakeCharacter();
    // The pool has to hand back the same object, or the checks below would pass on a fresh actor
    // and say nothing about reuse.
    ASSERT_EQ(again, character);
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(again->LaneModule()->CurrentLane(), Lane::MIDDLE);
}

// Each slot takes the first live module of its kind: a module added to the actor is found on its
// next use, and a destroyed one leaves its slot to a later module of the same kind.
TEST_F(ActorModulesTest, SlotsTakeTheFirstLiveModuleOfEachKindOnReuse) {
    Character* character = TakeCharacter();
    platform::Object& object = character->sceneObject();
    LaneModule* firstLane = character->LaneModule();
    ASSERT_NE(firstLane, nullptr);
    // Added after all the other modules, yet expected at the head of the list below: the order
    // follows the kind of module, not the time it was added.
    auto* bend = object.add<BendGeometryModule>();
    // Two lane modules exist for a moment. Destroying the first leaves this one as the only live
    // candidate for the slot.
    auto* secondLane = object.add<LaneModule>();
    platform::destroy(firstLane);
    // The slots are looked up again when the actor is reused, so the added and destroyed modules
    // are checked only after a return and a new take.
    pools().ReturnCharacter(character);
    ASSERT_EQ(TakeCharacter(), character);

    EXPECT_EQ(character->BendGeometryModule(), bend);
    EXPECT_EQ(character->LaneModule(), secondLane);
    const std::vector<AbstractModule*> expected = {bend, character->AnimationModule(),
                                                   character->ColorAddModule(), character->GravityModule(),
                                                   secondLane};
    EXPECT_EQ(character->Modules(), expected);
    for (AbstractModule* module : expected) EXPECT_EQ(module->Actor(), character);
}

// The per-frame module list follows the modules across pool reuse: gravity moves the actor once
// a frame, never twice (kept from the last use) or not at all (lost on reuse).
TEST_F(ActorModulesTest, GravityMovesAReusedActorOnceAFrame) {
    // The first pass uses the actor as first taken, the next two after a return, so a fault that
    // builds up with each reuse has room to show.
    for (int uses = 1; uses <= 3; ++uses) {
        SCOPED_TRACE(uses);
        Character* character = TakeCharacter();
        character->SetVirtualPositionY(2.0f);
        character->GravityModule()->SetVelocityY(-1.0f);
        character->UpdateSelf(DT);
        // One move at -1 for 1/60 s takes 2.0 to about 1.983. Gravity listed twice would give
        // about 1.967, and gravity missing would leave 2.0. The expected value has no acceleration
        // term, so the frame moves by the velocity it started with.
        EXPECT_FLOAT_EQ(character->VirtualPositionY(), 2.0f - DT);
        pools().ReturnCharacter(character);
    }
}

TEST_F(ActorModulesTest, ReinitialisedCollisionModuleReportsEachContactOnce) {
    Pickup* pickup = TakePickup();
    pools().ReturnPickup(pickup);
    ASSERT_EQ(TakePickup(), pickup);
    CollisionModule& collision = *pickup->CollisionModule();
    // Still one detector after the second initialisation: the list is rebuilt on reuse, not
    // appended to.
    ASSERT_EQ(collision.CollisionDetectors().size(), 1u);
    int contacts = 0;
    // The module passes on its own actor with the contact, so a listener need not know which
    // detector was hit.
    collision.OnCollisionDetected.add([&](AbstractActor* actor, platform::physics::Collider*) {
        EXPECT_EQ(actor, pickup);
        ++contacts;
    });
    // Raised by hand with a null collider, which needs no physics step. A subscription left over
    // from the first use would count this contact twice.
    collision.CollisionDetectors().front()->OnCollisionDetected.raise(nullptr);
    EXPECT_EQ(contacts, 1);
    // The detector still raises its event, but the module no longer forwards it, so the count
    // stays at 1.
    collision.SetIsCollidable(false);
    collision.CollisionDetectors().front()->OnCollisionDetected.raise(nullptr);
    EXPECT_EQ(contacts, 1);
}

// The module keeps its search list between refreshes: each refresh reports through exactly the
// enabled detectors the hierarchy holds at that time.
struct DetectorChange {
    // Also becomes the suffix of the test's name, so it has to be unique and hold only characters
    // that GoogleTest accepts there.
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture: all they can work on
    // is the pickup's root object and the three extra detectors.
    void (*change)(platform::Object& root, std::vector<CollisionDetector*>& added);
};

class DetectorRefreshTest : public ActorModulesTest, public testing::WithParamInterface<DetectorChange> {};

TEST_P(DetectorRefreshTest, RefreshReportsThroughTheCurrentDetectorsOnly) {
    Pickup* pickup = TakePickup();
    CollisionModule& collision = *pickup->CollisionModule();
    std::vector<CollisionDetector*> added;
    // Each extra detector sits on a child object of its own, so a case can disable one component
    // or switch off one whole holder without touching the others.
    for (int i = 0; i < 3; ++i) {
        platform::Object* holder = platform::createObject("Extra Detector", &pickup->transform());
        added.push_back(holder->add<CollisionDetector>());
    }
    collision.RefreshCollisionDetector();
    // A copy, so the second refresh cannot change it. The events are raised from this list further
    // down, including those of detectors that have dropped out.
    const std::vector<platform::Ref<CollisionDetector>> before = collision.CollisionDetectors();
    GetParam().change(pickup->sceneObject(), added);
    collision.RefreshCollisionDetector();

    std::vector<CollisionDetector*> expected;
    // The expectation is read from the hierarchy after the change. The vectors are compared
    // element by element, so the module has to keep the order of this search as well as its
    // contents.
    for (CollisionDetector* detector : pickup->sceneObject().getAllInChildren<CollisionDetector>())
        if (detector->enabled()) expected.push_back(detector);
    std::vector<CollisionDetector*> got;
    for (const platform::Ref<CollisionDetector>& detector : collision.CollisionDetectors())
        got.push_back(detector.get());
    EXPECT_EQ(got, expected);

    int contacts = 0;
    collision.OnCollisionDetected.add([&](AbstractActor*, platform::physics::Collider*) { ++contacts; });
    // Detectors that left the list are raised too, and they must no longer reach the module. Those
    // that stayed must reach it once each, even though the module has now been refreshed twice.
    for (const platform::Ref<CollisionDetector>& detector : before)
        if (detector) detector->OnCollisionDetected.raise(nullptr);
    int stillListed = 0;
    for (const platform::Ref<CollisionDetector>& detector : before)
        if (detector && std::find(got.begin(), got.end(), detector.get()) != got.end()) ++stillListed;
    // With the pickup's own detector and three extras, the unchanged case gives 4 contacts, where
    // subscribing again at each refresh would give more. Disabling one extra gives 3.
    EXPECT_EQ(contacts, stillListed);
}

// Each row runs the test above once on a newly taken pickup. The last argument names the instance
// after the row, so a failure shows which change caused it.
INSTANTIATE_TEST_SUITE_P(
    CollisionModule, DetectorRefreshTest,
    testing::Values(DetectorChange{"Unchanged", [](platform::Object&, std::vector<CollisionDetector*>&) {}},
                    DetectorChange{"OneDisabled",
                                   [](platform::Object&, std::vector<CollisionDetector*>& added) {
                                       added[1]->setEnabled(false);
                                   }},
                    DetectorChange{"OneHolderSwitchedOff",
                                   [](platform::Object&, std::vector<CollisionDetector*>& added) {
                                       added[0]->object().setActive(false);
                                   }},
                    DetectorChange{
                        "MoreAdded",
                        [](platform::Object& root, std::vector<CollisionDetector*>&) {
                            // These make the list longer but are not in the copy taken before the
                            // change, so their events are not raised and the expected contacts
                            // stay at those of the earlier detectors.
                            for (int i = 0; i < 4; ++i)
                                platform::createObject("More", &root.transform())->add<CollisionDetector>();
                        }}),
    [](const testing::TestParamInfo<DetectorChange>& info) { return std::string(info.param.name); });

TEST_F(ActorModulesTest, FallLandsWithSoftGroundingNearTheGroundAndOneGroundingAFrameLater) {
    Character* character = TakeCharacter();
    GravityModule& gravity = *character->GravityModule();
    // The fall starts from rest, so without a downward acceleration the loop below would never
    // reach the ground.
    ASSERT_LT(gravity.AccelerationY(), 0.0f);
    int grounded = 0;
    int soft = 0;
    gravity.OnGrounded.add([&] { ++grounded; });
    gravity.OnSoftGrounded.add([&] { ++soft; });
    character->SetVirtualPositionY(2.0f);

    int frames = 0;
    // The limit of 600 frames, ten seconds at DT, ends the loop if no landing comes; the assertion
    // after it then fails the test.
    while (!gravity.HasPendingGrounding() && frames++ < 600) {
        const float before = character->VirtualPositionY();
        character->UpdateSelf(DT);
        EXPECT_TRUE(gravity.IsFallingDown());
        // The soft flag has to agree with the height in the same update, on both sides of the
        // threshold, not one frame late.
        EXPECT_EQ(gravity.IsSoftGrounded(),
                  character->VirtualPositionY() <= GravityModule::SOFT_GROUNDED_THRESHOLD)
            << "from " << before;
        // The step is left out on the landing frame. It would run the pending grounding, and the
        // checks below need to see the state before that.
        if (!gravity.HasPendingGrounding()) step();
    }
    ASSERT_TRUE(gravity.HasPendingGrounding());
    // An exact comparison: the landing sets the actor to the ground height instead of leaving it a
    // fraction below.
    EXPECT_EQ(character->VirtualPositionY(), 0.0f);
    EXPECT_GE(soft, 1);
    EXPECT_EQ(grounded, 0);
    // This engine frame runs the queued grounding, which raises the event, zeroes the velocity and
    // ends the falling state.
    step();
    EXPECT_EQ(grounded, 1);
    EXPECT_TRUE(gravity.IsGrounded());
    EXPECT_EQ(gravity.VelocityY(), 0.0f);
    EXPECT_FALSE(gravity.IsFallingDown());
    // At rest nothing more is raised.
    for (int i = 0; i < 5; ++i) Frame(*character);
    EXPECT_EQ(grounded, 1);
}

TEST_F(ActorModulesTest, RisingGroundLiftsARestingActorWithoutEvents) {
    Character* character = TakeCharacter();
    GravityModule& gravity = *character->GravityModule();
    int events = 0;
    gravity.OnGrounded.add([&] { ++events; });
    gravity.OnSoftGrounded.add([&] { ++events; });
    // The actor rests at 0 with the ground now above it. It is set straight onto the new height,
    // which does not count as a landing.
    ground.Height = 1.25f;
    Frame(*character);
    // A second frame gives a wrongly queued grounding the time to raise its event.
    Frame(*character);
    EXPECT_EQ(character->VirtualPositionY(), 1.25f);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(gravity.IsGrounded());
}

TEST_F(ActorModulesTest, SecondLandingBeforeTheFirstSettlesStillGroundsOnce) {
    Character* character = TakeCharacter();
    GravityModule& gravity = *character->GravityModule();
    int grounded = 0;
    gravity.OnGrounded.add([&] { ++grounded; });
    ground.Height = 1.0f;
    // At -10 one frame covers about 0.167, so 1.05 would drop to about 0.883, below the ground at
    // 1.0: the actor lands in this single update.
    character->SetVirtualPositionY(1.05f);
    gravity.SetVelocityY(-10.0f);
    character->UpdateSelf(DT);
    ASSERT_TRUE(gravity.HasPendingGrounding());
    // The ground falls away under the landing actor before its grounding has run: it lands again.
    ground.Height = 0.9f;
    character->UpdateSelf(DT);
    ASSERT_TRUE(gravity.HasPendingGrounding());
    EXPECT_EQ(character->VirtualPositionY(), 0.9f);
    // Enough engine frames for two separate groundings to run, so a second one left in the queue
    // would show up as a count of 2.
    step(3);
    EXPECT_EQ(grounded, 1);
    EXPECT_EQ(character->VirtualPositionY(), 0.9f);
}

TEST_F(ActorModulesTest, PendingLandingCompletesWhilePausedAndAJumpCancelsIt) {
    struct Case {
        const char* name;
        bool jump;
        float dt;
        int grounded;
    };
    // In the paused case the grounding runs although the actor's delta is 0. In the jump case
    // upward velocity arrives first and the grounding must not be reported.
    for (const Case c : {Case{"paused", false, 0.0f, 1}, Case{"jump after landing", true, DT, 0}}) {
        SCOPED_TRACE(c.name);
        Character* character = TakeCharacter();  // a fresh one each time: the pool grows
        GravityModule& gravity = *character->GravityModule();
        int grounded = 0;
        gravity.OnGrounded.add([&] { ++grounded; });
        // One frame at -5 covers about 0.083, far more than the 0.01 left, so the next update
        // lands.
        character->SetVirtualPositionY(0.01f);
        gravity.SetVelocityY(-5.0f);
        character->UpdateSelf(DT);
        ASSERT_TRUE(gravity.HasPendingGrounding());
        // Has to come before the next step, while the grounding is still pending.
        if (c.jump) gravity.SetVelocityY(8.0f);
        Frame(*character, c.dt);
        step();
        EXPECT_EQ(grounded, c.grounded);
        // The handler refers to this iteration's local counter, while the character stays out of
        // the pool and lives on, so the handler is removed before the counter goes out of scope.
        gravity.OnGrounded.clear();
    }
}

TEST_F(ActorModulesTest, ReplacedAndDisposedAnimatorsLeaveTheTimeScaling) {
    Character* character = TakeCharacter();
    platform::anim::AnimatorControllerBuilder builder("Test_Body");
    builder.trigger("Jump");
    builder.state("Idle").clip(1.0f, platform::anim::Loop::Yes);
    auto controller = builder.build();
    auto* first =
        platform::createObject("First", &world->transform())->add<platform::anim::Animator>(controller);
    auto* second =
        platform::createObject("Second", &world->transform())->add<platform::anim::Animator>(controller);
    AnimationModule& animation = *character->AnimationModule();
    // The model's own body animator is registered already; it is replaced too.
    const size_t before = DeltaTimeManager::Instance()->AnimatorCount() - (animation.Animator() ? 1 : 0);
    animation.InitAnimator(first);
    animation.InitAnimator(second);
    // Two animators were set but only one is added to the baseline: setting the second took the
    // first out of the manager.
    EXPECT_EQ(DeltaTimeManager::Instance()->AnimatorCount(), before + 1);
    EXPECT_EQ(animation.Animator(), second);

    // The controller has no such trigger. The call must pass without effect and leave the module
    // able to set a real one.
    animation.SetTrigger("Missing");
    animation.SetTrigger("Jump");
    EXPECT_TRUE(second->getBool(platform::anim::Animator::stringToHash("Jump")));

    animation.Dispose();
    EXPECT_EQ(DeltaTimeManager::Instance()->AnimatorCount(), before);
}

// ---- Colour add -----------------------------------------------------------------------------

class ColorAddTest : public ActorModulesTest {
protected:
    static platform::Color Tint(const platform::render::Renderer& renderer) {
        // Reads the renderer's own property block, where the tint is written, and not the shared
        // material, which other renderers may use as well.
        platform::render::PropertyBlock block;
        renderer.getPropertyBlock(block);
        return block.getColor(ColorAddProperty::COLOR_ADD_PROP_ID());
    }
    static platform::render::Renderer& RendererOf(AbstractActor& actor) {
        // Takes the first renderer found below the actor and dereferences it unchecked, so the
        // actor must have one.
        return *actor.sceneObject().getInChildren<platform::render::Renderer>();
    }
};

TEST_F(ColorAddTest, PulseStandsStillWhileTheRunIsPausedAndClearsAfterItsHold) {
    Pickup* pickup = TakePickup();
    ColorAddModule& tint = *pickup->ColorAddModule();
    platform::render::Renderer& renderer = RendererOf(*pickup);
    const platform::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(1.0f);
    tint.PulseColor(red, 0.5f);
    // Checked before any step: the colour is on the renderer as soon as the call returns.
    EXPECT_EQ(Tint(renderer), red);
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(0.0f);
    // Four times the length of the pulse, so only the zero animation delta can be keeping the
    // colour there.
    stepSeconds(2.0);
    EXPECT_EQ(Tint(renderer), red);
    EXPECT_TRUE(tint.IsAnimating());
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(1.0f);
    // Just over the 0.5 s asked for. The time spent paused was not counted, so the pulse needed
    // its full length from here.
    stepSeconds(0.6);
    EXPECT_EQ(Tint(renderer), ColorAddModule::DEFAULT_COLOR);
    EXPECT_FALSE(tint.IsAnimating());
}

TEST_F(ColorAddTest, NewAnimationReplacesTheRunningOneWithoutItsCompletion) {
    Pickup* pickup = TakePickup();
    ColorAddModule& tint = *pickup->ColorAddModule();
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(1.0f);
    int flashDone = 0;
    tint.FlashColor({0.0f, 1.0f, 0.0f, 1.0f}, 0.5f, 3, 0.0f, [&] { ++flashDone; });
    step();
    const platform::Color blue(0.0f, 0.0f, 1.0f, 1.0f);
    // Takes over while the flash is running. The flash's callback must not fire, neither now nor
    // later when the pulse ends.
    tint.PulseColor(blue, 0.25f);
    EXPECT_EQ(Tint(RendererOf(*pickup)), blue);
    stepSeconds(1.0);
    EXPECT_EQ(flashDone, 0);
    EXPECT_EQ(Tint(RendererOf(*pickup)), ColorAddModule::DEFAULT_COLOR);
}

TEST_F(ColorAddTest, RenderersWithoutTheTintPropertyAreNeverWritten) {
    Pickup* pickup = TakePickup();
    platform::render::Renderer& renderer = RendererOf(*pickup);
    // Makes sure the first write can work, so that the missing second write is due to the swapped
    // material.
    ASSERT_TRUE(renderer.sharedMaterial()->hasProperty(ColorAddProperty::COLOR_ADD_PROP));
    pickup->ColorAddModule()->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(Tint(renderer), platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // A material swapped in after the module was made, whose shader has no tint.
    renderer.setSharedMaterial(velmo::AssetManager::Instance()->GetManagedAsset<platform::render::Material>(
        "City_Atlas_DistanceFade.mat"));
    pickup->ColorAddModule()->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    // The block belongs to the renderer and survives the swap. Red still being there, and not
    // green, shows that the second call wrote nothing.
    EXPECT_EQ(Tint(renderer), platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace kvo::zeph::test
