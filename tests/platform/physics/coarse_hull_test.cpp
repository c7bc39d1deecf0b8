#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/math/rotation.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_control.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;
using namespace platform::physics;

namespace {

// The volumes its object is in contact with.
class Touches : public Component {
public:
    void onTriggerEnter(Collider& other) override { now.insert(other.name()); }
    void onTriggerExit(Collider& other) override { now.erase(other.name()); }
    std::set<std::string> now;
};

// anchor > bob (moves along its local y) > spin (turns about its origin) > level > the volume's level,
// and a spare parent to move levels under.
struct Rig {
    std::vector<Transform*> levels;
    Collider* volume = nullptr;
    Touches* touches = nullptr;
    Transform* spare = nullptr;
    Vec3 hullCenter{0.0f};
    float hullReach = 0.0f;
};

constexpr float kBobMid = 0.9f;
constexpr float kBobReach = 0.25f;

struct Case {
    const char* what;
    bool sphere;
    Vec3 origin;  // where the partners' track stands
    // Sets the levels' fixed values before the hull is taken.
    std::function<void(Rig&)> prepare;
    // Changes the rig before frame f's pass.
    std::function<void(Rig&, int f)> edit;
    bool hullAtEnd;  // the hull is still set after the last frame
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

float wave(int f, float rate) {
    return std::sin(float(f) * rate);
}

float largestAbs(Vec3 v) {
    return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
}

// The hull of a volume whose spin level turns and whose bob level moves within kBobReach of kBobMid.
void takeHull(Rig& r) {
    const Transform& bob = *r.levels[1];
    const Transform& spin = *r.levels[2];
    const Vec3 at = bob.localPosition();
    const Vec3 center =
        Vec3(at.x, kBobMid, at.z) + bob.localRotation() * (bob.localScale() * spin.localPosition());
    const float reach = largestAbs(bob.localScale()) * r.volume->reachAbout(spin) + kBobReach;
    r.hullCenter = center;
    r.hullReach = reach * 1.001f + 1e-3f;
    r.volume->setCoarseHull(*r.levels[0], r.hullCenter, r.hullReach);
}

// The anchor goes along the track, turning about y; the bob and the spin move within the hull.
void followTrack(Rig& r, int f) {
    Transform& anchor = *r.levels[0];
    anchor.setLocalPositionAndRotation(anchor.localPosition() + Vec3(0, 0, 0.4f),
                                       angleAxis(float(f) * 7.0f, Vec3(0, 1, 0)));
}
void bobAndSpin(Rig& r, int f) {
    r.levels[2]->setLocalRotation(euler(30, 0, 0) * angleAxis(float(f) * 11.0f, Vec3(0, 1, 0)));
    Transform& bob = *r.levels[1];
    bob.setLocalPosition(
        Vec3(bob.localPosition().x, kBobMid + kBobReach * wave(f, 0.3f), bob.localPosition().z));
}

class CoarseHullTest : public testkit::EngineTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setFrameDelta(0.02);  // one fixed step, so one pass, per frame
    }

    Rig makeRig(const std::string& name, Transform* track) {
        const Case& c = GetParam();
        Rig r;
        r.spare = &createObject(name + "Spare", track)->transform();
        r.spare->setLocalPosition(Vec3(-0.5f, 0.2f, 6));
        r.levels.push_back(&createObject(name, track)->transform());
        const Vec3 offsets[] = {Vec3(0.1f, kBobMid, -0.2f), Vec3(0, 0.15f, 0.1f), Vec3(0.3f, 0, -0.1f),
                                Vec3(-0.1f, 0.2f, 0.25f)};
        for (const Vec3& offset : offsets) {
            Object* o = createObject(name + "L" + std::to_string(r.levels.size()), r.levels.back());
            o->transform().setLocalPosition(offset);
            r.levels.push_back(&o->transform());
        }
        r.levels[4]->setLocalRotation(euler(0, 0, 25));
        Object& leaf = r.levels.back()->object();
        if (c.sphere) {
            r.volume = leaf.add<SphereCollider>(Vec3(0.1f, 0.2f, -0.1f), 0.4f);
        } else {
            r.volume = leaf.add<BoxCollider>(Vec3(0.1f, 0.3f, -0.1f), Vec3(0.8f, 1.1f, 0.5f));
        }
        r.touches = leaf.add<Touches>();
        if (c.prepare) c.prepare(r);
        return r;
    }
};

