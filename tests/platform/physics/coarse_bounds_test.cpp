#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/math/rotation.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/detail/overlap.hpp"
#include "platform/physics/physics_control.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;
using namespace platform::physics;

namespace {

// A chain root > levels[1] > ... > levels.back(), the volume on the last level, and a spare root to
// move levels under.
struct Rig {
    std::vector<Transform*> levels;
    Collider* volume = nullptr;
    Transform* spare = nullptr;
};

struct Case {
    const char* what;
    int depth;  // levels below the root
    bool sphere;
    Vec3 origin;  // where the root stands
    // Changes the rig before frame f's pass.
    std::function<void(Rig&, int f)> edit;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

float wave(int f, float rate) {
    return std::sin(float(f) * rate);
}

// The root follows the track: moved and turned about y every frame.
void placeRoot(Rig& r, int f) {
    r.levels[0]->setLocalPositionAndRotation(r.levels[0]->localPosition() + Vec3(0.05f, 0, 0.4f),
                                             angleAxis(float(f) * 7.0f, Vec3(0, 1, 0)));
}

// Spins a level about a tilted axis and bobs the one above it.
void spinAndBob(Rig& r, int f, size_t spin) {
    r.levels[spin]->setLocalRotation(euler(30, 0, 0) * angleAxis(float(f) * 11.0f, Vec3(0, 1, 0)));
    Transform& bob = *r.levels[spin - 1];
    bob.setLocalPosition(Vec3(bob.localPosition().x, 0.9f + 0.25f * wave(f, 0.3f), bob.localPosition().z));
}

// One fixed step, so one pass, per frame.
template <class Param>
class OnePassPerFrame : public testkit::EngineTest, public testing::WithParamInterface<Param> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setFrameDelta(0.02);
    }
};

using CoarseBoundsTest = OnePassPerFrame<Case>;

// However the levels between a volume and its nearest kept level move, turn, scale or change, its coarse
// box holds the exact bounds: the pass computes the shape only where coarse boxes meet.
TEST_P(CoarseBoundsTest, CoarseBoxHoldsTheExactBounds) {
    const Case& c = GetParam();
    Rig rig;
    rig.spare = &createObject("Spare")->transform();
    rig.spare->setPosition(c.origin + Vec3(-2, 0.5f, 3));
    Object* root = createObject("Root");
    root->transform().setPosition(c.origin);
    rig.levels.push_back(&root->transform());
    for (int d = 0; d < c.depth; ++d) {
        Object* o = createObject("L" + std::to_string(d + 1), rig.levels.back());
        const float sign = d % 2 ? -1.0f : 1.0f;
        o->transform().setLocalPosition(Vec3(0.2f * sign, d == 0 ? 0.9f : 0.1f, -0.3f * sign));
        if (d % 3 == 2) o->transform().setLocalRotation(euler(0, 0, 20.0f * sign));
        rig.levels.push_back(&o->transform());
    }
    Object& leaf = rig.levels.back()->object();
    if (c.sphere) {
        rig.volume = leaf.add<SphereCollider>(Vec3(0.1f, 0.38f, -0.2f), 0.45f);
    } else {
        rig.volume = leaf.add<BoxCollider>(Vec3(0.1f, 0.38f, -0.2f), Vec3(0.8f, 1.3f, 0.5f));
    }
    // A partner near every position the volume takes, so the pass sweeps it.
    Object* partner = createObject("Partner", rig.levels[0]);
    partner->add<BoxCollider>(Vec3(0.0f), Vec3(6.0f));

    int checked = 0;
    for (int f = 0; f < 60; ++f) {
        c.edit(rig, f);
        // Every other frame the pass meets the changes first, so it also keeps what it keeps.
        if (f % 2 == 0) {
            SCOPED_TRACE("frame " + std::to_string(f));
            Bounds coarse;
            if (PhysicsControl::coarseBounds(*rig.volume, coarse)) {
                ++checked;
                const Bounds exact = rig.volume->bounds();
                for (int i = 0; i < 3; ++i) {
                    EXPECT_LE(coarse.min()[i], exact.min()[i]) << "axis " << i;
                    EXPECT_GE(coarse.max()[i], exact.max()[i]) << "axis " << i;
                }
            }
        }
        step();
    }
    EXPECT_GT(checked, 10) << "the volume should take its coarse box on most frames";
}

