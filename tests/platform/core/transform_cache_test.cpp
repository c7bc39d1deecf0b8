#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/math/rotation.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/rect_transform.hpp"

using namespace platform;

namespace {

using TransformCacheTest = testkit::EngineTest;

std::vector<const Transform*> topDown(const Transform& t) {
    std::vector<const Transform*> chain;
    for (const Transform* p = &t; p; p = p->parent()) chain.insert(chain.begin(), p);
    return chain;
}

// The world matrix folded from the root with no cache, in the order the transform composes it.
Mat4 uncachedWorld(const Transform& t) {
    Mat4 world(1.0f);
    bool first = true;
    for (const Transform* level : topDown(t)) {
        const Mat4 local = trs(level->localPosition(), level->localRotation(), level->localScale());
        world = first ? local : world * local;
        first = false;
    }
    return world;
}

Quat uncachedRotation(const Transform& t) {
    Quat rot = identityQuat();
    bool first = true;
    for (const Transform* level : topDown(t)) {
        rot = first ? level->localRotation() : rot * level->localRotation();
        first = false;
    }
    return rot;
}

// Same bits, not just close: the caches (the inverse too) must never change a result.
void expectExact(const Transform& t, const std::string& when) {
    EXPECT_EQ(t.localToWorld(), uncachedWorld(t)) << t.object().name() << " " << when;
    EXPECT_EQ(t.rotation(), uncachedRotation(t)) << t.object().name() << " " << when;
    EXPECT_EQ(t.worldToLocal(), glm::inverse(uncachedWorld(t))) << t.object().name() << " " << when;
}

// An ancestor changed after a rotation-only query: both the rotation and the matrix must follow.
TEST_F(TransformCacheTest, RotationQueriesDoNotHideLaterAncestorChanges) {
    Object* root = createObject("Root");
    Object* mid = createObject("Mid", &root->transform());
    Object* leaf = createObject("Leaf", &mid->transform());
    mid->transform().setLocalPosition(Vec3(0, 0, 3));
    leaf->transform().setLocalPosition(Vec3(1, 0, 0));
    leaf->transform().setLocalEulerAngles(Vec3(0, 30, 0));
    expectExact(leaf->transform(), "at first");

    leaf->transform().setLocalEulerAngles(Vec3(10, 0, 0));
    (void)leaf->transform().rotation();  // rotations cached, matrices still stale
    root->transform().setLocalEulerAngles(Vec3(0, 90, 0));
    expectExact(leaf->transform(), "after the root turned");

    (void)mid->transform().rotation();
    mid->transform().setLocalPosition(Vec3(0, 5, 0));  // a move leaves rotations alone
    expectExact(leaf->transform(), "after the middle moved");
    (void)leaf->transform().rotation();
    root->transform().setLocalScale(Vec3(2));
    expectExact(leaf->transform(), "after the root scaled");

    leaf->transform().setParent(&root->transform(), true);
    expectExact(leaf->transform(), "after reparenting");
    root->transform().setRotation(platform::euler(0, 0, 45));
    expectExact(leaf->transform(), "after the new parent turned");
}

// Random edits, reparenting and queries over a branching tree, one level checked at a time so the
// caches stay half stale, and every level checked now and then.
TEST_F(TransformCacheTest, RandomEditsAndQueriesMatchAnUncachedFold) {
    std::vector<Transform*> nodes;
    nodes.push_back(&createObject("N0")->transform());
    for (int i = 1; i < 12; ++i) {
        Transform* parent = nodes[size_t(i < 6 ? i - 1 : i % 4)];
        nodes.push_back(&createObject("N" + std::to_string(i), parent)->transform());
    }
    std::mt19937 rng(7);
    auto pick = [&] { return nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(rng)]; };
    auto value = [&] { return std::uniform_real_distribution<float>(-3.0f, 3.0f)(rng); };
    auto turn = [&] { return platform::euler(value() * 60.0f, value() * 60.0f, value() * 60.0f); };
    for (int step = 0; step < 3000; ++step) {
        Transform* t = pick();
        switch (std::uniform_int_distribution<int>(0, 8)(rng)) {
            case 0:
                t->setLocalPosition(Vec3(value(), value(), value()));
                break;
            case 1:
                t->setLocalRotation(turn());
                break;
            case 2:
                t->setLocalScale(Vec3(1.0f + value() * 0.2f));
                break;
            case 3:
                t->setRotation(turn());
                break;
            case 4:
                t->setPosition(Vec3(value(), value(), value()));
                break;
            case 5: {
                Transform* parent = pick();
                if (parent != t && !parent->isChildOf(*t)) t->setParent(parent, step % 2 == 0);
                break;
            }
            case 6:
                (void)t->rotation();
                break;
            case 7:
                (void)t->position();
                break;
            default:
                expectExact(*t, "at step " + std::to_string(step));
                break;
        }
        if (step % 100 == 99) {
            for (Transform* each : nodes) expectExact(*each, "at step " + std::to_string(step));
        }
        if (HasFailure()) return;
    }
}

