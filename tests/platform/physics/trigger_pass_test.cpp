/*
 * Checks what the trigger pass reports by building a small scene, stepping, changing one thing,
 * stepping again and comparing callback lines or the pair count. The fixture fixes the frame time
 * so that a step of one frame runs one pass, and Probe components append to its shared log, which
 * take() empties between checks. Several tests run a table of changes; they destroy what a case
 * built and step once more before the next case starts. Where a change should create a pair, the
 * count is first asserted to be zero, so the pair can come only from the change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/math/rotation.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_control.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;
using namespace platform::physics;

namespace {

using Lines = std::vector<std::string>;

// Records the contacts its object is told about: "<object> enter|exit <other object>".
class Probe : public Component {
public:
    // Keeps a reference to the log, which must outlive the component.
    explicit Probe(Lines& out) : out_(out) {}
    void onTriggerEnter(Collider& other) override {
        out_.push_back(name() + " enter " + other.name());
        // Runs after the line is recorded, so whatever the function sets off is logged later. The
        // check is needed because calling an empty std::function throws.
        if (onEnter) onEnter(other);
    }
    void onTriggerExit(Collider& other) override { out_.push_back(name() + " exit " + other.name()); }
    std::function<void(Collider&)> onEnter;

private:
    Lines& out_;
};

// Runs a function in its update.
class Doer : public Component {
public:
    // Asks for the update hook; the function then runs in the first update after the component is
    // added.
    explicit Doer(std::function<void()> fn) : Component(Hooks::Update), fn_(std::move(fn)) {}
    void onUpdate() override {
        // The function is taken out of the member before it is called, so it runs once and later
        // updates find nothing to do.
        if (fn_) std::exchange(fn_, nullptr)();
    }

private:
    std::function<void()> fn_;
};

class TriggerPassTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setFrameDelta(0.02);  // one fixed step, so one pass, per frame
    }
    // Makes a root object whose box is centred on it: at the default size it reaches 0.5 from pos
    // along each axis. The probe makes it log its contacts.
    Object* box(const std::string& name, Vec3 pos, Vec3 size = Vec3(1.0f)) {
        Object* o = createObject(name);
        o->transform().setPosition(pos);
        o->add<BoxCollider>(Vec3(0.0f), size);
        o->add<Probe>(lines);
        return o;
    }
    // Returns the lines so far and leaves the log empty, so the next check sees only what came
    // after.
    Lines take() { return std::exchange(lines, {}); }

    Lines lines;  // outlives the engine, whose teardown still calls hooks
};

TEST_F(TriggerPassTest, EntersAndExitsComeInPairKeyOrderLowerIdFirst) {
    // Created C, A, B: the creation ids, not names or positions, give the order.
    Object* c = box("C", Vec3(0, 0, 0.4f));
    // The centres lie at most 0.4 apart in z and the boxes are 1 long, so all three overlap one
    // another.
    Object* a = box("A", Vec3(0, 0, 0.2f));
    Object* b = box("B", Vec3(0, 0, 0.0f));
    step();
    // By creation C comes before A and A before B, so the pairs come as C-A, C-B, A-B, and within
    // each the older object is told first.
    EXPECT_EQ(take(), (Lines{"C enter A", "A enter C", "C enter B", "B enter C", "A enter B", "B enter A"}));
    EXPECT_EQ(PhysicsControl::pairCount(), 3u);
    step(3);
    EXPECT_TRUE(take().empty()) << "a pair is reported once";

    // B stays at the origin while the others go 50 away on opposite sides, so all three pairs end
    // in one pass and the order of the exits can be checked.
    a->transform().setPosition(Vec3(0, 0, 50));
    c->transform().setPosition(Vec3(0, 0, -50));
    step();
    EXPECT_EQ(take(), (Lines{"C exit A", "A exit C", "C exit B", "B exit C", "A exit B", "B exit A"}));
    EXPECT_EQ(PhysicsControl::pairCount(), 0u);

    const auto& log = PhysicsControl::log();
    // The engine's log holds one entry per pair and event, not one per side told: three enters and
    // three exits, against twelve lines from the probes. take() does not empty it.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].kind, ContactKind::Enter);
    EXPECT_EQ(log[0].first, "C");
    EXPECT_EQ(log[0].second, "A");
    EXPECT_EQ(log[0].frame, 1);
    EXPECT_EQ(log[5].kind, ContactKind::Exit);
    EXPECT_EQ(log[5].first, "A");
    EXPECT_EQ(log[5].second, "B");
    // One step, then three quiet ones, then the one that parts the boxes: the exits fall in frame
    // 5.
    EXPECT_EQ(log[5].frame, 5);
    (void)b;
}

TEST_F(TriggerPassTest, ExitsGoToTheLiveSideOnlyAndReactivationEntersAgain) {
    struct Case {
        const char* how;
        std::function<void(Object*)> kill;
        std::function<void(Object*)> revive;  // null when the volume is gone for good
    };
    // Each entry takes B's volume out in another way. The first two can be undone, so they also
    // check that a volume coming back inside another one is reported as a new contact.
    const std::vector<Case> cases = {
        {"collider disabled", [](Object* o) { o->get<BoxCollider>()->setEnabled(false); },
         [](Object* o) { o->get<BoxCollider>()->setEnabled(true); }},
        {"object deactivated", [](Object* o) { o->setActive(false); }, [](Object* o) { o->setActive(true); }},
        {"object destroyed", [](Object* o) { destroy(o); }, nullptr},
        {"collider destroyed", [](Object* o) { destroy(o->get<BoxCollider>()); }, nullptr},
    };
    for (const Case& k : cases) {
        // Runs each way twice, since a kill from an update happens while a frame is under way and
        // one from the test happens between two frames.
        for (bool insideFrame : {false, true}) {
            SCOPED_TRACE(std::string(k.how) + (insideFrame ? ", inside a frame" : ", between frames"));
            Object* a = box("A", Vec3(0.0f));
            Object* b = box("B", Vec3(0.5f, 0, 0));
            step();
            EXPECT_EQ(take(), (Lines{"A enter B", "B enter A"}));

            if (insideFrame) {
                // Killed in an update: a destroyed volume is freed at the end of this very frame.
                a->add<Doer>([&k, b] { k.kill(b); });
            } else {
                k.kill(b);
            }
            step();
            // B had been in the pair too, but gets no line since it is no longer live.
            EXPECT_EQ(take(), (Lines{"A exit B"}));
            EXPECT_EQ(PhysicsControl::pairCount(), 0u);
            // A further pass must stay silent: the pair has to be forgotten, not reported as ended
            // again.
            step();
            EXPECT_TRUE(take().empty());

            if (k.revive) {
                k.revive(b);
                step();
                EXPECT_EQ(take(), (Lines{"A enter B", "B enter A"})) << "switched on while overlapping";
                // Only in this branch is B's object still to be cleared away with a volume on it;
                // in the other cases the volume is already gone.
                destroy(b);
            }
            destroy(a);
            // The step lets the destroyed objects go, and take() drops any line that causes, so
            // the next round starts with an empty log.
            step();
            take();
        }
    }
}

TEST_F(TriggerPassTest, VolumeKilledByAnEarlierCallbackIsSkippedThisPass) {
    Object* a = box("A", Vec3(0.0f));
    Object* b = box("B", Vec3(0.0f));
    Object* c = box("C", Vec3(0.0f));
    // The name check makes the kill happen on the A-B contact, before A-C and B-C are reported.
    // Those enters still reach the live sides A and B, and their exits follow in the same pass.
    a->get<Probe>()->onEnter = [c](Collider& other) {
        if (other.name() == "B") destroy(c);
    };
    step();
    // A-B first; C dies in A's callback, so it hears nothing, and A is told of the ended A-C pair.
    EXPECT_EQ(take(), (Lines{"A enter B", "B enter A", "A enter C", "B enter C", "A exit C", "B exit C"}));
    // Of the three pairs found, only A-B is left.
    EXPECT_EQ(PhysicsControl::pairCount(), 1u);
    (void)b;
}

TEST_F(TriggerPassTest, LayerMatrixAndIgnoredPairs) {
    Object* a = box("A", Vec3(0.0f));
    Object* b = box("B", Vec3(0.0f));
    a->setLayer(3);
    b->setLayer(5);
    // Set as (5, 3) and read back as (3, 5): the order of the two layers must not matter.
    setLayerCollision(5, 3, false);
    EXPECT_FALSE(layerCollision(3, 5));
    step();
    EXPECT_TRUE(take().empty());

    setLayerCollision(3, 5, true);
    step();
    EXPECT_EQ(take(), (Lines{"A enter B", "B enter A"}));

    // Ignored as (B, A) and asked for as (A, B), since the pair has no order here either. Both
    // volumes are still live, so the contact under way ends with an exit on each side.
    ignorePair(*b->get<Collider>(), *a->get<Collider>());
    EXPECT_TRUE(world().isPairIgnored(*a->get<Collider>(), *b->get<Collider>()));
    step();
    EXPECT_EQ(take(), (Lines{"A exit B", "B exit A"}));
    // Passing false lifts the ignore, and the volumes, which have not moved, enter again.
    ignorePair(*a->get<Collider>(), *b->get<Collider>(), false);
    step();
    EXPECT_EQ(take(), (Lines{"A enter B", "B enter A"}));

    b->setLayer(3);  // a layer's own pair can be switched off as well
    setLayerCollision(3, 3, false);
    step();
    EXPECT_EQ(take(), (Lines{"A exit B", "B exit A"}));

    // Layer 32 is past the end and -1 before the start; both must be refused with an exception.
    EXPECT_THROW(setLayerCollision(0, 32, false), std::invalid_argument);
    EXPECT_THROW(setLayerCollision(-1, 0, false), std::invalid_argument);
}

TEST_F(TriggerPassTest, WorldShapesUseRotationScaleAndCenter) {
    struct Case {
        const char* what;
        std::function<void()> build;
        bool overlap;
    };
    // Adds no probe, as this test looks at the pair count alone.
    auto sphere = [](const char* name, Vec3 pos, float r, Vec3 scale = Vec3(1.0f)) {
        Object* o = createObject(name);
        o->transform().setPosition(pos);
        o->transform().setLocalScale(scale);
        o->add<SphereCollider>(Vec3(0.0f), r);
    };
    // Returns the object so that a case can turn it after placing it.
    auto plain = [](const char* name, Vec3 pos, Vec3 size = Vec3(1.0f), Vec3 center = Vec3(0.0f)) {
        Object* o = createObject(name);
        o->transform().setPosition(pos);
        o->add<BoxCollider>(center, size);
        return o;
    };
    // A unit box turned by 45 degrees reaches sqrt(0.5), about 0.707, along x. The other box
    // begins at x - 0.5: at 0.7 for x = 1.2, which meets the corner, and at 0.72 for x = 1.22,
    // which does not.
    auto turned = [&](float x) {
        plain("R", Vec3(0.0f))->transform().setRotation(euler(Vec3(0, 45, 0)));
        plain("P", Vec3(x, 0, 0));
    };
    // The parent's scale of 2 makes the child's unit box reach x = 1. The other box begins at x -
    // 0.5, so 1.5 touches it and 1.51 leaves a gap of 0.01.
    auto scaledChild = [&](float x) {
        Object* parent = createObject("Parent");
        parent->transform().setLocalScale(Vec3(2.0f));
        Object* child = createObject("Child", &parent->transform());
        child->add<BoxCollider>();
        plain("P", Vec3(x, 0, 0));
    };
    // Touching counts as overlap, so most cases sit on or just beside a limit. The sphere scaled
    // by (1, -3, 1) has radius 0.5 * 3 = 1.5 and touches one of radius 0.5 at distance 2, not at
    // 2.01. The sphere near the corner starts at 0.4 on x and y, inside the box's reach of 0.5, so
    // its bounds overlap the box and the exact distance has to rule it out.
    const std::vector<Case> cases = {
        {"faces touching", [&] { plain("A", Vec3(0.0f)), plain("B", Vec3(1, 0, 0)); }, true},
        {"faces apart", [&] { plain("A", Vec3(0.0f)), plain("B", Vec3(1.01f, 0, 0)); }, false},
        {"turned corner reaches", [&] { turned(1.2f); }, true},  // corner at 0.707
        {"turned corner short", [&] { turned(1.22f); }, false},
        {"edge on edge, both turned",
         [&] {
             // Each box reaches 0.707 towards the other, 1.414 together, which is just more than
             // the 1.4 between their centres.
             plain("A", Vec3(0.0f))->transform().setRotation(euler(Vec3(0, 45, 0)));
             plain("B", Vec3(1.4f, 0, 0))->transform().setRotation(euler(Vec3(0, 45, 0)));
         },
         true},
        {"parent scale doubles the box", [&] { scaledChild(1.5f); }, true},
        {"parent scale, just out", [&] { scaledChild(1.51f); }, false},
        {"box center offset",
         [&] { plain("A", Vec3(0.0f), Vec3(1.0f), Vec3(1, 0, 0)), plain("B", Vec3(2, 0, 0)); }, true},
        {"negative size counts", [&] { plain("A", Vec3(0.0f), Vec3(-1.0f)), plain("B", Vec3(1, 0, 0)); },
         true},
        {"sphere radius by largest |scale|",
         [&] { sphere("S", Vec3(0.0f), 0.5f, Vec3(1, -3, 1)), sphere("T", Vec3(2, 0, 0), 0.5f); }, true},
        {"scaled sphere, just out",
         [&] { sphere("S", Vec3(0.0f), 0.5f, Vec3(1, -3, 1)), sphere("T", Vec3(2.01f, 0, 0), 0.5f); }, false},
        {"sphere touches box face", [&] { sphere("S", Vec3(0, 0, 1), 0.5f), plain("B", Vec3(0.0f)); }, true},
        {"sphere near box corner", [&] { sphere("S", Vec3(0.9f, 0.9f, 0.0f), 0.5f), plain("B", Vec3(0.0f)); },
         false},  // 0.566 from it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.build();
        step();
        EXPECT_EQ(PhysicsControl::pairCount(), c.overlap ? 1u : 0u);
        // Goes through a copy of the root list, so destroying roots cannot disturb the loop.
        for (Object* r : std::vector<Object*>(sceneGraph().roots())) destroy(r);
        // Lets the destroyed volumes leave the world before the next case counts pairs.
        step();
    }
}

// Volumes keep their world shape between passes while nothing above them moves: every change that
// moves a volume, at any level of its chain, must reach the next pass.
TEST_F(TriggerPassTest, LayerChangesBetweenPassesReachTheNextPass) {
    struct Case {
        const char* what;
        std::function<void(Object& a, Object& b)> change;
        size_t pairs;
    };
    // A starts on layer 3 and B on layer 5, and their boxes overlap throughout, so layers alone
    // decide the counts. Layers 6 and 7 are left as they are and meet the others and themselves. C
    // on layer 3 therefore pairs with A but not with B, while D on layer 6 pairs with both and
    // gives 2.
    const std::vector<Case> cases = {
        {"B moved to A's layer", [](Object&, Object& b) { b.setLayer(3); }, 1},
        {"A moved to a layer B's meets", [](Object& a, Object&) { a.setLayer(6); }, 1},
        {"B moved to A's layer and back", [](Object&, Object& b) { b.setLayer(3), b.setLayer(5); }, 0},
        {"B moved to its own layer", [](Object&, Object& b) { b.setLayer(5); }, 0},
        {"both moved to a layer of their own", [](Object& a, Object& b) { a.setLayer(7), b.setLayer(7); }, 1},
        {"B switched off, moved to A's layer, switched on",
         [this](Object&, Object& b) {
             // A pass runs while B is off, then the layer changes before B comes back: switching
             // on must use the layer B has now.
             b.get<Collider>()->setEnabled(false);
             step();
             b.setLayer(3);
             b.get<Collider>()->setEnabled(true);
         },
         1},
        {"C, on A's layer since before, switched on",
         [this](Object&, Object&) {
             Object* c = box("C", Vec3(0.0f));
             c->setLayer(3);
             // Switched off before a pass has seen it on, then left for two passes, so that
             // enabling it is the sole change before the last step.
             c->get<Collider>()->setEnabled(false);
             step(2);
             c->get<Collider>()->setEnabled(true);
         },
         1},
        {"A's and B's layers made to meet", [](Object&, Object&) { setLayerCollision(3, 5, true); }, 1},
        {"D, on a layer both meet since before, switched on",
         [this](Object&, Object&) {
             Object* d = box("D", Vec3(0.0f));
             d->setLayer(6);
             // Off before its first pass, like C above; enabling it must find partners on two
             // different layers.
             d->get<Collider>()->setEnabled(false);
             step(2);
             d->get<Collider>()->setEnabled(true);
         },
         2},
    };
    // The layer matrix is set afresh for each case, because one of them makes layers 3 and 5 meet.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Layer 3 meets neither 5 nor 0, the layer a volume has unless set; 5 meets neither 0, 3 nor itself.
        setLayerCollision(3, 5, false);
        setLayerCollision(3, 0, false);
        setLayerCollision(5, 0, false);
        setLayerCollision(5, 5, false);
        Object* a = box("A", Vec3(0.0f));
        Object* b = box("B", Vec3(0.5f, 0, 0));
        a->setLayer(3);
        b->setLayer(5);
        // The second pass starts from whatever the first one kept, so the change has to get past
        // kept state.
        step(2);
        ASSERT_EQ(PhysicsControl::pairCount(), 0u);
        c.change(*a, *b);
        step();
        EXPECT_EQ(PhysicsControl::pairCount(), c.pairs);
        for (Object* r : std::vector<Object*>(sceneGraph().roots())) destroy(r);
        step();
        take();
    }
}

TEST_F(TriggerPassTest, ChangesBetweenPassesReachTheNextPass) {
    struct Case {
        const char* what;
        std::function<void(Object& grand, Object& parent, Object& leaf)> change;
    };
    // The leaf stands at x = 0.5 + 0.5 + 2 = 3, and its box begins 0.3 beyond the target. Each
    // change closes that gap: the parent at -3 puts the leaf at -0.5, half the grandparent's scale
    // puts it at 0.5 + 0.5 * 2.5 = 1.75, and half a turn puts it at 0.5 - 2.5 = -2. As a root with
    // its local position kept, it stands at 2.
    const std::vector<Case> cases = {
        {"leaf moved", [](Object&, Object&, Object& l) { l.transform().setLocalPosition(Vec3(0.0f)); }},
        {"parent moved", [](Object&, Object& p, Object&) { p.transform().setLocalPosition(Vec3(-3, 0, 0)); }},
        {"grandparent moved", [](Object& g, Object&, Object&) { g.transform().setPosition(Vec3(0.0f)); }},
        {"grandparent scaled", [](Object& g, Object&, Object&) { g.transform().setLocalScale(Vec3(0.5f)); }},
        {"grandparent turned",
         [](Object& g, Object&, Object&) { g.transform().setLocalRotation(euler(Vec3(0, 180, 0))); }},
        {"parent moved, then the leaf queried up to date",
         [](Object&, Object& p, Object& l) {
             // The query after the move brings the leaf's world position up to date before the
             // pass, so the pass cannot rely on finding the leaf out of date to notice the move.
             p.transform().setLocalPosition(Vec3(-3, 0, 0));
             (void)l.transform().position();
         }},
        {"reparented under the other root",
         [](Object&, Object&, Object& l) { l.transform().setParent(nullptr, false); }},
        {"box grown", [](Object&, Object&, Object& l) { l.get<BoxCollider>()->setSize(Vec3(7.0f)); }},
        {"box center moved",
         [](Object&, Object&, Object& l) { l.get<BoxCollider>()->setCenter(Vec3(-3, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box("Target", Vec3(0.0f), Vec3(4.4f, 1, 1));  // x from -2.2 to 2.2
        Object* grand = createObject("Grand");
        grand->transform().setPosition(Vec3(0.5f, 0, 0));
        Object* parent = createObject("Parent", &grand->transform());
        parent->transform().setLocalPosition(Vec3(0.5f, 0, 0));
        Object* leaf = createObject("Leaf", &parent->transform());
        leaf->transform().setLocalPosition(Vec3(2, 0, 0));
        leaf->add<BoxCollider>();  // x from 2.5 to 3.5
        step(2);
        ASSERT_EQ(PhysicsControl::pairCount(), 0u);
        c.change(*grand, *parent, *leaf);
        step();
        EXPECT_EQ(PhysicsControl::pairCount(), 1u);
        for (Object* r : std::vector<Object*>(sceneGraph().roots())) destroy(r);
        step();
        take();
    }
}

TEST_F(TriggerPassTest, AttachedBodyIsTheNearestActiveOne) {
    Object* root = createObject("Root");
    root->add<Body>();
    Object* mid = createObject("Mid", &root->transform());
    Body* midBody = mid->add<Body>();
    Object* leaf = createObject("Leaf", &mid->transform());
    auto* col = leaf->add<SphereCollider>();
    EXPECT_EQ(col->attachedBody(), midBody);
    // A disabled body is passed over and the search goes on upwards, here to the root's.
    midBody->setEnabled(false);
    EXPECT_EQ(col->attachedBody(), root->get<Body>());
    EXPECT_TRUE(col->isTrigger());
    // Without arguments the sphere has radius 0.5, and no level above it is scaled. None of these
    // queries needs a step first.
    EXPECT_FLOAT_EQ(col->bounds().extents.x, 0.5f);
}

TEST_F(TriggerPassTest, InAppRestartDropsPairs) {
    box("A", Vec3(0.0f));
    box("B", Vec3(0.0f));
    step();
    EXPECT_EQ(PhysicsControl::pairCount(), 1u);
    // The count must drop at once, without another pass.
    inAppRestart();
    EXPECT_EQ(PhysicsControl::pairCount(), 0u);
    take();
    box("A", Vec3(0.0f));
    box("B", Vec3(0.0f));
    step();
    // Exactly two lines: the new boxes are reported as a fresh contact although boxes of the same
    // names stood there before, and the old ones take no part.
    EXPECT_EQ(take(), (Lines{"A enter B", "B enter A"}));
}

}  // namespace

namespace {

// Records its index when its object is told of an enter; the first one adds another such
// component to its own object.
class Numbered : public Component {
public:
    Numbered(std::vector<int>& out, int index) : out_(out), index_(index) {}
    void onTriggerEnter(Collider&) override {
        out_.push_back(index_);
        // Only index 0 adds a component, so the added one, with index 1000, would not add another.
        // The number lies above the indices in use, so it would stand out if it were told of this
        // contact.
        if (index_ == 0) object().add<Numbered>(out_, 1000);
    }

private:
    std::vector<int>& out_;
    int index_;
};

// Joins the fixture above with an integer parameter, the number of components on one object.
class TriggerPassComponentsTest : public TriggerPassTest, public testing::WithParamInterface<int> {};

}  // namespace

// Every component the volume's object had when the contact began is told, in add order, however
// many there are; one added by a callback is not told of that same contact.
TEST_P(TriggerPassComponentsTest, AllComponentsAreToldInAddOrderAndAnAddedOneWaits) {
    std::vector<int> told;
    Object* a = createObject("A");
    a->add<BoxCollider>(Vec3(0.0f), Vec3(1.0f));
    for (int i = 0; i < GetParam(); ++i) a->add<Numbered>(told, i);
    // B completes the contact after all the numbered components are in place.
    box("B", Vec3(0.0f));
    step();
    // The list must be 0 to n - 1 in that order; a 1000 at its end would mean the added component
    // was told too.
    std::vector<int> expected;
    for (int i = 0; i < GetParam(); ++i) expected.push_back(i);
    EXPECT_EQ(told, expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, TriggerPassComponentsTest, testing::Values(1, 15, 16, 17, 40),
                         [](const testing::TestParamInfo<int>& info) {
                             // Gives names such as Components16, since GoogleTest takes only
                             // letters, digits and underscores here.
                             return "Components" + std::to_string(info.param);
                         });

namespace {

// Turns its object about the x axis by a degree every frame, so the levels below stay out of date.
class Spinner : public Component {
public:
    Spinner() : Component(Hooks::Update) {}
    void onUpdate() override {
        // Builds on the current rotation, so a change made to the level's position or scale
        // between frames is left alone.
        transform().setLocalRotation(transform().localRotation() * euler(Vec3(1, 0, 0)));
    }
};

}  // namespace

// A volume below a level that turns every frame keeps a box around every turn; each change of a level
// it covers must reach the next pass. Spinning about x keeps every x extent, and the kept box
// (x from -1.87 to 1.87) stays clear of the target (x from 2 to 3) until the change.
TEST_F(TriggerPassTest, ChangesUnderATurningLevelReachTheNextPass) {
    struct Case {
        const char* what;
        std::function<void(Object& top, Object& spin, Object& mid, Object& leaf)> change;
    };
    // Hangs the level under a new root at x and keeps its local values, so the parent link is all
    // that changes on the level itself.
    auto moveUnder = [this](Object& o, float x) {
        Object* other = createObject("Other");
        other->transform().setPosition(Vec3(x, 0, 0));
        o.transform().setParent(&other->transform(), false);
    };
    // The box's centre is 1 from the turning level and its half diagonal is sqrt(0.75) = 0.866,
    // which gives the 1.87 above. The changes bring the box to the target at 2 to 3: moving a
    // level by 3.5 puts its centre at -1 + 3.5 = 2.5, a leaf scale of 7 stretches it to -1 + 3.5 =
    // 2.5, and a scale of -3 on the turning level mirrors it to a centre of 3.
    const std::vector<Case> cases = {
        {"leaf moved",
         [](Object&, Object&, Object&, Object& l) { l.transform().setLocalPosition(Vec3(3.5f, 0, 0)); }},
        {"middle level moved",
         [](Object&, Object&, Object& m, Object&) { m.transform().setLocalPosition(Vec3(2.5f, 0, 0)); }},
        {"turning level moved",
         [](Object&, Object& s, Object&, Object&) { s.transform().setLocalPosition(Vec3(3.5f, 0, 0)); }},
        {"leaf scaled",
         [](Object&, Object&, Object&, Object& l) { l.transform().setLocalScale(Vec3(7.0f)); }},
        {"middle level scaled",
         [](Object&, Object&, Object& m, Object&) { m.transform().setLocalScale(Vec3(7.0f)); }},
        {"turning level scaled",
         [](Object&, Object& s, Object&, Object&) { s.transform().setLocalScale(Vec3(-3, 1, 1)); }},
        {"kept level moved",
         [](Object&, Object& s, Object&, Object&) { s.transform().parent()->setPosition(Vec3(3.5f, 0, 0)); }},
        {"kept level moved, then queried up to date",
         [](Object&, Object& s, Object&, Object&) {
             Transform& kept = *s.transform().parent();
             // The query below this brings the level up to date again, so the pass meets a current
             // matrix that differs from the one it used before.
             kept.setPosition(Vec3(3.5f, 0, 0));
             (void)kept.position();
         }},
        {"kept level scaled", [](Object&, Object& s, Object&,
                                 Object&) { s.transform().parent()->setLocalScale(Vec3(-2.5f, 1, 1)); }},
        {"root above the kept level moved",
         [](Object& t, Object&, Object&, Object&) { t.transform().setPosition(Vec3(3.5f, 0, 0)); }},
        {"root above the kept level scaled, then the kept level queried",
         [](Object& t, Object& s, Object&, Object&) {
             // The change is made one level higher, and the query then refreshes the kept level,
             // whose own local values have not changed.
             t.transform().setLocalScale(Vec3(-2.5f, 1, 1));
             (void)s.transform().parent()->position();
         }},
        {"leaf reparented", [&](Object&, Object&, Object&, Object& l) { moveUnder(l, 2.5f); }},
        {"middle level reparented", [&](Object&, Object&, Object& m, Object&) { moveUnder(m, 3.5f); }},
        {"turning level reparented", [&](Object&, Object& s, Object&, Object&) { moveUnder(s, 3.5f); }},
        {"turning level made a root",
         [](Object&, Object& s, Object&, Object&) {
             s.transform().setParent(nullptr, false);
             // As a root at 0 the chain would stand where it was, clear of the target, so it is
             // moved as well.
             s.transform().setLocalPosition(Vec3(3.5f, 0, 0));
         }},
        {"turning level moved under another kept level of the same world stamp",
         [&](Object&, Object& s, Object&, Object&) {
             // With equal stamps on both parents, a pass that compared the stamp alone would take
             // the box from under the old parent as still good. It has to notice that the parent
             // is another one.
             Transform& kept = *s.transform().parent();
             Transform& other = createObject("Other")->transform();
             other.setPosition(Vec3(3.5f, 0, 0));
             // Flipping the sign of a zero changes no value but the stamp; a query brings it up to date.
             while (other.worldStamp() != kept.worldStamp()) {
                 // Changes whichever of the two has the lower stamp, so the stamps close in on
                 // each other.
                 Transform& behind = other.worldStamp() < kept.worldStamp() ? other : kept;
                 // z is zero, so multiplying by -1 gives a negative zero, which compares equal and
                 // leaves the position as it was.
                 behind.setLocalPosition(behind.localPosition() * Vec3(1, 1, -1));
                 (void)behind.position();
             }
             (void)kept.position();
             (void)other.position();
             s.transform().setParent(&other, false);
         }},
        {"box center moved",
         [](Object&, Object&, Object&, Object& l) { l.get<BoxCollider>()->setCenter(Vec3(3.5f, 0, 0)); }},
        {"box grown",
         [](Object&, Object&, Object&, Object& l) { l.get<BoxCollider>()->setSize(Vec3(7.0f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box("Target", Vec3(2.5f, 0, 0));
        Object* top = createObject("Top");
        Object* kept = createObject("Kept", &top->transform());
        Object* spin = createObject("Spin", &kept->transform());
        // Turns the level in every frame, so the volume below keeps moving even when a case
        // changes nothing else.
        spin->add<Spinner>();
        Object* mid = createObject("Mid", &spin->transform());
        mid->transform().setLocalPosition(Vec3(-1, 0, 0));
        Object* leaf = createObject("Leaf", &mid->transform());
        leaf->add<BoxCollider>();            // x from -1.5 to -0.5
        (void)kept->transform().position();  // up to date from the first pass on, so its matrix is kept
        // Several passes with the level turning, so a box around its turns can be in use when the
        // change comes.
        step(3);
        ASSERT_EQ(PhysicsControl::pairCount(), 0u);
        c.change(*top, *spin, *mid, *leaf);
        // One pass is all the change gets to show up in the count.
        step();
        EXPECT_EQ(PhysicsControl::pairCount(), 1u);
        // Also takes away the extra roots that some cases create.
        for (Object* r : std::vector<Object*>(sceneGraph().roots())) destroy(r);
        step();
        take();
    }
}