const Case kCases[] = {
    {"RootPlacedEveryFrame", 5, false, Vec3(20, 1, -30), [](Rig& r, int f) { placeRoot(r, f); }},
    {"SpinningAndBobbingLevels", 5, false, Vec3(20, 1, -30),
     [](Rig& r, int f) {
         placeRoot(r, f);
         spinAndBob(r, f, 3);
     }},
    {"SphereSpinningAndBobbing", 5, true, Vec3(-4, 0, 12),
     [](Rig& r, int f) {
         placeRoot(r, f);
         spinAndBob(r, f, 2);
     }},
    {"NegativeScales", 5, false, Vec3(20, 1, -30),
     [](Rig& r, int f) {
         placeRoot(r, f);
         spinAndBob(r, f, 3);
         r.levels[1]->setLocalScale(Vec3(-1.5f, 1, 0.5f));
         r.levels[4]->setLocalScale(Vec3(1, -2.0f + 0.1f * wave(f, 0.5f), 1));
     }},
    {"ZeroScales", 5, false, Vec3(20, 1, -30),
     [](Rig& r, int f) {
         placeRoot(r, f);
         spinAndBob(r, f, 3);
         r.levels[2]->setLocalScale(f % 4 < 2 ? Vec3(0, 1, 1) : Vec3(1.0f));
         r.levels[5]->setLocalScale(f % 8 < 4 ? Vec3(0.0f) : Vec3(2, 0.5f, 1));
     }},
    {"StretchedSphere", 4, true, Vec3(20, 1, -30),
     [](Rig& r, int f) {
         placeRoot(r, f);
         spinAndBob(r, f, 2);
         r.levels[3]->setLocalScale(Vec3(3.0f + wave(f, 0.2f), 0.4f, -1.2f));
     }},
    {"GrowingRootScale", 3, false, Vec3(20, 1, -30),
     [](Rig& r, int f) {
         placeRoot(r, f);
         spinAndBob(r, f, 2);
         r.levels[0]->setLocalScale(Vec3(1.0f + 0.1f * float(f), 1, 1));
     }},
    {"VolumeOnTheRoot", 0, false, Vec3(20, 1, -30), [](Rig& r, int f) { placeRoot(r, f); }},
    {"VolumeJustBelowAKeptLevel", 1, false, Vec3(20, 1, -30),
     [](Rig& r, int f) {
         r.levels[1]->setLocalRotation(angleAxis(float(f) * 13.0f, Vec3(1, 1, 0)));
         (void)r.levels[0]->position();
     }},
    {"DeepChain", 7, false, Vec3(20, 1, -30),
     [](Rig& r, int f) {
         placeRoot(r, f);
         spinAndBob(r, f, 3);
         spinAndBob(r, f, 6);
     }},
    {"ChainDeeperThanTheWalkBelowAKeptLevel", 11, false, Vec3(20, 1, -30),
     [](Rig& r, int f) {
         placeRoot(r, f);
         spinAndBob(r, f, 8);
         (void)r.levels[5]->position();  // kept from here up
     }},
    {"KeptLevelChangedAndQueried", 5, false, Vec3(20, 1, -30),
     [](Rig& r, int f) {
         spinAndBob(r, f, 4);
         r.levels[0]->setLocalRotation(angleAxis(float(f) * 5.0f, Vec3(0, 0, 1)));
         r.levels[1]->setLocalScale(Vec3(1.0f + 0.05f * float(f % 5)));
         (void)r.levels[2]->position();
     }},
    {"KeptLevelChangingDepth", 6, false, Vec3(20, 1, -30),
     [](Rig& r, int f) {
         placeRoot(r, f);
         spinAndBob(r, f, 5);
         (void)r.levels[size_t(1 + f % 4)]->position();
     }},
    {"ReparentedBetweenPasses", 5, false, Vec3(20, 1, -30),
     [](Rig& r, int f) {
         placeRoot(r, f);
         spinAndBob(r, f, 4);
         r.spare->setLocalRotation(angleAxis(float(f) * 3.0f, Vec3(0, 1, 0)));
         (void)r.spare->position();
         if (f % 5 == 0) {
             Transform& moved = *r.levels[2];
             const bool under = moved.parent() == r.spare;
             moved.setParent(under ? r.levels[1] : r.spare, f % 10 == 0);
         }
     }},
    {"LevelsDeactivatedBetweenPasses", 5, false, Vec3(20, 1, -30),
     [](Rig& r, int f) {
         placeRoot(r, f);
         spinAndBob(r, f, 3);
         r.levels[2]->object().setActive(f % 6 >= 3);
         r.volume->setEnabled(f % 4 != 1);
     }},
    {"LowLevelsChangedAfterStandingStill", 5, false, Vec3(20, 1, -30),
     [](Rig& r, int f) {
         placeRoot(r, f);
         if (f == 20) r.levels[5]->setLocalRotation(euler(0, 90, 0));
         if (f == 31) r.levels[4]->setLocalPosition(r.levels[4]->localPosition() + Vec3(0.5f, 0, -0.5f));
         if (f == 40) r.levels[3]->setLocalScale(Vec3(2.0f, 1, 1));
         if (f == 46) r.levels[5]->setLocalPosition(r.levels[5]->localPosition() + Vec3(0, 0, 0.6f));
     }},
    {"FarFromTheOrigin", 5, false, Vec3(3000, -200, -7000),
     [](Rig& r, int f) {
         placeRoot(r, f);
         spinAndBob(r, f, 3);
     }},
};