// Rect transforms never cache their matrix; their rotations and their plain children still follow.
TEST_F(TransformCacheTest, RectLevelsFollowTheirPlainParent) {
    Object* plain = createObject("Plain");
    Object* rect = ui::createUIObject("Rect", &plain->transform());
    Object* inner = ui::createUIObject("Inner", &rect->transform());
    Object* tip = createObject("Tip", &inner->transform());
    rect->transform().setLocalEulerAngles(Vec3(0, 0, 20));
    tip->transform().setLocalPosition(Vec3(1, 2, 0));
    expectExact(tip->transform(), "at first");
    (void)inner->transform().rotation();
    (void)tip->transform().rotation();
    plain->transform().setLocalEulerAngles(Vec3(0, 90, 0));
    expectExact(inner->transform(), "after the plain root turned");
    expectExact(tip->transform(), "after the plain root turned");
    (void)tip->transform().position();
    static_cast<ui::RectTransform&>(rect->transform()).setAnchoredPosition(Vec2(5, 0));
    expectExact(tip->transform(), "after the rect moved");
}

// A rotation query under a stale parent brings the parent up to date too, at once when the level
// above it is kept or there is none, by the whole walk otherwise. Both levels must give the uncached
// fold's bits, and later writes above must still reach them and their siblings.
TEST_F(TransformCacheTest, RotationQueriesUnderAStaleParentKeepBothLevelsExact) {
    enum class Above { None, Kept, Stale, Rect };
    struct Case {
        const char* what;
        Above above;
        bool aboveTurnedFirst;  // the level above turned and was queried before the parent went stale
    };
    const std::vector<Case> cases = {
        {"the parent is a root", Above::None, false},
        {"the level above is kept", Above::Kept, false},
        {"the level above turned and was queried", Above::Kept, true},
        {"the level above is stale too", Above::Stale, false},
        {"the level above is a rect level", Above::Rect, false},
    };
    const auto turn = [](Transform& t, Vec3 degrees) {
        t.setLocalRotation(t.localRotation() * platform::euler(degrees));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* top = createObject("Top");
        Object* above = c.above == Above::None   ? nullptr
                        : c.above == Above::Rect ? ui::createUIObject("Above", &top->transform())
                                                 : createObject("Above", &top->transform());
        Object* parent = createObject("Parent", above ? &above->transform() : nullptr);
        Object* sibling = above ? createObject("Sibling", &above->transform()) : nullptr;
        Object* leaf = createObject("Leaf", &parent->transform());
        top->transform().setLocalEulerAngles(Vec3(0, 0, 15));
        if (above) above->transform().setLocalEulerAngles(Vec3(0, 0, 20));
        parent->transform().setLocalEulerAngles(Vec3(0, 30, 0));
        leaf->transform().setLocalPosition(Vec3(1, 0, 0));
        leaf->transform().setLocalEulerAngles(Vec3(10, 0, 0));
        (void)leaf->transform().localToWorld();
        if (sibling) (void)sibling->transform().localToWorld();
        if (c.aboveTurnedFirst) {
            turn(above->transform(), Vec3(0, 15, 0));
            (void)above->transform().rotation();
        } else if (c.above == Above::Stale) {
            turn(top->transform(), Vec3(0, 0, 35));
        } else {
            turn(parent->transform(), Vec3(0, 25, 0));
        }
        EXPECT_EQ(leaf->transform().rotation(), uncachedRotation(leaf->transform()));
        EXPECT_EQ(parent->transform().rotation(), uncachedRotation(parent->transform()));
        if (above) {
            turn(above->transform(), Vec3(5, 0, 0));
            // Rotations first: a matrix query would compose them again on its way.
            for (Object* o : {parent, sibling, leaf})
                EXPECT_EQ(o->transform().rotation(), uncachedRotation(o->transform())) << o->name();
            for (Object* o : {parent, sibling, leaf})
                expectExact(o->transform(), "after the level above turned");
        }
        turn(parent->transform(), Vec3(0, 0, 40));
        expectExact(leaf->transform(), "after the parent turned");
        destroy(top);
        if (!above) destroy(parent);
        step();
        if (HasFailure()) return;
    }
}

