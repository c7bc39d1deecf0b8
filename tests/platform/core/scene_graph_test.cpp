/*
 * Checks the object tree and the frame loop by recording hook calls as "tag.hook" lines and
 * comparing them with an expected order. Attaching a component to an active object runs its create
 * and enable hooks at once, while start, fixed, update and late hooks wait for step. Destroying
 * runs the closing hooks and marks the objects at once, but memory is released at the end of the
 * frame, so raw pointers are still read between destroy and the next step. The later fixtures
 * cover reparenting around destroyed objects and the sweeps that decide in which frame phase a
 * component starts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/testkit/engine_test.hpp"
#include "recorder.hpp"

using namespace platform;
using coretest::HookLog;
using coretest::Recorder;

namespace {

class SceneGraphTest : public testkit::EngineTest {
protected:
    HookLog hooks;
    // Keeps the recorded order and picks lines by suffix: ".update" turns b.start, b.update,
    // a.update into b.update, a.update. A line equal to the suffix itself, with no tag before it,
    // is left out.
    std::vector<std::string> only(const std::string& what) {
        std::vector<std::string> out;
        for (auto& l : hooks.lines) {
            if (l.size() > what.size() && l.compare(l.size() - what.size(), what.size(), what) == 0)
                out.push_back(l);
        }
        return out;
    }
};

TEST_F(SceneGraphTest, LifecycleHooksRunInDocumentedOrder) {
    Object* o = createObject("A");
    o->add<Recorder>(hooks, "a");
    EXPECT_EQ(hooks.lines, (std::vector<std::string>{"a.create", "a.enable"}));
    step();
    // Start before the first fixed step; 1/60 s holds no full 0.02 s fixed step yet.
    EXPECT_EQ(hooks.lines,
              (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update", "a.late"}));
    step();
    EXPECT_EQ(hooks.lines.back(), "a.late");
    EXPECT_EQ(hooks.count("a.fixed"), 1);  // 2/60 s holds one 0.02 s step
    destroy(o);
    // Both closing hooks have run before destroy returns, disable first and destroy last, with no
    // step needed.
    EXPECT_EQ(hooks.lines.back(), "a.destroy");
    EXPECT_EQ(hooks.lines[hooks.lines.size() - 2], "a.disable");
    step();
    EXPECT_EQ(hooks.lines.back(), "a.destroy");  // no hooks after destruction
}

TEST_F(SceneGraphTest, UpdatesRunInCreationOrderAndNewComponentsWaitForTheNextSweep) {
    Object* a = createObject("A");
    Object* b = createObject("B");
    auto* rb = b->add<Recorder>(hooks, "b");
    a->add<Recorder>(hooks, "a");  // created after b: runs after b
    rb->onUpdateDo = [&] {
        // The callback runs on b's update in both frames, but attaching the recorder logs c.create
        // at once, so the check lets it build C in the first frame only.
        if (!hooks.has("c.create")) createObject("C")->add<Recorder>(hooks, "c");
    };
    step();
    EXPECT_EQ(only(".update"), (std::vector<std::string>{"b.update", "a.update"}));
    // c was created during the update phase: started by the late sweep, no update this frame.
    EXPECT_TRUE(hooks.has("c.start"));
    EXPECT_TRUE(hooks.has("c.late"));
    step();
    EXPECT_EQ(only(".update"),
              (std::vector<std::string>{"b.update", "a.update", "b.update", "a.update", "c.update"}));
}

TEST_F(SceneGraphTest, InactiveObjectsDeferCreateUntilFirstActivation) {
    Object* parent = createObject("P");
    // Deactivated before the child exists, so the recorder is attached under an inactive parent
    // and even its create hook is held back.
    parent->setActive(false);
    Object* child = createObject("C", &parent->transform());
    child->add<Recorder>(hooks, "c");
    step();
    EXPECT_TRUE(hooks.lines.empty());
    parent->setActive(true);
    EXPECT_EQ(hooks.lines, (std::vector<std::string>{"c.create", "c.enable"}));
    parent->setActive(false);
    EXPECT_EQ(hooks.lines.back(), "c.disable");
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by its parent; only the combined state in the hierarchy
    // turned false.
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(SceneGraphTest, DisabledComponentsGetCreateButNotEnableOrUpdates) {
    Object* o = createObject("O");
    auto* r = o->add<Recorder>(hooks, "r");
    // The object is active, so attaching has already run create and enable. Disabling therefore
    // adds a disable line, and the three frames that follow must add neither a start nor an
    // update.
    r->setEnabled(false);
    step(3);
    EXPECT_EQ(hooks.lines, (std::vector<std::string>{"r.create", "r.enable", "r.disable"}));
    r->setEnabled(true);
    step();
    EXPECT_TRUE(hooks.has("r.start"));
    EXPECT_TRUE(hooks.has("r.update"));
}

TEST_F(SceneGraphTest, DestroyMarksAtOnceAndFreesAtTheEndOfTheFrame) {
    Object* parent = createObject("P");
    Object* child = createObject("C", &parent->transform());
    auto* rec = child->add<Recorder>(hooks, "c");
    Ref<Object> pref(parent);
    Ref<Recorder> cref(rec);
    // Taken with both objects alive, so the final count must be lower by two: the parent and the
    // child destroyed along with it.
    size_t liveBefore = engine().graph().liveObjectCount();

    destroy(parent);
    EXPECT_FALSE(pref);
    EXPECT_FALSE(cref);
    EXPECT_TRUE(cref == nullptr);
    // Going through a Ref to a destroyed component throws instead of reaching the object, although
    // its memory is still held until the frame ends.
    EXPECT_THROW(cref->hasStarted(), DestroyedObjectError);
    EXPECT_EQ(parent->transform().childCount(), 1);  // still listed until freed
    EXPECT_EQ(findObject("C"), nullptr);             // but searches skip it
    destroy(parent);                                 // a second destroy does nothing
    EXPECT_EQ(hooks.count("c.destroy"), 1);
    step();
    EXPECT_EQ(engine().graph().liveObjectCount(), liveBefore - 2);
}

TEST_F(SceneGraphTest, DestroyingAChildThenItsParentInOneFrameFreesBoth) {
    Object* parent = createObject("P");
    Object* child = createObject("C", &parent->transform());
    createObject("G", &child->transform());
    size_t liveBefore = engine().graph().liveObjectCount();
    // The child goes first, taking G with it, and then the parent's destroy meets a subtree that
    // is already marked. A drop of exactly three shows that nothing was skipped or counted twice.
    destroy(child);
    destroy(parent);
    step();
    EXPECT_EQ(engine().graph().liveObjectCount(), liveBefore - 3);
}

TEST_F(SceneGraphTest, DestroyingATransformThrows) {
    Object* o = createObject("O");
    // A transform cannot be removed on its own; ending it means destroying its object.
    EXPECT_THROW(destroy(&o->transform()), std::logic_error);
}

// Adds nothing to its base, so a guard that compared for the exact base class alone would let this
// one through.
struct TaggedTransform : Transform {};

// Transforms of any class refuse to be destroyed or disabled, however often their kind was
// seen before, while other components beside them still can be.
TEST_F(SceneGraphTest, TransformsOfEveryClassRefuseDestroyAndDisableEveryTime) {
    for (int round = 0; round < 2; ++round) {
        for (Object* o : {createObject("Plain"), createObject<TaggedTransform>("Tagged")}) {
            SCOPED_TRACE(o->name() + " round " + std::to_string(round));
            auto* r = o->add<Recorder>(hooks, "r");
            EXPECT_THROW(destroy(&o->transform()), std::logic_error);
            // Disabling a transform is silently ignored, unlike destroying it, which throws; the
            // flag must still read true afterwards.
            o->transform().setEnabled(false);
            EXPECT_TRUE(o->transform().enabled());
            r->setEnabled(false);
            EXPECT_FALSE(r->enabled());
            EXPECT_NO_THROW(destroy(r));
            EXPECT_TRUE(r->isDestroyed());
            EXPECT_FALSE(o->transform().isDestroyed());
        }
    }
}

TEST_F(SceneGraphTest, DestroyingOneComponentKeepsTheObject) {
    Object* o = createObject("O");
    auto* r = o->add<Recorder>(hooks, "r");
    destroy(r);
    // Lookups skip the destroyed component at once, while the component list is checked only after
    // the frame that frees it.
    EXPECT_EQ(o->get<Recorder>(), nullptr);
    step();
    EXPECT_EQ(o->components().size(), 1u);  // the transform
    EXPECT_FALSE(o->isDestroyed());
}

TEST_F(SceneGraphTest, FindsByNameTagAndPath) {
    // The brackets belong to the name here, and the path lookups below must not mistake them for
    // an index.
    Object* root = createObject("[CG] - Gui VIEW");
    Object* a = createObject("Item", &root->transform());
    Object* b = createObject("Item", &root->transform());
    Object* slash = createObject("a/b", &b->transform());
    b->setTag("Player");
    a->setActive(false);

    EXPECT_EQ(findObject("Item"), b);  // active only
    EXPECT_EQ(findWithTag("Player"), b);
    EXPECT_EQ(findByPath("[CG] - Gui VIEW/Item"), a);  // inactive included
    // The index counts from zero among siblings of the same name: a is Item[0], which plain Item
    // also finds, b is Item[1], and Item[2] does not exist.
    EXPECT_EQ(findByPath("[CG] - Gui VIEW/Item[1]"), b);
    // After C++ unescaping the lookup receives a backslash before the slash, which keeps a/b as
    // one name instead of two levels.
    EXPECT_EQ(findByPath("[CG] - Gui VIEW/Item[1]/a\\/b"), slash);
    EXPECT_EQ(findByPath("[CG] - Gui VIEW/Item[2]"), nullptr);
    EXPECT_EQ(root->transform().find("Item[1]/a\\/b"), &slash->transform());
    // The path is written from plain names, with no index and no escape, so the object found
    // through Item[1] is listed under Item.
    EXPECT_EQ(slash->path(), "[CG] - Gui VIEW/Item/a/b");
    EXPECT_THROW(a->setLayer(32), std::invalid_argument);
}

TEST_F(SceneGraphTest, PathsJoinEveryNameIncludingEmptyAndLongOnes) {
    const std::string longName(40, 'x');
    // An empty name still takes its place between separators, so a, empty, c gives a//c, and an
    // empty leaf leaves a trailing slash. The long case joins 40 + 3 + 40 characters into 83.
    const struct {
        std::vector<std::string> names;  // root first
        std::string expected;
    } cases[] = {
        {{"Solo"}, "Solo"},        {{""}, ""},
        {{"", "child"}, "/child"}, {{"a", "", "c"}, "a//c"},
        {{"a", "b", ""}, "a/b/"},  {{longName, "b", longName}, longName + "/b/" + longName},
    };
    for (const auto& c : cases) {
        Transform* parent = nullptr;
        Object* leaf = nullptr;
        // Hangs each new object under the one before it, so after the loop leaf is the last name
        // and its path runs through all of them. Objects of earlier cases stay in the scene as
        // separate roots and do not matter, since a path depends on ancestors alone.
        for (const std::string& name : c.names) {
            leaf = createObject(name, parent);
            parent = &leaf->transform();
        }
        EXPECT_EQ(leaf->path(), c.expected);
    }
}

TEST_F(SceneGraphTest, ComponentSearchesFollowTheHierarchy) {
    Object* root = createObject("R");
    Object* mid = createObject("M", &root->transform());
    Object* leaf = createObject("L", &mid->transform());
    auto* deep = leaf->add<Recorder>(hooks, "leaf");
    auto* top = root->add<Recorder>(hooks, "root");
    // The search begins at the object itself, so root finds its own recorder although the leaf's
    // was attached earlier.
    EXPECT_EQ(root->getInChildren<Recorder>(), top);
    EXPECT_EQ(leaf->getInParent<Recorder>(), deep);
    // The upward search also begins at the object itself; mid has no recorder, so it goes on to
    // root's.
    EXPECT_EQ(mid->getInParent<Recorder>(), top);
    EXPECT_EQ(root->getAllInChildren<Recorder>().size(), 2u);
    mid->setActive(false);
    // With mid inactive, the leaf below it drops out and only root's recorder is left; passing
    // true brings inactive branches back in.
    EXPECT_EQ(root->getAllInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->getAllInChildren<Recorder>(true).size(), 2u);
}

TEST_F(SceneGraphTest, ExceptionInAHookIsLoggedAndTheLoopGoesOn) {
    Object* a = createObject("Thrower");
    auto* ra = a->add<Recorder>(hooks, "a");
    createObject("Next")->add<Recorder>(hooks, "b");
    // The thrower was attached first and so updates first; b.update in the log therefore shows
    // that the same sweep went on after the exception.
    ra->onUpdateDo = [] { throw std::runtime_error("kaboom"); };
    step();
    EXPECT_TRUE(hooks.has("b.update"));
    auto lines = logs().lines(log::Level::Exception);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("kaboom"), std::string::npos);
    // The log entry carries the name of the object whose hook threw, which is how a reader finds
    // the culprit.
    EXPECT_EQ(logs().all().back().context, "Thrower");
}

TEST_F(SceneGraphTest, AppPauseSkipsFramesButKeepsRealTime) {
    createObject("O")->add<Recorder>(hooks, "o");
    step();
    int64_t frameBefore = frame();
    float timeBefore = Time::time();
    // Pausing is a request that the next step delivers, so the frame number and time to compare
    // against are read after that step, not here.
    AppControl::pause();
    step();  // delivered in phase 1 of this frame
    EXPECT_TRUE(hooks.has("o.pause"));
    int64_t pausedAt = frame();
    float timePaused = Time::time();
    float unscaled = Time::unscaledTime();
    step(3);
    EXPECT_EQ(frame(), pausedAt);
    EXPECT_EQ(Time::time(), timePaused);
    // Three skipped frames still add 3/60 s, or 0.05 s, of unscaled time; the 0.04 s bound leaves
    // room for rounding.
    EXPECT_GT(Time::unscaledTime(), unscaled + 0.04f);
    AppControl::resume();
    step();  // still paused at its start: only the dispatcher runs
    EXPECT_TRUE(hooks.has("o.unpause"));
    EXPECT_EQ(frame(), pausedAt);
    // The first step to begin unpaused is the first to count as a frame again, hence exactly one
    // more than at the pause.
    step();
    EXPECT_EQ(frame(), pausedAt + 1);
    EXPECT_GT(frame(), frameBefore);
    EXPECT_GT(Time::time(), timeBefore);
}

TEST_F(SceneGraphTest, QuitBroadcastsAndCanBeRefused) {
    createObject("O")->add<Recorder>(hooks, "o");
    int refusals = 0;
    // Refuses the first request, where 1 > 1 is false, and accepts the second, where 2 > 1 is
    // true.
    app().setQuitApproval([&] { return ++refusals > 1; });
    app().quit();
    step();
    EXPECT_FALSE(engine().hasQuit());
    app().quit();
    step();
    EXPECT_TRUE(engine().hasQuit());
    EXPECT_TRUE(hooks.has("o.quit"));
    int64_t f = frame();
    // After quitting, a step no longer advances the frame number.
    step();
    EXPECT_EQ(frame(), f);
}

}  // namespace

namespace {

class ReparentingTest : public testkit::EngineTest {
protected:
    HookLog hooks;
    size_t live() { return engine().graph().liveObjectCount(); }
};

TEST_F(ReparentingTest, ALiveObjectIsNotMovedUnderADestroyedParent) {
    Object* doomed = createObject("Doomed");
    Object* mover = createObject("Mover");
    mover->add<Recorder>(hooks, "m");
    size_t before = live();
    destroy(doomed);
    // The parent is marked but not yet freed, so its address is still usable here. The move must
    // be refused with one error line, or the mover would hang under an object about to be freed.
    mover->transform().setParent(&doomed->transform());
    EXPECT_EQ(mover->transform().parent(), nullptr);
    EXPECT_FALSE(mover->isDestroyed());
    EXPECT_EQ(logs().lines(log::Level::Error).size(), 1u);
    step(2);  // the mover's hooks keep running on a live object
    EXPECT_EQ(hooks.count("m.update"), 2);
    // Only the doomed object is gone; the mover was not dragged along with it.
    EXPECT_EQ(live(), before - 1);
}

// Chooses where the destroyed child is moved: true puts it under the keeper, false passes null and
// makes it a scene root.
struct DestroyedChildCase {
    const char* name;
    bool toLiveParent;
};

class DestroyedChildTest : public ReparentingTest,
                           public ::testing::WithParamInterface<DestroyedChildCase> {};

TEST_P(DestroyedChildTest, ADestroyedChildMovedOutOfItsDestroyedParentIsStillFreed) {
    // Counted before the four objects are created, so the expected one extra is the keeper alone.
    size_t before = live();
    Object* keeper = createObject("Keeper");
    Object* parent = createObject("Parent");
    Object* child = createObject("Child", &parent->transform());
    createObject("Grandchild", &child->transform());
    destroy(parent);
    // The child was marked together with its parent, and this takes it out of that parent's
    // subtree. If freeing relied only on walking down from the destroyed parent, the child and
    // grandchild would be left behind.
    child->transform().setParent(GetParam().toLiveParent ? &keeper->transform() : nullptr);
    step();
    EXPECT_EQ(live(), before + 1);
    // The keeper must not go on listing a freed child; the path lookup after this covers the move
    // to the scene root.
    EXPECT_EQ(keeper->transform().childCount(), 0);
    EXPECT_EQ(findByPath("Child"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Destinations, DestroyedChildTest,
                         ::testing::Values(DestroyedChildCase{"ToTheSceneRoot", false},
                                           DestroyedChildCase{"ToALiveParent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Logs its start and fixed steps; its start may act on the others.
class StartProbe : public Component {
public:
    // Asks for the fixed-step hook only. The log is held by reference and has to outlive the
    // probe.
    StartProbe(HookLog& log, std::string tag) : Component(Hooks::Fixed), log_(log), tag_(std::move(tag)) {}
    void onStart() override {
        log_.add(tag_, "start");
        // Runs after the probe's own start is logged, so any start it brings about is listed
        // later. Empty in probes that act on nobody.
        if (onStartDo) onStartDo();
    }
    void onFixedUpdate() override { log_.add(tag_, "fixed"); }
    std::function<void()> onStartDo;

private:
    HookLog& log_;
    std::string tag_;
};

struct StartWorld {
    HookLog& log;
    StartProbe* add(Object* o, const std::string& tag, bool enabled = true) {
        auto* p = o->add<StartProbe>(log, tag);
        // The probe is attached enabled and switched off straight away, before a start sweep can
        // reach it, so it is passed over as disabled.
        if (!enabled) p->setEnabled(false);
        return p;
    }
    StartProbe* add(const std::string& tag, bool enabled = true) {
        return add(createObject(tag), tag, enabled);
    }
};

// One scenario: how to build the probes, and the exact sequence of starts and fixed steps it must
// give over one or two frames.
struct StartCase {
    const char* name;
    // Runs before a frame with one fixed step; the returned action (if any) runs before one more such frame.
    std::function<std::function<void()>(StartWorld&)> build;
    std::vector<std::string> expected;  // starts and fixed steps
};

class StartSweepTest : public testkit::EngineTest, public ::testing::WithParamInterface<StartCase> {
protected:
    HookLog hooks;
};

// Every frame runs a start sweep before its fixed steps and one before its updates: what a start
// enables is started in the same sweep only when it was attached after the starting component.
TEST_P(StartSweepTest, ComponentsStartInAttachOrderWhenEnabledAtTheirTurn) {
    step();  // 1/60 s: no fixed step yet; the next two frames hold one each
    // One of the cases captures this object by reference in a start callback, so it must stay
    // alive through the steps below.
    StartWorld world{hooks};
    std::function<void()> then = GetParam().build(world);
    // The 1/60 s left from the first step and this one make 0.033 s: one fixed step of 0.02 s with
    // 0.013 s over. The next frame brings that to 0.030 s, which again holds one.
    step();
    if (then) {
        then();
        step();
    }
    std::vector<std::string> seen;
    for (auto& l : hooks.lines) {
        if (l.ends_with(".start") || l.ends_with(".fixed")) seen.push_back(l);
    }
    EXPECT_EQ(seen, GetParam().expected);
}

const StartCase kStartCases[] = {
    {"EnabledByAnEarlierStartStartsInTheSameSweep",
     [](StartWorld& w) {
         // The sweep has not reached b when a's start enables it, so b starts in its own turn,
         // early enough for this frame's fixed step.
         auto* a = w.add("a");
         auto* b = w.add("b", false);
         a->onStartDo = [b] { b->setEnabled(true); };
         return std::function<void()>{};
     },
     {"a.start", "b.start", "a.fixed", "b.fixed"}},
    {"ActivatedByAnEarlierStartStartsInTheSameSweep",
     [](StartWorld& w) {
         // Same outcome through the object instead of the component: b is attached under an
         // inactive object, and a's start activates it before its turn comes.
         auto* a = w.add("a");
         Object* held = createObject("held");
         held->setActive(false);
         w.add(held, "b");
         a->onStartDo = [held] { held->setActive(true); };
         return std::function<void()>{};
     },
     {"a.start", "b.start", "a.fixed", "b.fixed"}},
    {"EnabledByALaterStartWaitsForTheNextSweep",
     [](StartWorld& w) {
         // Attached first, b has already been passed over as disabled when a's start enables it.
         // The sweep before the updates picks it up, so b.start follows a.fixed and b gets no
         // fixed step in this frame.
         auto* b = w.add("b", false);
         auto* a = w.add("a");
         a->onStartDo = [b] { b->setEnabled(true); };
         return std::function<void()>{};
     },
     {"a.start", "a.fixed", "b.start"}},
    {"PassedWhileDisabledThenEnabledWaitsForTheNextSweep",
     [](StartWorld& w) {
         // Here b was attached enabled and switched off before the frame; having once been due to
         // start gives it no advantage over a probe added disabled.
         auto* b = w.add("b");
         b->setEnabled(false);
         auto* a = w.add("a");
         a->onStartDo = [b] { b->setEnabled(true); };
         return std::function<void()>{};
     },
     {"a.start", "a.fixed", "b.start"}},
    {"AttachedDuringAStartWaitsForTheNextSweep",
     [](StartWorld& w) {
         auto* a = w.add("a");
         // The new probe sits on the object whose start is running, yet still waits for the sweep
         // before the updates and misses the fixed step.
         a->onStartDo = [&w, a] { w.add(&a->object(), "c"); };
         return std::function<void()>{};
     },
     {"a.start", "a.fixed", "c.start"}},
    {"DisabledByAnEarlierStartStartsWhenEnabledAgain",
     [](StartWorld& w) {
         auto* a = w.add("a");
         auto* b = w.add("b");
         a->onStartDo = [b] { b->setEnabled(false); };
         // Before its turn b was disabled by a's start, so the first frame gives it nothing.
         // Enabled between frames, it starts in the second frame's first sweep and takes part in
         // that fixed step.
         return std::function<void()>([b] { b->setEnabled(true); });
     },
     {"a.start", "a.fixed", "b.start", "a.fixed", "b.fixed"}},
    {"EnabledAndDisabledBetweenSweepsStartsOnlyOnceEnabledAtOne",
     [](StartWorld& w) {
         // What counts is the state when a sweep arrives: b ends disabled before the first frame
         // and enabled before the second. However often it was toggled, it starts once.
         w.add("a");
         auto* b = w.add("b", false);
         b->setEnabled(true);
         b->setEnabled(false);
         return std::function<void()>([b] {
             b->setEnabled(true);
             b->setEnabled(false);
             b->setEnabled(true);
         });
     },
     {"a.start", "a.fixed", "b.start", "a.fixed", "b.fixed"}},
    {"DestroyedBeforeItsSweepNeverStarts",
     [](StartWorld& w) {
         // Covers both ways to go, destroying the component alone and destroying its whole object,
         // the latter just after being enabled. Neither may leave an entry that a sweep would
         // still start.
         w.add("a");
         auto* b = w.add("b");
         destroy(b);
         auto* c = w.add("c", false);
         c->setEnabled(true);
         destroy(&c->object());
         return std::function<void()>{};
     },
     {"a.start", "a.fixed"}},
    {"AnActivatedSubtreeStartsInAttachOrder",
     [](StartWorld& w) {
         // The child's probe is attached before the parent's, so x starts before y: the order is
         // by attachment, not from parent to child, even though activation comes from the parent.
         Object* parent = createObject("P");
         parent->setActive(false);
         Object* child = createObject("K", &parent->transform());
         w.add(child, "x");
         w.add(parent, "y");
         parent->setActive(true);
         return std::function<void()>{};
     },
     {"x.start", "y.start", "x.fixed", "y.fixed"}},
    {"ReactivatedAfterStartingDoesNotStartAgain",
     [](StartWorld& w) {
         // By the second frame a has already started, so switching its object off and on adds only
         // another fixed step.
         auto* a = w.add("a");
         return std::function<void()>([a] {
             a->object().setActive(false);
             a->object().setActive(true);
         });
     },
     {"a.start", "a.fixed", "a.fixed"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartSweepTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