// A hull that holds leaves the pass's pairs as they are without it, frame by frame, while the pass takes
// the volume's coarse box from it; a hull that went away or was cleared is not used.
TEST_P(CoarseHullTest, PairsAsWithoutTheHull) {
    const Case& c = GetParam();
    Transform* track = &createObject("Track")->transform();
    track->setPosition(c.origin);
    Rig hulled = makeRig("H", track);
    Rig plain = makeRig("P", track);
    ignorePair(*hulled.volume, *plain.volume);
    // Partners along the way, some in reach of the volume and some not.
    for (int k = 0; k < 40; ++k) {
        Object* o = createObject("Partner" + std::to_string(k), track);
        o->transform().setLocalPosition(
            Vec3(float((k * 7) % 5 - 2) * 0.45f, 0.4f + float((k * 3) % 4) * 0.45f, 0.8f * float(k)));
        if (k % 3 == 0) {
            o->add<SphereCollider>(Vec3(0.0f), 0.2f);
        } else {
            o->add<BoxCollider>(Vec3(0.0f), Vec3(0.35f));
        }
    }
    takeHull(hulled);
    ASSERT_TRUE(hulled.volume->hasCoarseHull());

    int hullBoxes = 0, touching = 0, apart = 0;
    for (int f = 0; f < 80; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        c.edit(hulled, f);
        c.edit(plain, f);
        // Every other frame the pass meets the changes first.
        Bounds coarse;
        if (f % 2 == 0 && hulled.volume->hasCoarseHull() &&
            PhysicsControl::coarseBounds(*hulled.volume, coarse)) {
            ++hullBoxes;
            // The box the last pass left is the one the hull gives afresh, but for rounding and slack where
            // the levels it is composed from were kept in between.
            hulled.volume->setCoarseHull(*hulled.levels[0], hulled.hullCenter, hulled.hullReach);
            Bounds fresh;
            ASSERT_TRUE(PhysicsControl::coarseBounds(*hulled.volume, fresh));
            const float size = 1.0f + largestAbs(fresh.center) + fresh.extents.x;
            EXPECT_LE(largestAbs(coarse.center - fresh.center), 1e-5f * size)
                << "a box kept from the last pass went stale";
            EXPECT_LE(largestAbs(coarse.extents - fresh.extents), 1e-2f * size)
                << "a box kept from the last pass went stale";
            const WorldShape s = hulled.volume->worldShape();
            const float reach = s.kind == ShapeKind::Box ? glm::length(s.halfExtents) : s.radius;
            EXPECT_LE(glm::length(s.center - coarse.center) + reach, coarse.extents.x)
                << "the shape lies outside the sphere the pass takes around it";
        }
        step();
        ASSERT_EQ(hulled.touches->now, plain.touches->now);
        ++(plain.touches->now.empty() ? apart : touching);
    }
    EXPECT_EQ(hulled.volume->hasCoarseHull(), c.hullAtEnd);
    EXPECT_GT(hullBoxes, 10) << "the pass should take the hull's box on most frames";
    EXPECT_GT(touching, 5);
    EXPECT_GT(apart, 5);
}