// A matrix query at the foot of a stale chain composes every level down to it at once, however long
// the chain, wherever the nearest kept level is and whichever local matrices are stale. Every level
// must then give the uncached fold's bits, and a later turn of the top must still reach all of them
// and each level's side branch.
TEST_F(TransformCacheTest, QueriesAtTheFootOfLongStaleChainsKeepEveryLevelExact) {
    struct Case {
        const char* what;
        int depth;
        int keptLevel;  // queried before the foot, so the walk starts below it; -1 for none
        int rectLevel;  // -1 for none
        bool turned;    // every level below the kept one turned, so its local matrix is stale
    };
    const std::vector<Case> cases = {
        {"two levels up to the root", 2, -1, -1, false},
        {"sixteen levels up to the root", 16, -1, -1, true},
        {"seventeen levels up to the root", 17, -1, -1, false},
        {"sixteen stale levels below a kept one", 20, 3, -1, true},
        {"seventeen stale levels below a kept one", 20, 2, -1, false},
        {"forty levels, turned", 40, -1, -1, true},
        {"a rect level in the middle", 8, -1, 4, true},
        {"a rect level below a kept one", 8, 2, 5, false},
        {"a rect foot", 6, -1, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Transform*> spine;
        std::vector<Transform*> all;
        for (int d = 0; d < c.depth; ++d) {
            Transform* parent = spine.empty() ? nullptr : spine.back();
            const std::string name = "S" + std::to_string(d);
            Object* o = d == c.rectLevel ? ui::createUIObject(name, parent) : createObject(name, parent);
            Transform& t = o->transform();
            if (d != c.rectLevel) t.setLocalPosition(Vec3(0.5f, 0.25f * float(d % 3), -0.125f));
            t.setLocalEulerAngles(Vec3(3.0f * float(d % 4), 7, 11.0f * float(d % 2)));
            if (d % 5 == 2) t.setLocalScale(Vec3(1.25f, 0.75f, 1.0f));
            spine.push_back(&t);
            all.push_back(&t);
            Object* side = createObject("B" + name, &t);
            side->transform().setLocalPosition(Vec3(0, 0, 1));
            all.push_back(&side->transform());
        }
        for (Transform* t : all) (void)t->localToWorld();  // every cache up to date
        const auto turn = [](Transform& t, Vec3 degrees) {
            t.setLocalRotation(t.localRotation() * platform::euler(degrees));
        };
        // A turn leaves every level below stale for both caches, so the walk must clean them again.
        spine.front()->setLocalPosition(spine.front()->localPosition() + Vec3(0, 0, 3));
        turn(*spine.front(), Vec3(0, 0, 9));
        if (c.keptLevel >= 0) (void)spine[size_t(c.keptLevel)]->localToWorld();
        if (c.turned) {
            for (size_t d = size_t(c.keptLevel + 1); d < spine.size(); ++d) turn(*spine[d], Vec3(0, 0, 2));
        }
        (void)spine.back()->localToWorld();
        // Rotations first: a matrix query on a level whose walk kept a wrong one would hide it.
        for (Transform* t : spine) EXPECT_EQ(t->rotation(), uncachedRotation(*t)) << t->object().name();
        // The side branches wait: their one-level queries would mend the flags the walk must set.
        for (Transform* t : spine) expectExact(*t, "after the query at the foot");
        turn(*spine.front(), Vec3(0, 30, 0));
        for (Transform* t : all) expectExact(*t, "after the top turned");
        destroy(&spine.front()->object());
        step();
        if (HasFailure()) return;
    }
}

// A change at any level reaches every level below it, however deep and branching the tree is: the
// marking walks shallow levels and deep ones differently.
TEST_F(TransformCacheTest, ChangesReachEveryLevelOfDeepBranchingTrees) {
    struct Case {
        const char* what;
        int depth;
        int changedLevel;
    };
    const std::vector<Case> cases = {
        {"shallow tree, root moved", 6, 0},
        {"deep tree, root moved", 90, 0},
        {"deep tree, middle level moved", 90, 20},
        {"deep tree, level below the middle moved", 90, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Transform*> spine;
        std::vector<Transform*> all;
        Object* root = createObject("Root");
        spine.push_back(&root->transform());
        all.push_back(spine.back());
        for (int d = 1; d < c.depth; ++d) {
            Object* o = createObject("S" + std::to_string(d), spine.back());
            o->transform().setLocalPosition(Vec3(0.5f, 0.25f, 0));
            o->transform().setLocalEulerAngles(Vec3(0, 7, 0));
            spine.push_back(&o->transform());
            all.push_back(spine.back());
            // A side branch of two levels every few levels.
            if (d % 7 == 0) {
                Object* side = createObject("B" + std::to_string(d), spine[size_t(d - 1)]);
                side->transform().setLocalPosition(Vec3(0, 0, 1));
                all.push_back(&side->transform());
                all.push_back(&createObject("BB" + std::to_string(d), &side->transform())->transform());
            }
        }
        for (Transform* t : all) (void)t->localToWorld();  // every cache up to date
        Transform* changed = spine[size_t(c.changedLevel)];
        changed->setLocalPosition(changed->localPosition() + Vec3(0, 0, 3));
        for (Transform* t : all) expectExact(*t, "after the move");
        for (Transform* t : all) (void)t->rotation();
        changed->setLocalRotation(changed->localRotation() * platform::euler(0, 0, 30));
        for (Transform* t : all) expectExact(*t, "after the turn");
        destroy(root);
        step();
        if (HasFailure()) return;
    }
}

// A level marked while it had no children gains one later: once the child's caches hold, every
// later write above must reach it, however the child came and whatever was asked of it.
TEST_F(TransformCacheTest, ALevelMarkedWhileChildlessPassesLaterWritesToItsNewChildren) {
    enum class Arrival { Created, ReparentedKeepingWorld, ReparentedKeepingLocal };
    enum class Query { Matrix, Rotation };
    struct Case {
        const char* what;
        Arrival arrival;
        bool firstTurned;  // the childless level's first write turns it, or only moves it
        Query query;
        bool writeAbove;  // the later write is on the level's parent, or on the level itself
    };
    const std::vector<Case> cases = {
        {"created, moved, matrix, level turned", Arrival::Created, false, Query::Matrix, false},
        {"created, turned, rotation, level turned", Arrival::Created, true, Query::Rotation, false},
        {"kept world, moved, rotation, parent turned", Arrival::ReparentedKeepingWorld, false,
         Query::Rotation, true},
        {"kept world, turned, matrix, parent moved", Arrival::ReparentedKeepingWorld, true, Query::Matrix,
         true},
        {"kept local, turned, rotation, level turned", Arrival::ReparentedKeepingLocal, true, Query::Rotation,
         false},
        {"kept local, moved, matrix, parent turned", Arrival::ReparentedKeepingLocal, false, Query::Matrix,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* top = createObject("Top");
        Object* level = createObject("Level", &top->transform());
        level->transform().setLocalPosition(Vec3(0, 1, 0));
        Object* other = createObject("Other");
        other->transform().setLocalEulerAngles(Vec3(0, 60, 0));
        (void)level->transform().localToWorld();
        if (c.firstTurned)
            top->transform().setLocalRotation(platform::euler(0, 0, 15));
        else
            top->transform().setLocalPosition(Vec3(2, 0, 0));
        (void)top->transform().localToWorld();
        Transform* child = nullptr;
        if (c.arrival == Arrival::Created) {
            child = &createObject("Child", &level->transform())->transform();
        } else {
            child = &createObject("Child", &other->transform())->transform();
            (void)child->localToWorld();
            child->setParent(&level->transform(), c.arrival == Arrival::ReparentedKeepingWorld);
        }
        child->setLocalPosition(child->localPosition() + Vec3(1, 0, 0));
        Transform* leaf = &createObject("Leaf", child)->transform();
        leaf->setLocalPosition(Vec3(0, 0, 1));
        if (c.query == Query::Matrix)
            (void)leaf->localToWorld();
        else
            (void)leaf->rotation();
        Transform& written = c.writeAbove ? top->transform() : level->transform();
        if (c.writeAbove && c.firstTurned)
            written.setLocalPosition(written.localPosition() + Vec3(0, 0, 3));
        else
            written.setLocalRotation(written.localRotation() * platform::euler(0, 35, 0));
        for (const Transform* t : {&level->transform(), child, leaf}) {
            EXPECT_EQ(t->rotation(), uncachedRotation(*t)) << t->object().name() << " rotation first";
        }
        for (const Transform* t : {&level->transform(), child, leaf}) expectExact(*t, "after the write");
        destroy(top);
        destroy(other);
        step();
        if (HasFailure()) return;
    }
}

// Once a walk has marked every level below a parent, the next walk skips them until one of their
// caches comes to hold again: a query on any level below (alone, or after the parent's, which takes
// the one-level path), then any write on the parent, must reach every level, sibling or not.
TEST_F(TransformCacheTest, AWriteAfterAnyQueryBelowReachesEveryLevel) {
    enum class Query { Matrix, Rotation, Inverse, MatrixAfterParent, RotationAfterParent };
    struct Write {
        const char* what;
        std::function<void(Transform&)> write;
    };
    const std::vector<Write> writes = {
        {"moved", [](Transform& t) { t.setLocalPosition(t.localPosition() + Vec3(0, 0, 2)); }},
        {"turned", [](Transform& t) { t.setLocalRotation(t.localRotation() * platform::euler(0, 25, 0)); }},
        {"scaled", [](Transform& t) { t.setLocalScale(t.localScale() * 1.5f); }},
        {"placed",
         [](Transform& t) {
             t.setLocalPositionAndWorldRotation(t.localPosition() + Vec3(1, 0, 0),
                                                t.rotation() * platform::euler(5, 0, 0));
         }},
    };
    for (const Write& first : writes) {
        for (const Write& second : writes) {
            for (int queried = 0; queried < 4; ++queried) {
                for (Query query : {Query::Matrix, Query::Rotation, Query::Inverse, Query::MatrixAfterParent,
                                    Query::RotationAfterParent}) {
                    SCOPED_TRACE(std::string(first.what) + ", then " + second.what + ", level " +
                                 std::to_string(queried) + ", query " + std::to_string(int(query)));
                    Object* top = createObject("Top");
                    Object* parent = createObject("Parent", &top->transform());
                    parent->transform().setLocalEulerAngles(Vec3(0, 0, 20));
                    Object* left = createObject("Left", &parent->transform());
                    left->transform().setLocalPosition(Vec3(-1, 0, 0));
                    Object* right = createObject("Right", &parent->transform());
                    right->transform().setLocalPosition(Vec3(1, 0, 0));
                    right->transform().setLocalEulerAngles(Vec3(0, 40, 0));
                    Object* tip = createObject("Tip", &right->transform());
                    tip->transform().setLocalPosition(Vec3(0, 1, 0));
                    const std::vector<Transform*> all = {&parent->transform(), &left->transform(),
                                                         &right->transform(), &tip->transform()};
                    for (Transform* t : all) (void)t->localToWorld();
                    first.write(parent->transform());  // every level below is marked now
                    Transform& asked = *all[size_t(queried)];
                    Transform& above = asked.parent() ? *asked.parent() : asked;
                    if (query == Query::MatrixAfterParent) (void)above.localToWorld();
                    if (query == Query::RotationAfterParent) (void)above.rotation();
                    if (query == Query::Matrix || query == Query::MatrixAfterParent)
                        (void)asked.localToWorld();
                    if (query == Query::Rotation || query == Query::RotationAfterParent)
                        (void)asked.rotation();
                    if (query == Query::Inverse) (void)asked.worldToLocal();
                    second.write(parent->transform());
                    for (Transform* t : all) expectExact(*t, "after both writes");
                    destroy(top);
                    step();
                    if (HasFailure()) return;
                }
            }
        }
    }
}

}  // namespace

namespace {

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Writing a value a level already holds keeps the caches; a value that only compares equal (a zero of
// the other sign, the opposite quaternion) is a change, and moving a level keeps the rotations below it.
TEST_F(TransformCacheTest, RewrittenValuesKeepOrRenewTheCachesBitForBit) {
    struct Case {
        const char* what;
        std::function<void(Transform& root)> write;
    };
    const std::vector<Case> cases = {
        {"same position", [](Transform& t) { t.setLocalPosition(t.localPosition()); }},
        {"zero of the other sign", [](Transform& t) { t.setLocalPosition(Vec3(-0.0f, 1, 0)); }},
        {"same rotation", [](Transform& t) { t.setLocalRotation(t.localRotation()); }},
        {"opposite quaternion", [](Transform& t) { t.setLocalRotation(-t.localRotation()); }},
        {"same scale", [](Transform& t) { t.setLocalScale(t.localScale()); }},
        {"scale flipped", [](Transform& t) { t.setLocalScale(Vec3(2, -0.5f, 2)); }},
        {"moved", [](Transform& t) { t.setLocalPosition(Vec3(4, 1, 0)); }},
        {"moved and turned at once",
         [](Transform& t) { t.setLocalPositionAndRotation(Vec3(4, 1, 0), platform::euler(0, 50, 0)); }},
        {"turned, same position at once",
         [](Transform& t) { t.setLocalPositionAndRotation(t.localPosition(), platform::euler(0, 50, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The written level is a root, whose world matrix is its local one, so a sign of zero shows.
        Object* root = createObject("Root");
        root->transform().setLocalPosition(Vec3(0.0f, 1, 0));
        root->transform().setLocalScale(Vec3(2, 0.5f, 2));
        root->transform().setLocalEulerAngles(Vec3(10, 0, 0));
        Object* mid = createObject("Mid", &root->transform());
        mid->transform().setLocalEulerAngles(Vec3(0, 30, 0));
        Object* leaf = createObject("Leaf", &mid->transform());
        leaf->transform().setLocalPosition(Vec3(1, 2, 3));
        const std::vector<Transform*> all = {&root->transform(), &mid->transform(), &leaf->transform()};
        for (Transform* t : all) {
            (void)t->worldToLocal();
            (void)t->rotation();
        }
        c.write(root->transform());
        for (Transform* t : all) {
            (void)t->rotation();  // rotation first: a move must not leave it stale
            EXPECT_TRUE(sameBits(t->localToWorld(), uncachedWorld(*t))) << t->object().name();
            expectExact(*t, "after the write");
        }
        destroy(root);
        step();
        if (HasFailure()) return;
    }
}

namespace {

struct WritePath {
    const char* what;
    std::function<void(Transform& mid, float amount)> write;
};

// Every way of writing a level's values, each given a different amount on each call; the two
// reparenting ones move the level between the root and its first child.
const std::vector<WritePath>& writePaths() {
    static const std::vector<WritePath> paths = {
        {"local position", [](Transform& t, float a) { t.setLocalPosition(Vec3(a, 1, -a)); }},
        {"local rotation", [](Transform& t, float a) { t.setLocalRotation(platform::euler(a * 9, a, 0)); }},
        {"local scale", [](Transform& t, float a) { t.setLocalScale(Vec3(1 + a * 0.1f, 1, 2)); }},
        {"local euler angles", [](Transform& t, float a) { t.setLocalEulerAngles(Vec3(0, a * 11, 3)); }},
        {"world position", [](Transform& t, float a) { t.setPosition(Vec3(a, -a, 2)); }},
        {"world rotation", [](Transform& t, float a) { t.setRotation(platform::euler(0, a * 13, a)); }},
        {"local position and rotation",
         [](Transform& t, float a) {
             t.setLocalPositionAndRotation(Vec3(0, a, 1), platform::euler(a, 0, 0));
         }},
        {"world position and rotation",
         [](Transform& t, float a) { t.setPositionAndRotation(Vec3(a, 0, 1), platform::euler(0, 0, a)); }},
        {"local position, world rotation",
         [](Transform& t, float a) {
             t.setLocalPositionAndWorldRotation(Vec3(a, 2, 0), platform::euler(a * 7, a, 0));
         }},
        {"local position, same world rotation",
         [](Transform& t, float a) { t.setLocalPositionAndWorldRotation(Vec3(a, 2, 0), t.rotation()); }},
        {"same local position, world rotation",
         [](Transform& t, float a) {
             t.setLocalPositionAndWorldRotation(t.localPosition(), platform::euler(0, a * 5, 0));
         }},
        {"translated", [](Transform& t, float a) { t.translate(Vec3(a, 0, 1)); }},
        {"rotated", [](Transform& t, float a) { t.rotate(Vec3(a, a * 3, 0)); }},
        {"rotated in world space", [](Transform& t, float a) { t.rotate(Vec3(0, a * 3, a), Space::World); }},
        {"looking at a point", [](Transform& t, float a) { t.lookAt(Vec3(a * 5, 1, 9)); }},
        {"reparented keeping world",
         [](Transform& t, float a) {
             Transform& top = t.root();
             t.setParent(t.parent() == &top ? top.child(0) : &top, true);
             t.setLocalPosition(t.localPosition() + Vec3(a, 0, 0));
         }},
        {"reparented keeping local",
         [](Transform& t, float) {
             Transform& top = t.root();
             t.setParent(t.parent() == &top ? top.child(0) : &top, false);
         }},
    };
    return paths;
}

}  // namespace

// Each write path, at a level between a turned, scaled root and a two-level tail whose caches were
// all up to date (matrix first, or rotation first, or the inverse), leaves every level bit-exact;
// the world stamp moves below it, and its place stamp moves with a move.
TEST_F(TransformCacheTest, EveryWritePathRenewsTheCachesBelowIt) {
    enum class Query { Matrix, Rotation, Inverse };
    for (const WritePath& path : writePaths()) {
        for (Query first : {Query::Matrix, Query::Rotation, Query::Inverse}) {
            SCOPED_TRACE(std::string(path.what) + (first == Query::Matrix     ? ", matrix first"
                                                   : first == Query::Rotation ? ", rotation first"
                                                                              : ", inverse first"));
            Object* root = createObject("Root");
            root->transform().setLocalPosition(Vec3(1, 2, 3));
            root->transform().setLocalEulerAngles(Vec3(20, 40, 0));
            root->transform().setLocalScale(Vec3(2, 1.5f, 0.5f));
            Object* other = createObject("Other", &root->transform());
            other->transform().setLocalEulerAngles(Vec3(0, 0, 70));
            Object* mid = createObject("Mid", &root->transform());
            Object* low = createObject("Low", &mid->transform());
            low->transform().setLocalPosition(Vec3(0, 1, 0));
            low->transform().setLocalEulerAngles(Vec3(0, 30, 0));
            Object* tip = createObject("Tip", &low->transform());
            tip->transform().setLocalPosition(Vec3(0.5f, 0, 0));
            const std::vector<Transform*> all = {&root->transform(), &other->transform(), &mid->transform(),
                                                 &low->transform(), &tip->transform()};
            for (int round = 1; round <= 3; ++round) {
                for (Transform* t : all) {
                    if (first == Query::Rotation) (void)t->rotation();
                    if (first == Query::Inverse) (void)t->worldToLocal();
                    (void)t->localToWorld();
                }
                const uint64_t worldBefore = tip->transform().worldStamp();
                const Mat4 localBefore = trs(mid->transform().localPosition(),
                                             mid->transform().localRotation(), mid->transform().localScale());
                const Mat4 tipBefore = uncachedWorld(tip->transform());
                path.write(mid->transform(), float(round));
                const bool changed = !sameBits(localBefore, trs(mid->transform().localPosition(),
                                                                mid->transform().localRotation(),
                                                                mid->transform().localScale())) ||
                                     !sameBits(tipBefore, uncachedWorld(tip->transform()));
                if (changed) {
                    EXPECT_NE(tip->transform().worldStamp(), worldBefore) << "round " << round;
                }
                for (Transform* t : all) {
                    // A rotation asked before any matrix must not come from a stale cache.
                    if (first == Query::Rotation) {
                        EXPECT_EQ(t->rotation(), uncachedRotation(*t))
                            << t->object().name() << " in round " << round;
                    }
                    expectExact(*t, "in round " + std::to_string(round));
                }
            }
            destroy(root);
            step();
            if (HasFailure()) return;
        }
    }
}

// The combined setter gives the very values, bits and stamps the two setters give one after the
// other, on a root, under a turned parent, and for a rect transform.
TEST_F(TransformCacheTest, LocalPositionAndWorldRotationMatchTheTwoSetters) {
    struct Case {
        const char* what;
        bool rect;
        bool parented;
        Vec3 position;
        std::optional<Quat> rotation;  // none: the world rotation it has
    };
    const Quat turn = platform::euler(10, 80, -5);
    const std::vector<Case> cases = {
        {"root, moved and turned", false, false, Vec3(1, 2, 3), turn},
        {"root, nothing changed", false, false, Vec3(0, 0.5f, 0), platform::euler(0, 30, 0)},
        {"child, moved and turned", false, true, Vec3(1, 2, 3), turn},
        {"child, moved only", false, true, Vec3(1, 2, 3), std::nullopt},
        {"child, turned only", false, true, Vec3(0, 0.5f, 0), turn},
        {"child, unnormalised rotation", false, true, Vec3(4, 0, 0), Quat(2, 0, 1, 0)},
        {"rect child, moved and turned", true, true, Vec3(1, 2, 3), turn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto build = [&](const std::string& name) {
            Object* parent = createObject(name + "Parent");
            parent->transform().setLocalEulerAngles(Vec3(0, 0, 33));
            parent->transform().setLocalScale(Vec3(1.5f));
            Object* level = c.rect ? ui::createUIObject(name, c.parented ? &parent->transform() : nullptr)
                                   : createObject(name, c.parented ? &parent->transform() : nullptr);
            level->transform().setLocalPosition(Vec3(0, 0.5f, 0));
            level->transform().setRotation(platform::euler(0, 30, 0));
            Object* below = createObject(name + "Below", &level->transform());
            below->transform().setLocalPosition(Vec3(0, 0, 1));
            (void)below->transform().localToWorld();
            return std::pair<Object*, Transform*>(parent, &level->transform());
        };
        auto [twoParent, two] = build("Two");
        auto [oneParent, one] = build("One");
        const Quat wanted = c.rotation ? *c.rotation : two->rotation();
        const uint64_t placeBefore[] = {one->placeStamp(), two->placeStamp()};
        const uint64_t worldBefore[] = {one->worldStamp(), two->worldStamp()};
        two->setLocalPosition(c.position);
        two->setRotation(wanted);
        one->setLocalPositionAndWorldRotation(c.position, wanted);
        EXPECT_TRUE(sameBits(one->localPosition(), two->localPosition()));
        EXPECT_TRUE(sameBits(one->localRotation(), two->localRotation()));
        EXPECT_TRUE(sameBits(one->child(0)->rotation(), two->child(0)->rotation()));  // before any matrix
        EXPECT_TRUE(sameBits(one->localToWorld(), two->localToWorld()));
        EXPECT_TRUE(sameBits(one->child(0)->localToWorld(), two->child(0)->localToWorld()));
        // The stamps move (by any amount) exactly when the two setters move them.
        EXPECT_EQ(one->placeStamp() != placeBefore[0], two->placeStamp() != placeBefore[1]);
        EXPECT_EQ(one->worldStamp() != worldBefore[0], two->worldStamp() != worldBefore[1]);
        if (!c.rect) expectExact(*one->child(0), "after the write");
        destroy(twoParent);
        destroy(oneParent);
        if (!c.parented) {
            destroy(&two->object());
            destroy(&one->object());
        }
        step();
        if (HasFailure()) return;
    }
}

// World rotations set under parents that take turns, that turn in place, or whose rotations differ
// in one bit or only in a zero's sign: each local rotation is the plain formula's, whichever
// parent the one before was set under.
TEST_F(TransformCacheTest, WorldRotationsUnderChangingParentsKeepThePlainFormula) {
    const Quat turned = platform::euler(0, 30, 0);
    const Quat oneBitOff(std::nextafter(turned.w, 2.0f), turned.x, turned.y, turned.z);
    const Quat parentTurns[] = {
        identityQuat(), Quat(1.0f, -0.0f, 0.0f, -0.0f), turned, oneBitOff, platform::euler(10, 80, -5),
    };
    const Quat wanted[] = {identityQuat(), platform::euler(0, -45, 3), Quat(2, 0, 1, 0), turned};
    std::vector<Transform*> children;
    for (const Quat& turn : parentTurns) {
        Object* parent = createObject("Parent");
        parent->transform().setLocalRotation(turn);
        children.push_back(&createObject("Child", &parent->transform())->transform());
    }
    auto expectPlain = [](const Transform& child, Quat world, const char* how) {
        const Quat plain = glm::normalize(glm::inverse(child.parent()->rotation()) * world);
        EXPECT_TRUE(sameBits(child.localRotation(), plain)) << how;
    };
    std::mt19937 rng(5);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        // First under the identity parent, which a fresh engine's kept inverse already holds.
        Transform& child = *children[i == 0 ? 0 : rng() % children.size()];
        const Quat world = wanted[rng() % std::size(wanted)];
        if (i % 7 == 3) {
            // The same parent turned in place, by a turn another parent already has.
            const_cast<Transform*>(child.parent())
                ->setLocalRotation(parentTurns[rng() % std::size(parentTurns)]);
        }
        if (i % 2) {
            child.setRotation(world);
            expectPlain(child, world, "setRotation");
        } else {
            child.setLocalPositionAndWorldRotation(Vec3(float(i), 0, 0), world);
            expectPlain(child, world, "setLocalPositionAndWorldRotation");
        }
        if (HasFailure()) return;
    }
}

// lookAt under levels in every state: it must turn exactly as after a position query, which brings
// this level's own matrix up to date first, and the levels below must follow the turn.
TEST_F(TransformCacheTest, LookingAtAPointTurnsAsAfterAPositionQuery) {
    enum class Kind { Plain, Rect };
    struct Case {
        const char* what;
        Kind above;  // the level above the parent
        Kind parent;
        bool moveAbove;
        bool moveParent;
    };
    const std::vector<Case> cases = {
        {"the parent moved under a kept level", Kind::Plain, Kind::Plain, false, true},
        {"the parent and the level above moved", Kind::Plain, Kind::Plain, true, true},
        {"the level above moved", Kind::Plain, Kind::Plain, true, false},
        {"nothing moved", Kind::Plain, Kind::Plain, false, false},
        {"a rect parent moved", Kind::Plain, Kind::Rect, false, true},
        {"the parent moved under a rect level", Kind::Rect, Kind::Plain, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct Chain {
            Object* above;
            Transform* parent;
            Transform* looker;
            Transform* below;
        };
        const auto build = [&](const std::string& name) {
            Object* above = c.above == Kind::Rect ? ui::createUIObject(name + "A") : createObject(name + "A");
            Object* parent = c.parent == Kind::Rect ? ui::createUIObject(name + "P", &above->transform())
                                                    : createObject(name + "P", &above->transform());
            Object* looker = createObject(name + "L", &parent->transform());
            Object* below = createObject(name + "B", &looker->transform());
            above->transform().setLocalEulerAngles(Vec3(0, 25, 5));
            parent->transform().setLocalEulerAngles(Vec3(10, 0, 0));
            if (c.parent == Kind::Plain) parent->transform().setLocalPosition(Vec3(0.5f, 1, -2));
            looker->transform().setLocalPosition(Vec3(0.25f, -0.75f, 3));
            looker->transform().setLocalScale(Vec3(1.5f, 1, 0.5f));
            below->transform().setLocalPosition(Vec3(0, 0, 1));
            (void)below->transform().localToWorld();
            if (c.moveAbove) above->transform().setLocalPosition(Vec3(3, 0, 1));
            if (c.moveParent) {
                if (c.parent == Kind::Rect)
                    static_cast<ui::RectTransform&>(parent->transform()).setAnchoredPosition(Vec2(4, 2));
                else
                    parent->transform().setLocalPosition(Vec3(-1, 2, 0.5f));
            }
            return Chain{above, &parent->transform(), &looker->transform(), &below->transform()};
        };
        const Chain queried = build("Q");
        const Chain looking = build("K");
        const Vec3 target(7, -2, 11);
        (void)queried.looker->position();
        queried.looker->lookAt(target);
        looking.looker->lookAt(target);
        EXPECT_TRUE(sameBits(looking.looker->localRotation(), queried.looker->localRotation()));
        EXPECT_TRUE(sameBits(looking.looker->rotation(), queried.looker->rotation()));
        EXPECT_TRUE(sameBits(looking.below->localToWorld(), queried.below->localToWorld()));
        EXPECT_TRUE(sameBits(looking.looker->localToWorld(), queried.looker->localToWorld()));
        EXPECT_TRUE(sameBits(looking.parent->localToWorld(), queried.parent->localToWorld()));
        destroy(looking.above);
        destroy(queried.above);
        step();
        if (HasFailure()) return;
    }
}