INSTANTIATE_TEST_SUITE_P(Chains, CoarseBoundsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.what);
                         });

// Two volumes closing in on each other through the distance where they start to touch, each on a level
// below its own root, the corner of a box facing the other where the box has one.
struct Touch {
    const char* what;
    bool sphereA, sphereB;
    Vec3 direction;  // from B to A
    float touching;  // the distance of the roots at which the shapes touch
    bool bothMove;   // B's root moves too, so neither shape is kept
};

void PrintTo(const Touch& t, std::ostream* out) {
    *out << t.what;
}

using TouchingVolumesTest = OnePassPerFrame<Touch>;

// The pass skips a shape whose coarse box meets another only where the shapes cannot overlap: at every
// distance around touching it reports the pair exactly when the exact shapes overlap.
TEST_P(TouchingVolumesTest, PairOnlyWhereTheExactShapesOverlap) {
    const Touch& t = GetParam();
    const Vec3 dir = glm::normalize(t.direction);
    // Near the world origin, so the boxes leave little room for rounding.
    const Vec3 origin(0.5f, 0.25f, -0.5f);
    auto volume = [&](const char* name, bool sphere, Vec3 facing) {
        Object* root = createObject(name);
        Object* level = createObject(std::string(name) + "V", &root->transform());
        level->transform().setLocalRotation(fromToRotation(Vec3(1, 1, 1), facing));
        Collider* c = sphere ? static_cast<Collider*>(level->add<SphereCollider>(Vec3(0.0f), 0.4f))
                             : level->add<BoxCollider>(Vec3(0.0f), Vec3(1.0f));
        return std::make_pair(&root->transform(), c);
    };
    auto [rootA, a] = volume("A", t.sphereA, -dir);
    auto [rootB, b] = volume("B", t.sphereB, dir);
    rootB->setPosition(origin);
    int met = 0, apart = 0;
    for (int k = -15; k <= 15; ++k) {
        SCOPED_TRACE("distance " + std::to_string(k) + " steps from touching");
        rootA->setPosition(origin + dir * (t.touching + 0.004f * float(k)));
        if (t.bothMove) rootB->setPosition(origin + Vec3(0, k % 2 ? 1e-4f : 0.0f, 0));
        step();
        const WorldShape sa = a->worldShape(), sb = b->worldShape();
        const bool overlap = [&] {
            for (int i = 0; i < 3; ++i) {
                if (sa.bounds.max()[i] < sb.bounds.min()[i] || sb.bounds.max()[i] < sa.bounds.min()[i])
                    return false;
            }
            return physics::detail::overlaps(sa, sb);
        }();
        EXPECT_EQ(PhysicsControl::pairCount(), overlap ? 1u : 0u);
        ++(overlap ? met : apart);
    }
    EXPECT_GT(met, 0);
    EXPECT_GT(apart, 0);
}

const float kHalfDiagonal = std::sqrt(3.0f) * 0.5f;

INSTANTIATE_TEST_SUITE_P(
    Shapes, TouchingVolumesTest,
    testing::Values(
        Touch{"Spheres", true, true, Vec3(1, 0.2f, 0), 0.8f, false},
        Touch{"BoxCornersOnTheirDiagonal", false, false, Vec3(1, 0.3f, -0.5f), 2 * kHalfDiagonal, false},
        Touch{"BoxCornerAndSphere", false, true, Vec3(-0.2f, 1, 0.4f), kHalfDiagonal + 0.4f, false},
        Touch{"SphereAndBoxCorner", true, false, Vec3(0, 0, 1), kHalfDiagonal + 0.4f, false},
        Touch{"BoxCornersBothMoving", false, false, Vec3(0.3f, -0.4f, 1), 2 * kHalfDiagonal, true}),
    [](const testing::TestParamInfo<Touch>& info) { return std::string(info.param.what); });

}  // namespace
