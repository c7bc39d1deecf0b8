/*
 * Compares SpinStep with the plain calculation it stands for, bit for bit. Turn is held against
 * angleAxis, InverseOf against glm::inverse, and Spin against setRotation with the turn multiplied
 * onto the world rotation. One SpinStep serves a whole series of calls, so each table is about
 * what an earlier call may leave behind: repeated input, input that changes and comes back, zeros
 * of either sign, NaN, and parents that move, turn or are swapped. The Spin tests drive a spun
 * transform and a reference in step, giving both the same changes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/rotation.hpp"
#include "platform/testkit/engine_test.hpp"
#include "util/spin_step.hpp"

using kvo::zeph::SpinStep;
using platform::Quat;
using platform::Vec3;

namespace {

struct Call {
    float degrees;
    Vec3 axis;
};

// The calls go to one SpinStep in the order listed, so a case tests the passage from one input to
// the next and not just the single inputs.
struct SpinCase {
    std::string name;
    std::vector<Call> calls;
};

const Vec3 kUp(0.0f, 1.0f, 0.0f);
// Not of unit length: the squares add up to 0.09 + 0.81 + 0.04 = 0.94. The turn must therefore
// match angleAxis for an axis that was not normalised.
const Vec3 kTilted(0.3f, 0.9f, -0.2f);

class SpinStepTest : public testing::TestWithParam<SpinCase> {};

// Every call gives angleAxis of its own input, bit for bit, whatever came before.
TEST_P(SpinStepTest, EveryTurnIsTheTurnOfItsOwnInput) {
    SpinStep step;
    for (size_t i = 0; i < GetParam().calls.size(); ++i) {
        const Call& call = GetParam().calls[i];
        const Quat turn = step.Turn(call.degrees, call.axis);
        const Quat expected = platform::angleAxis(call.degrees, call.axis);
        // Comparing bytes is stricter than ==: it tells 0.0 from -0.0, and it can accept a NaN
        // result that has the expected bits, where == would call NaN unequal to itself.
        EXPECT_EQ(std::memcmp(&turn, &expected, sizeof(Quat)), 0)
            << "call " << i << ": " << call.degrees << " degrees";
    }
}

// NaN compares unequal to itself, so a check of "same input as last time" made with == never
// matches it. The cases that use it also check that a real input afterwards gives a real result.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The pairs are chosen to fool a comparison with the previous input. 200 degrees a second gives
// 3.33 degrees at 60 frames a second and 6.67 at 30. The doubled axis has the same direction but
// other values, and 0.0 == -0.0 although their bits differ. ZeroInputFirst gives a fresh step an
// input of zeros, which stored input that began as zeros would take for a repeat.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SpinStepTest,
    testing::Values(SpinCase{"SameFrameTimeRepeated", {{200.0f / 60.0f, kUp}, {200.0f / 60.0f, kUp}}},
                    SpinCase{"FrameTimeChanges", {{200.0f / 60.0f, kUp}, {200.0f / 30.0f, kUp}}},
                    SpinCase{"AxisChanges", {{18.0f, kUp}, {18.0f, kTilted}, {18.0f, kUp}}},
                    SpinCase{"AxisLengthChanges", {{18.0f, kUp}, {18.0f, kUp * 2.0f}}},
                    SpinCase{"SignOfZeroChanges", {{0.0f, kUp}, {-0.0f, kUp}, {0.0f, Vec3(0.0f)}}},
                    SpinCase{"ZeroInputFirst", {{0.0f, Vec3(0.0f)}, {18.0f, kUp}, {0.0f, Vec3(0.0f)}}},
                    SpinCase{"ZeroAxisThenReal", {{18.0f, Vec3(0.0f)}, {18.0f, kUp}}},
                    SpinCase{"NaNAngleThenReal", {{kNaN, kUp}, {kNaN, kUp}, {18.0f, kUp}}}),
    [](const testing::TestParamInfo<SpinCase>& info) { return info.param.name; });

struct InverseCase {
    std::string name;
    std::vector<Quat> rotations;
};

class SpinStepInverseTest : public testing::TestWithParam<InverseCase> {};

// Every call gives glm::inverse of its own input, bit for bit, whatever came before.
TEST_P(SpinStepInverseTest, EveryInverseIsTheInverseOfItsOwnInput) {
    SpinStep step;
    for (size_t i = 0; i < GetParam().rotations.size(); ++i) {
        // A copy, so the same value goes to the step and to glm::inverse.
        const Quat q = GetParam().rotations[i];
        const Quat inverse = step.InverseOf(q);
        const Quat expected = glm::inverse(q);
        EXPECT_EQ(std::memcmp(&inverse, &expected, sizeof(Quat)), 0) << "call " << i;
    }
}

const Quat kTurnA = platform::euler(Vec3(0.0f, 35.0f, 0.0f));
const Quat kTurnB = platform::euler(Vec3(10.0f, -20.0f, 65.0f));
const Quat kPlusZero(0.0f, 0.0f, 0.0f, 0.0f);
// The scalar lane comes first, so w and z are the negative zeros here. This equals kPlusZero under
// == but not byte for byte.
const Quat kMinusZero(-0.0f, 0.0f, 0.0f, -0.0f);

// OneLaneChanges flips the sign of z alone, so a comparison has to cover that lane too.
// ScaledRotation doubles all four lanes: it stands for the same rotation, yet its inverse is half
// as long, since glm::inverse divides the conjugate by the squared length. For the zero
// quaternions that division is 0 / 0 and gives NaN, which the byte comparison can still check.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SpinStepInverseTest,
    testing::Values(
        InverseCase{"IdentityFirst", {platform::identityQuat(), kTurnA, platform::identityQuat()}},
        InverseCase{"SameRotationRepeated", {kTurnA, kTurnA, kTurnA}},
        InverseCase{"RotationChangesAndComesBack", {kTurnA, kTurnB, kTurnA}},
        InverseCase{"OneLaneChanges", {kTurnB, Quat(kTurnB.w, kTurnB.x, kTurnB.y, -kTurnB.z)}},
        InverseCase{"ScaledRotation",
                    {kTurnA, Quat(2.0f * kTurnA.w, 2.0f * kTurnA.x, 2.0f * kTurnA.y, 2.0f * kTurnA.z)}},
        InverseCase{"SignOfZeroChanges", {kPlusZero, kMinusZero, kPlusZero}},
        InverseCase{"NaNThenReal", {Quat(kNaN, 0.0f, 1.0f, 0.0f), Quat(kNaN, 0.0f, 1.0f, 0.0f), kTurnA}}),
    [](const testing::TestParamInfo<InverseCase>& info) { return info.param.name; });

// A spun transform under a chain of parents; between frames the chain may move or stay.
struct ChainCase {
    std::string name;
    std::vector<Quat> parents;  // top first; empty: the spun transform is a root
    // Turns the transforms above the spun one after each comparison, so the next frame meets a new
    // world rotation of the parent.
    bool parentsTurnEachFrame;
    // Asks for the full world matrix after each comparison, so the next frame starts from world
    // values that were just worked out and not from ones left out of date by the spin.
    bool worldReadBetweenFrames;
};

class SpinInWorldTest : public platform::testkit::EngineTest,
                        public testing::WithParamInterface<ChainCase> {};
class SpinSweepTest : public platform::testkit::EngineTest {};

// Compares the bytes of all four lanes, so a differing zero sign or a last-bit rounding difference
// counts as a mismatch.
bool SameQuat(const Quat& a, const Quat& b) {
    return std::memcmp(&a, &b, sizeof(Quat)) == 0;
}

// Spin gives the local rotation that setRotation(turn * rotation()) gives, bit for bit, frame
// after frame, whether the chain's cached world values are current or stale.
TEST_P(SpinInWorldTest, MatchesSettingTheTurnedWorldRotation) {
    const ChainCase& c = GetParam();
    // Builds one chain and returns its transforms top first, with the spun transform last. It is
    // called twice so that the spun chain and the reference chain are separate objects with equal
    // values. With no parents the result holds a single root.
    auto build = [&](const char* name) {
        platform::Transform* parent = nullptr;
        std::vector<platform::Transform*> levels;
        for (const Quat& q : c.parents) {
            platform::Object* level = platform::createObject(name, parent);
            level->transform().setLocalRotation(q);
            // The offset gives each parent a position as well as a rotation, so the world matrices
            // are not pure rotations.
            level->transform().setLocalPosition(Vec3(0.5f, -1.0f, 2.0f));
            parent = &level->transform();
            levels.push_back(parent);
        }
        levels.push_back(&platform::createObject(name, parent)->transform());
        levels.back()->setLocalRotation(platform::euler(Vec3(30.0f, 0.0f, 0.0f)));
        return levels;
    };
    const std::vector<platform::Transform*> spun = build("spun");
    const std::vector<platform::Transform*> reference = build("reference");
    SpinStep step;
    for (int frame = 0; frame < 5; ++frame) {
        // The angle alternates between 3.33 and 4.33 degrees, so the turn changes from frame to
        // frame even where the parents stand still.
        const float degrees = 200.0f / 60.0f + float(frame % 2);
        step.Spin(*spun.back(), degrees, kTilted);
        reference.back()->setRotation(platform::angleAxis(degrees, kTilted) * reference.back()->rotation());
        ASSERT_TRUE(SameQuat(spun.back()->localRotation(), reference.back()->localRotation()))
            << "frame " << frame;
        // The bound i + 1 < size leaves out the last transform, which is the spun one. With a root
        // alone the loop does not run.
        for (size_t i = 0; c.parentsTurnEachFrame && i + 1 < spun.size(); ++i) {
            // Worked out once from the spun chain and given to both chains, so the parents stay
            // bit-identical and a mismatch can come only from the spin.
            const Quat turned = platform::euler(Vec3(1.0f, 7.0f, -3.0f)) * spun[i]->localRotation();
            spun[i]->setLocalRotation(turned);
            reference[i]->setLocalRotation(turned);
        }
        if (c.worldReadBetweenFrames) {
            (void)spun.back()->localToWorld();
            (void)reference.back()->localToWorld();
        }
    }
}

// Many seeded parents and angles: rounding differences show only now and then.
TEST_F(SpinSweepTest, MatchesSettingTheTurnedWorldRotationOverManyParents) {
    // The fixed seed makes a failing run repeatable.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    auto randomRotation = [&] { return platform::euler(Vec3(angle(rng), angle(rng), angle(rng))); };
    platform::Transform* parent = &platform::createObject("parent")->transform();
    platform::Transform* spun = &platform::createObject("spun", parent)->transform();
    // Both transforms hang under the same parent, so each round gives them the same world rotation
    // to turn in.
    platform::Transform* reference = &platform::createObject("reference", parent)->transform();
    SpinStep step;
    int mismatches = 0;
    for (int i = 0; i < 20000; ++i) {
        // A new parent rotation each round means an inverse kept from the round before does not
        // fit this one.
        parent->setLocalRotation(randomRotation());
        const float degrees = angle(rng);
        step.Spin(*spun, degrees, kTilted);
        reference->setRotation(platform::angleAxis(degrees, kTilted) * reference->rotation());
        // Counted and not asserted, so the failure shows how widespread the difference is. Neither
        // local rotation is reset between rounds, so one difference can carry on into later
        // rounds.
        mismatches += !SameQuat(spun->localRotation(), reference->localRotation());
    }
    EXPECT_EQ(mismatches, 0);
}

// A parent whose rotation differs only in the sign of a zero lane is another parent: the inverse
// kept for one is not the other's, and the spun rotation shows it.
TEST_F(SpinSweepTest, ParentDifferingInTheSignOfAZeroLaneIsAnotherParent) {
    const Quat local(-1.0f, 0.0f, 0.0f, 0.0f);
    // Scalar lane first: the second entry differs from its neighbours only in x, which is -0.0.
    // The third returns to the first value, to show that the change back is noticed as well.
    const std::vector<Quat> parents = {Quat(-1.0f, 0.0f, 0.0f, 0.0f), Quat(-1.0f, -0.0f, 0.0f, 0.0f),
                                       Quat(-1.0f, 0.0f, 0.0f, 0.0f)};
    platform::Transform* parent = &platform::createObject("parent")->transform();
    platform::Transform* spun = &platform::createObject("spun", parent)->transform();
    platform::Transform* reference = &platform::createObject("reference", parent)->transform();
    SpinStep step;
    for (size_t frame = 0; frame < parents.size(); ++frame) {
        parent->setLocalRotation(parents[frame]);
        // Both local rotations are put back each frame, so the frames differ only in the parent
        // and nothing accumulates.
        spun->setLocalRotation(local);
        reference->setLocalRotation(local);
        // A turn of zero degrees leaves the signs of the zero lanes as the thing that can show
        // which parent's inverse was used.
        step.Spin(*spun, 0.0f, kUp);
        reference->setRotation(platform::angleAxis(0.0f, kUp) * reference->rotation());
        ASSERT_TRUE(SameQuat(spun->localRotation(), reference->localRotation())) << "frame " << frame;
    }
}

const Quat kYaw = platform::euler(Vec3(0.0f, 35.0f, 0.0f));
const Quat kRoll = platform::euler(Vec3(10.0f, -20.0f, 65.0f));

INSTANTIATE_TEST_SUITE_P(
    Chains, SpinInWorldTest,
    testing::Values(ChainCase{"Root", {}, false, false}, ChainCase{"StillParent", {kYaw}, false, false},
                    ChainCase{"StillParentReadEachFrame", {kYaw}, false, true},
                    ChainCase{"TurningParent", {kYaw}, true, false},
                    ChainCase{"TurningChainReadEachFrame", {kYaw, kRoll, kYaw}, true, true},
                    ChainCase{"StillChain", {kRoll, kYaw}, false, false}),
    [](const testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

// A spun transform under a parent and a grandparent, with a spare transform beside the parent;
// between spins its parent may move, turn, be read, or be replaced by another with the same stamp.
struct Family {
    platform::Transform* grand;
    platform::Transform* parent;
    platform::Transform* spun;
    // A sibling of the parent, with a rotation of its own, for cases that move the spun transform
    // to another parent.
    platform::Transform* other;
};

struct ParentChangeCase {
    std::string name;
    // Runs on both families after each frame's spin; step is the spun family's, null for the other.
    std::function<void(Family&, SpinStep*, int)> between;
};

class SpinUnderChangingParentTest : public platform::testkit::EngineTest,
                                    public testing::WithParamInterface<ParentChangeCase> {};

// Called once for each side, so the two families share no transforms but start with equal values.
// The parent and the spare get different rotations, kYaw and kRoll, so using one in place of the
// other shows in the result.
Family BuildFamily(const char* name) {
    Family f{};
    f.grand = &platform::createObject(name)->transform();
    f.grand->setLocalRotation(kRoll);
    f.grand->setLocalPosition(Vec3(0.5f, -1.0f, 2.0f));
    f.parent = &platform::createObject(name, f.grand)->transform();
    f.parent->setLocalRotation(kYaw);
    f.other = &platform::createObject(name, f.grand)->transform();
    f.other->setLocalRotation(kRoll);
    f.spun = &platform::createObject(name, f.parent)->transform();
    f.spun->setLocalRotation(platform::euler(Vec3(30.0f, 0.0f, 0.0f)));
    return f;
}

// Whatever Spin keeps of the parent between frames, every change of the world rotation above, or
// of the parent itself, gives what setRotation gives, bit for bit.
TEST_P(SpinUnderChangingParentTest, MatchesSettingTheTurnedWorldRotation) {
    Family spun = BuildFamily("spun");
    Family reference = BuildFamily("reference");
    // Named spin because step() below is the fixture's call that advances a frame; a local called
    // step would hide it.
    SpinStep spin;
    for (int frame = 0; frame < 8; ++frame) {
        const float degrees = 200.0f / 60.0f;
        spin.Spin(*spun.spun, degrees, kUp);
        reference.spun->setRotation(platform::angleAxis(degrees, kUp) * reference.spun->rotation());
        ASSERT_TRUE(SameQuat(spun.spun->localRotation(), reference.spun->localRotation()))
            << "frame " << frame;
        // The same change is made to both families, and only after the comparison, so its effect
        // is seen by the next frame's spin. The change made after the last frame is not compared.
        GetParam().between(spun, &spin, frame);
        GetParam().between(reference, nullptr, frame);
        step();
    }
}

// Moves the parent through heights 0, 0.1 and 0.2 and back to 0. Its position changes while its
// rotation stays, so the inverse that Spin needs is still the same one.
void Bob(Family& f, int frame) {
    f.parent->setLocalPosition(Vec3(0.0f, 0.1f * float(frame % 3), 0.0f));
}

// The changes fall into three kinds: those that move something but leave the parent's world
// rotation as it was, those that turn it directly or through the grandparent, and those that put
// another transform in the parent's place. Spin must match setRotation after each of them.
INSTANTIATE_TEST_SUITE_P(
    Changes, SpinUnderChangingParentTest,
    testing::Values(ParentChangeCase{"StillParent", [](Family&, SpinStep*, int) {}},
                    ParentChangeCase{"ParentBobs", [](Family& f, SpinStep*, int frame) { Bob(f, frame); }},
                    ParentChangeCase{"ParentBobsAndIsReadInFull",
                                     [](Family& f, SpinStep*, int frame) {
                                         Bob(f, frame);
                                         (void)f.spun->localToWorld();
                                     }},
                    ParentChangeCase{"GrandparentTurnsWhileParentBobs",
                                     [](Family& f, SpinStep*, int frame) {
                                         Bob(f, frame);
                                         // This holds at frames 1, 4 and 7, which set kYaw, kRoll
                                         // and kYaw. The family starts with kRoll, so each of them
                                         // is a real change, hidden among frames in which only the
                                         // parent's position moves.
                                         if (frame % 3 == 1)
                                             f.grand->setLocalRotation(frame % 2 ? kYaw : kRoll);
                                     }},
                    ParentChangeCase{"GrandparentMovesOnly",
                                     [](Family& f, SpinStep*, int frame) {
                                         f.grand->setLocalPosition(Vec3(float(frame), 0.0f, 0.0f));
                                     }},
                    ParentChangeCase{"ParentTurnsAndTurnsBack",
                                     [](Family& f, SpinStep*, int frame) {
                                         // The parent starts with kYaw and frame 0 sets kRoll, so
                                         // its rotation changes after every frame and returns to
                                         // an earlier value every second one.
                                         f.parent->setLocalRotation(frame % 2 ? kYaw : kRoll);
                                     }},
                    // The spare transform keeps the parent's stamp, flag for flag, but not its rotation.
                    ParentChangeCase{"MovedUnderAnotherParentWithTheSameStamp",
                                     [](Family& f, SpinStep*, int frame) {
                                         (void)f.other->rotation();
                                         // The read above runs on each frame, so the spare's stamp
                                         // keeps pace with the parent's, whose rotation is read by
                                         // the spin. The swap itself happens once, half way
                                         // through.
                                         if (frame != 3) return;
                                         // Makes sure the case tests what it says: with unequal
                                         // stamps the swap would be easy to notice. A failed
                                         // assertion here leaves only this lambda, not the test.
                                         ASSERT_EQ(f.other->worldStamp(), f.parent->worldStamp());
                                         f.spun->setParent(f.other, false);
                                         (void)f.other->rotation();
                                     }},
                    ParentChangeCase{"ParentDestroyedAndReplaced",
                                     [](Family& f, SpinStep*, int frame) {
                                         if (frame != 3) return;
                                         // The spun transform is detached before its parent is
                                         // destroyed and attached again once the replacement has
                                         // its rotation. The new object may get the old one's
                                         // address, so an equal pointer does not prove that it is
                                         // the same parent.
                                         f.spun->setParent(nullptr, false);
                                         platform::destroy(&f.parent->object());
                                         // Stored back into the family, so that its parent pointer
                                         // does not go on naming the destroyed transform.
                                         f.parent =
                                             &platform::createObject("replacement", f.grand)->transform();
                                         f.parent->setLocalRotation(kRoll);
                                         f.spun->setParent(f.parent, false);
                                     }},
                    ParentChangeCase{"InverseOfAnotherRotationBetweenSpins",
                                     [](Family&, SpinStep* step, int) {
                                         // Only the spun family has a step; the reference gets
                                         // null. The parent's world rotation combines kRoll and
                                         // kYaw, so an inverse of kRoll left behind by this call
                                         // would be the wrong one for the next spin.
                                         if (step) (void)step->InverseOf(kRoll);
                                     }}),
    [](const testing::TestParamInfo<ParentChangeCase>& info) { return info.param.name; });

}  // namespace