const Case kCases[] = {
    {"BobAndSpin", false, Vec3(20, 1, -30), nullptr,
     [](Rig& r, int f) {
         followTrack(r, f);
         bobAndSpin(r, f);
     },
     true},
    {"SphereBobAndSpin", true, Vec3(-4, 0, 12), nullptr,
     [](Rig& r, int f) {
         followTrack(r, f);
         bobAndSpin(r, f);
     },
     true},
    {"TumbleAboutAnyAxis", false, Vec3(20, 1, -30), nullptr,
     [](Rig& r, int f) {
         followTrack(r, f);
         bobAndSpin(r, f);
         r.levels[2]->setLocalRotation(angleAxis(float(f) * 23.0f, Vec3(wave(f, 0.7f), 1, wave(f, 0.2f))));
     },
     true},
    {"ScaledLevelsAboveAndBelow", false, Vec3(20, 1, -30),
     [](Rig& r) {
         r.levels[0]->parent()->setLocalScale(Vec3(1, 1.4f, 0.8f));
         r.levels[0]->setLocalScale(Vec3(1.2f, 0.7f, 1));
         r.levels[1]->setLocalScale(Vec3(0.9f, 1.3f, 1.1f));
         r.levels[3]->setLocalScale(Vec3(1.5f, 0.5f, -1));
         r.levels[4]->setLocalScale(Vec3(1, 2, 0.6f));
     },
     [](Rig& r, int f) {
         followTrack(r, f);
         bobAndSpin(r, f);
     },
     true},
    {"ScaledDownBelowTheSpin", false, Vec3(20, 1, -30), nullptr,
     [](Rig& r, int f) {
         followTrack(r, f);
         bobAndSpin(r, f);
         r.levels[3]->setLocalScale(Vec3(f % 10 < 5 ? 1.0f : 0.0f));
     },
     true},
    {"AnchorKeptByAQuery", false, Vec3(20, 1, -30), nullptr,
     [](Rig& r, int f) {
         followTrack(r, f);
         bobAndSpin(r, f);
         (void)r.levels[0]->position();
     },
     true},
    {"AnchorReparented", false, Vec3(20, 1, -30), nullptr,
     [](Rig& r, int f) {
         followTrack(r, f);
         bobAndSpin(r, f);
         r.spare->setLocalRotation(angleAxis(float(f) * 3.0f, Vec3(0, 1, 0)));
         if (f % 10 == 5) {
             Transform& anchor = *r.levels[0];
             anchor.setParent(anchor.parent() == r.spare ? r.spare->parent() : r.spare, true);
         }
     },
     true},
    {"ClearedThenMovedOut", false, Vec3(20, 1, -30), nullptr,
     [](Rig& r, int f) {
         followTrack(r, f);
         bobAndSpin(r, f);
         if (f == 30) r.volume->clearCoarseHull();
         if (f >= 30) {
             r.levels[1]->setLocalPosition(r.levels[1]->localPosition() + Vec3(0, 0.4f * wave(f, 0.5f), 0));
             r.levels[3]->setLocalScale(Vec3(1.0f + 0.05f * float(f - 30)));
         }
     },
     false},
    {"ShapeChangedClearsIt", false, Vec3(20, 1, -30), nullptr,
     [](Rig& r, int f) {
         followTrack(r, f);
         bobAndSpin(r, f);
         if (f == 30) static_cast<BoxCollider*>(r.volume)->setSize(Vec3(1.6f, 1.1f, 0.9f));
     },
     false},
    {"AnchorDestroyed", false, Vec3(20, 1, -30), nullptr,
     [](Rig& r, int f) {
         if (f < 30) followTrack(r, f);
         bobAndSpin(r, f);
         r.spare->setLocalPosition(r.spare->localPosition() + Vec3(0, 0, 0.4f));
         if (f == 30) {
             // The levels below go under the spare first, where they stand now.
             r.levels[1]->setParent(r.spare, true);
             destroy(&r.levels[0]->object());
         }
     },
     false},
    // The anchor stands for a few frames at a time, so its box is kept; it moves again while its world
    // matrix is still stale, its parent moves under it, or it is queried between.
    {"AnchorStandsBetweenMoves", false, Vec3(20, 1, -30), nullptr,
     [](Rig& r, int f) {
         if (f % 4 == 0) followTrack(r, f);
         bobAndSpin(r, f);
     },
     true},
    {"AnchorStandsOnAMovingParent", false, Vec3(20, 1, -30),
     [](Rig& r) { r.levels[0]->setParent(r.spare, false); },
     [](Rig& r, int f) {
         if (f % 3 == 0) followTrack(r, f);
         if (f % 4 == 1) r.spare->setLocalPosition(r.spare->localPosition() + Vec3(0.05f, 0, 0.9f));
         if (f % 5 == 2) r.spare->setLocalRotation(angleAxis(float(f) * 2.0f, Vec3(0, 1, 0)));
         // Kept again at once, while the anchor's stays stale.
         (void)r.spare->localToWorld();
         bobAndSpin(r, f);
     },
     true},
    {"AnchorStandsAndIsQueried", true, Vec3(-4, 0, 12), nullptr,
     [](Rig& r, int f) {
         if (f % 3 != 2) followTrack(r, f);
         if (f % 2 == 1) (void)r.levels[0]->position();
         bobAndSpin(r, f);
     },
     true},
    {"AnchorStandsAndSwapsParents", false, Vec3(20, 1, -30), nullptr,
     [](Rig& r, int f) {
         bobAndSpin(r, f);
         r.spare->setLocalPosition(r.spare->localPosition() + Vec3(0, 0, 0.4f));
         if (f % 6 == 3) {
             // The same local values under the other parent.
             Transform& anchor = *r.levels[0];
             anchor.setParent(anchor.parent() == r.spare ? r.spare->parent() : r.spare, false);
         }
     },
     true},
    {"FarFromTheOrigin", false, Vec3(3000, -200, -7000), nullptr,
     [](Rig& r, int f) {
         followTrack(r, f);
         bobAndSpin(r, f);
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Hulls, CoarseHullTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.what);
                         });

class CoarseHullLevelTest : public testkit::EngineTest {};

TEST_F(CoarseHullLevelTest, ReachAboutALevelNotAboveTheVolumeThrows) {
    Object* a = createObject("A");
    Object* b = createObject("B");
    Collider* volume = createObject("V", &a->transform())->add<BoxCollider>();
    EXPECT_NO_THROW((void)volume->reachAbout(a->transform()));
    EXPECT_NO_THROW((void)volume->reachAbout(volume->transform()));
    EXPECT_THROW((void)volume->reachAbout(b->transform()), std::invalid_argument);
}

// Two parents that went through the same steps hold the same world stamp: the box kept under one is not
// the box under the other.
TEST_F(CoarseHullLevelTest, TheKeptBoxFollowsTheAnchorToAnotherParent) {
    Object* a = createObject("A");
    Object* b = createObject("B");
    a->transform().setLocalPosition(Vec3(0, 0, 0));
    b->transform().setLocalPosition(Vec3(5, 0, 40));
    Transform& anchor = createObject("Anchor", &a->transform())->transform();
    anchor.setLocalPosition(Vec3(0.5f, 0, 1));
    Collider* volume = createObject("V", &anchor)->add<BoxCollider>(Vec3(0.0f), Vec3(1.0f));
    volume->setCoarseHull(anchor, Vec3(0.0f), 1.0f);
    (void)a->transform().localToWorld();
    (void)b->transform().localToWorld();
    ASSERT_EQ(a->transform().worldStamp(), b->transform().worldStamp());
    Bounds box;
    ASSERT_TRUE(PhysicsControl::coarseBounds(*volume, box));
    EXPECT_NEAR(box.center.z, 1.0f, 0.01f);
    anchor.setParent(&b->transform(), false);
    ASSERT_TRUE(PhysicsControl::coarseBounds(*volume, box));
    EXPECT_NEAR(box.center.x, 5.5f, 0.01f);
    EXPECT_NEAR(box.center.z, 41.0f, 0.01f);
}

}  // namespace
