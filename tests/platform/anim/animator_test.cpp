/*
 * Runs animators on a test engine and checks states, times, events, curves and hooks frame by
 * frame. A builder describes layers, states and transitions, the animator plays the built
 * controller, and components on the same object append what they receive to a shared list of
 * lines. A test changes parameters or calls play, advances whole frames and compares the state,
 * its time and those lines. Frames of 1/16 second keep the times exact, so many are compared with
 * plain equality. The tables cover inputs that must wake a waiting transition, and callbacks that
 * replace, stop or destroy things in the middle of an update. The last tests need no engine and
 * check the builder and the name hash.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/anim/animator_control.hpp"
#include "platform/anim/animator_controller_builder.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;
using namespace platform::anim;

namespace {

using Lines = std::vector<std::string>;

// Records the events and animated floats its object receives.
class Listener : public Component {
public:
    // Keeps a reference to the caller's list, so the list must live longer than the component.
    explicit Listener(Lines& out) : out_(out) {}
    void onAnimationEvent(const AnimationEvent& e) override { out_.push_back(e.name); }
    void onAnimatedFloat(const std::string& property, float v) override { floats[property] = v; }
    // Holds the last value for each property; a test that wants to know whether a value was
    // written this frame clears it first.
    std::map<std::string, float> floats;

private:
    Lines& out_;
};

class AnimatorTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setFrameDelta(0.0625);  // exact in binary, so normalised times land on the event times
    }

    // The first state added to a layer is the one it starts in: Idle below, and UpperIdle on the
    // second layer. Calling state() again with a known name goes on with that state, which is how
    // the transitions are added once all the targets have been named.
    std::shared_ptr<const AnimatorController> controller() {
        AnimatorControllerBuilder b("Test_Body");
        b.trigger("Attack")
            .trigger("Hit")
            .trigger("Die")
            .boolean("Run")
            .floating("Speed", 1.5f)
            .integer("Mode");
        b.state("Idle")
            .clip(1.0f, Loop::Yes)
            .event(0.0f, "IdleStart")
            .event(0.5f, "IdleHalf")
            .curve("Frame", AnimationCurve::linear(0, 0, 1, 4))
            .onEnter([this](Animator&, int) { lines.push_back("enter Idle"); })
            .onExit([this](Animator&, int) { lines.push_back("exit Idle"); });
        // An exit with no time given is taken at the end of the clip, so Intro leads on to Loop
        // after 0.5 seconds without a parameter.
        b.state("Intro").clip(0.5f).event(0.0f, "IntroStart").event(1.0f, "IntroEnd").exitTo("Loop");
        b.state("Loop").clip(0.25f, Loop::Yes).event(0.5f, "Tick");
        b.state("Hurt").clip(0.25f).event(1.0f, "HurtEnd").exitTo("Idle");
        b.state("Dead").clip(0.5f).event(1.0f, "DeadEnd");
        b.state("Running").clip(1.0f, Loop::Yes);
        b.state("Idle").to("Intro").whenTrigger("Attack");
        // Three conditions on one transition. Speed starts at 1.5 and already passes its test, so
        // Run and Mode decide unless a test lowers Speed.
        b.state("Idle").to("Running").whenBool("Run").whenFloatGreater("Speed", 1.0f).whenInt("Mode", 2);
        b.state("Loop").to("Idle").whenTrigger("Attack");
        b.fromAny().to("Hurt").whenTrigger("Hit");
        b.fromAny().to("Dead").whenTrigger("Die");
        // States added from here on belong to this layer. It starts with weight 0, so its events
        // stay silent until a test raises it.
        b.layer("Upper", 0.0f);
        b.state("UpperIdle").clip(1.0f, Loop::Yes).event(0.5f, "UpperHalf");
        return b.build();
    }

    Animator* make() {
        Object* o = createObject("Actor");
        Animator* a = o->add<Animator>(controller());
        o->add<Listener>(lines);
        return a;
    }
    // Returns the lines so far and leaves the list empty, so each check sees just what happened
    // since the one before.
    Lines take() { return std::exchange(lines, {}); }
    // Lists the state changes in the log as "from>to". Events share that log and are left out.
    std::vector<std::string> changes() {
        std::vector<std::string> out;
        for (const auto& e : AnimatorControl::log()) {
            if (e.kind == AnimatorLogKind::StateChange) out.push_back(e.from + ">" + e.state);
        }
        return out;
    }

    Lines lines;  // outlives the engine
};

TEST_F(AnimatorTest, TriggerTransitionsAndEventsFireInPreviousToNow) {
    Animator* a = make();
    step();  // entered at 0, now at 1/16
    EXPECT_EQ(take(), (Lines{"enter Idle", "IdleStart"}));
    EXPECT_FLOAT_EQ(a->get<Listener>()->floats["Frame"], 0.25f);

    // Eight frames of 1/16 make 0.5. The interval is open at its start and closed at its end, so
    // an event on the boundary fires once and not again in the next frame.
    step(7);  // 8/16: the event at 0.5 is inside (7/16, 8/16]
    EXPECT_EQ(take(), (Lines{"IdleHalf"}));

    a->setTrigger("Attack");
    step();
    EXPECT_EQ(take(), (Lines{"exit Idle", "IntroStart"}));
    EXPECT_FALSE(a->getBool("Attack")) << "the transition consumed its trigger";
    EXPECT_EQ(a->currentState().name, "Intro");
    // The transition is taken before the time moves, so Intro already gets this frame: 1/16 of a
    // second in a 0.5 second clip is 0.125.
    EXPECT_FLOAT_EQ(a->currentState().normalisedTime, 0.125f);

    step(7);  // reaches exactly 1: the end event fires, then the exit-time transition
    EXPECT_EQ(take(), (Lines{"IntroEnd"}));
    EXPECT_EQ(a->currentState().name, "Loop");
    // The exit is taken after the time has moved, so Loop is entered at 0 and first advances in
    // the next frame.
    EXPECT_EQ(a->currentState().normalisedTime, 0.0f);
    EXPECT_EQ(changes(), (std::vector<std::string>{"Idle>Intro", "Intro>Loop"}));
}

TEST_F(AnimatorTest, LoopsWrapAndFireAgainWhileOneShotClipsHoldAtTheEnd) {
    Animator* a = make();
    // The time runs from 0 to exactly 2, so IdleStart is met at 0, 1 and 2 and IdleHalf at 0.5 and
    // 1.5.
    step(32);  // two passes of the one-second idle
    EXPECT_EQ(take(), (Lines{"enter Idle", "IdleStart", "IdleHalf", "IdleStart", "IdleHalf", "IdleStart"}));
    // The time of a looping state is not wrapped: its whole part counts the finished passes.
    EXPECT_FLOAT_EQ(a->currentState().normalisedTime, 2.0f);

    a->play("Loop");
    step();
    take();
    // One frame now moves 8 * 0.0625 / 0.25 = 2 passes. From 0.25 the time goes to 2.25 and
    // crosses the event at 0.5 and at 1.5.
    a->setSpeed(8.0f);  // two passes of the quarter-second loop in one update
    step();
    EXPECT_EQ(take(), (Lines{"Tick", "Tick"}));

    a->setSpeed(1.0f);
    a->setTrigger("Die");
    // Forty frames are 2.5 seconds, five times the length of Dead. The end event still fires once
    // and the time stays at exactly 1.
    step(40);
    EXPECT_EQ(take(), (Lines{"DeadEnd"}));
    EXPECT_EQ(a->currentState().name, "Dead");
    EXPECT_EQ(a->currentState().normalisedTime, 1.0f);
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndUnusedTriggersStaySet) {
    Animator* a = make();
    a->play("Loop");
    step();
    a->setTrigger("Attack");  // Loop's own transition
    a->setTrigger("Hit");     // any state
    step();
    EXPECT_EQ(a->currentState().name, "Hurt");
    // The any-state transition was chosen and took only its own trigger, so Attack is still
    // waiting.
    EXPECT_TRUE(a->getBool("Attack"));
    // Hurt stands at 0.25 after its first frame. Three more bring it to 1 and back to Idle, and
    // the fourth finds Attack still set there.
    step(4);  // Hurt ends, back to Idle, where the waiting trigger moves on to Intro
    EXPECT_EQ(a->currentState().name, "Intro");
    EXPECT_EQ(changes(), (std::vector<std::string>{"Idle>Loop", "Loop>Hurt", "Hurt>Idle", "Idle>Intro"}));

    // All conditions must hold.
    a->play("Idle");
    a->setBool("Run", true);
    a->setInteger("Mode", 1);
    // Run holds and Speed is still 1.5, so Mode alone keeps the transition shut.
    step();
    EXPECT_EQ(a->currentState().name, "Idle");
    a->setInteger("Mode", 2);
    step();
    EXPECT_EQ(a->currentState().name, "Running");
}

TEST_F(AnimatorTest, LayerWeightZeroFiresNoEventsAndTheBaseLayerAlwaysWeighsOne) {
    Animator* a = make();
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->layerWeight(1), 0.0f);
    step(16);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "UpperHalf"), 0);
    EXPECT_EQ(a->currentState(1).normalisedTime, 1.0f) << "time still runs";

    // A weight above 1 is cut to 1. The base layer below takes no other weight than 1, whatever it
    // is given.
    a->setLayerWeight(1, 3.0f);
    EXPECT_EQ(a->layerWeight(1), 1.0f);
    a->setLayerWeight(0, 0.0f);
    EXPECT_EQ(a->layerWeight(0), 1.0f);
    take();
    // The upper layer stood at 1 and now runs to 2, so it meets its event once, at 1.5. The time
    // it spent at weight 0 is not made up for with late events.
    step(16);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "UpperHalf"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "IdleHalf"), 1);
}

TEST_F(AnimatorTest, BadNamesAndValuesWarnAndChangeNothing) {
    Animator* a = make();
    step();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::function<void()> call;
        const char* warning;
    };
    // Each call must give exactly one warning that names the object. The play with a NaN start
    // time is the exception to changing nothing: its state name is good, so it enters Loop and
    // starts at 0.
    const std::vector<Case> cases = {
        {[&] { a->setTrigger("Attak"); }, "no parameter 'Attak'"},
        {[&] { a->setTrigger(12345); }, "no parameter with hash 12345"},
        {[&] { a->setBool("Attack", true); }, "parameter 'Attack' is a Trigger, not a Bool"},
        {[&] { a->play("Nowhere"); }, "no state 'Nowhere' on layer 0"},
        {[&] { a->play("Idle", 5); }, "no layer 5"},
        {[&] { a->setFloat("Speed", nan); }, "not finite"},
        {[&] { a->setSpeed(nan); }, "speed that is not finite"},
        {[&] { a->setLayerWeight(1, nan); }, "weight that is not finite"},
        {[&] { a->play("Loop", 0, nan); }, "start time that is not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // Clears the log, so the single warning counted below belongs to this case.
        logs().clear();
        c.call();
        auto warnings = logs().lines(log::Level::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("[Platform Anim] - Actor: "), std::string::npos);
    }
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 1.5f);
    EXPECT_EQ(a->speed(), 1.0f);
    EXPECT_EQ(a->currentState().name, "Loop") << "only the well-formed play took effect";
    EXPECT_EQ(a->currentState().normalisedTime, 0.0f);
    // Lets a few frames run on the values that are left, to show that no NaN got into the time.
    step(3);
    EXPECT_TRUE(std::isfinite(a->currentState().normalisedTime));
    logs().expectNoErrors();
}

TEST_F(AnimatorTest, RebindAndReEnableRestoreTheDefaults) {
    Animator* a = make();
    step();
    a->setBool("Run", true);
    a->setFloat("Speed", 4.0f);
    a->setTrigger("Hit");
    a->setLayerWeight(1, 1.0f);
    // The third argument is a start time in passes, not in seconds. The change shows at once,
    // without a frame between, and the pending Hit trigger has had no chance to fire.
    a->play("Loop", 0, 0.5f);
    EXPECT_FLOAT_EQ(a->currentState().normalisedTime, 0.5f);
    take();

    // Puts back the state, the parameters and the layer weights straight away. The enter hook and
    // the first event wait for the next update.
    a->rebind();
    EXPECT_EQ(a->currentState().name, "Idle");
    EXPECT_FALSE(a->getBool("Run"));
    EXPECT_FALSE(a->getBool("Hit"));
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 1.5f);
    EXPECT_EQ(a->layerWeight(1), 0.0f);
    step();
    EXPECT_EQ(take(), (Lines{"enter Idle", "IdleStart"})) << "the default state is entered again";

    a->play("Dead");
    // Turning the object off and on again also loses the state set by play, so Dead gives way to
    // the default.
    a->object().setActive(false);
    a->object().setActive(true);
    EXPECT_EQ(a->currentState().name, "Idle");
}

TEST_F(AnimatorTest, ControlFiresEventsAndSkipsToTheEndOfAState) {
    Animator* a = make();
    a->setTrigger("Attack");
    step();
    take();
    // Fires the events still ahead in the state without waiting for a frame, and stays in Intro at
    // time 1. The exit to Loop is left to the next update.
    AnimatorControl::skipToEnd(*a);
    EXPECT_EQ(take(), (Lines{"IntroEnd"}));
    EXPECT_EQ(a->currentState().normalisedTime, 1.0f);
    step();
    EXPECT_EQ(a->currentState().name, "Loop");

    // The controller has no event of this name. The call hands it to the object's components and
    // to the log all the same.
    AnimatorControl::fireEvent(*a, "OnTelegraphLoopStart");
    EXPECT_EQ(take(), (Lines{"OnTelegraphLoopStart"}));
    const auto& log = AnimatorControl::log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().kind, AnimatorLogKind::Event);
    EXPECT_EQ(log.back().event, "OnTelegraphLoopStart");
    EXPECT_EQ(log.back().object, "Actor");
    // Two frames have been stepped in this test, one before the skip and one after it.
    EXPECT_EQ(log.back().frame, 2);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTimeStands) {
    Animator* scaled = make();
    Animator* unscaled = make();
    unscaled->setUpdateMode(UpdateMode::Unscaled);
    setTimeScale(0.0f);
    step(4);
    // With the time scale at 0 the scaled animator never leaves its start, while the other covers
    // 4 * 0.0625 = 0.25.
    EXPECT_EQ(scaled->currentState().normalisedTime, 0.0f);
    EXPECT_FLOAT_EQ(unscaled->currentState().normalisedTime, 0.25f);
}

// A time scale set during the pass takes effect at the next frame, for the animators after the one
// that set it as for those before.
TEST_F(AnimatorTest, ATimeScaleSetDuringThePassWaitsForTheNextFrame) {
    Animator* before = make();
    Object* o = createObject("Stopper");
    AnimatorControllerBuilder b("Test_Stopper");
    // The animators are made in the order before, stopper, after, so this hook sets the scale
    // between the updates of the other two.
    b.state("S").clip(1.0f, Loop::Yes).onUpdate([](Animator&, int) { Time::setScale(0.0f); });
    o->add<Animator>(b.build());
    Animator* after = make();
    Animator* unscaled = make();
    unscaled->setUpdateMode(UpdateMode::Unscaled);
    // The first frame moves all of them by 0.0625. In the next two frames the scale is 0 for the
    // scaled ones, while the unscaled one reaches 3 * 0.0625 = 0.1875.
    step(3);
    EXPECT_EQ(before->currentState().normalisedTime, 0.0625f);
    EXPECT_EQ(after->currentState().normalisedTime, 0.0625f);
    EXPECT_EQ(unscaled->currentState().normalisedTime, 0.1875f);
}

// Each case settles the animator where no transition can fire for a few frames, changes what the
// transitions read, and expects the state the next frames reach.
struct PickCase {
    const char* name;
    // settle prepares the animator before the waiting frames and change makes the one new input
    // after them.
    std::function<void(Animator&)> settle, change;
    int frames;
    std::string state;
    // googletest finds this function by argument lookup and prints the name of the case in place
    // of the raw bytes of the struct.
    friend void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }
};

class TransitionInputTest : public AnimatorTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(TransitionInputTest, ANewInputIsSeenByTheNextPick) {
    Animator* a = make();
    GetParam().settle(*a);
    // Three frames in which nothing fires. If the animator stops looking at its transitions while
    // nothing changes, the next input has to make it look again.
    step(3);
    const std::string settled = a->currentState().name;
    GetParam().change(*a);
    step(GetParam().frames);
    EXPECT_EQ(a->currentState().name, GetParam().state) << "settled in " << settled;
}

// Fulfils the conditions for Running together with the default Speed of 1.5. The cases then spoil
// one of them, so that restoring it is the change under test.
void runnable(Animator& a) {
    a.setBool("Run", true);
    a.setInteger("Mode", 2);
}

// Each setter is tried by name and by hash, as the two are separate ways in. ExitTimeComes changes
// nothing: Intro stands at 0.375 after three frames, and five more bring it to 1.
// ControllerReplaced gets two frames and ends in Go, whose condition holds from the start because
// Ready is true by default.
INSTANTIATE_TEST_SUITE_P(
    AnimatorTest, TransitionInputTest,
    ::testing::Values(
        PickCase{"TriggerByName", [](Animator&) {}, [](Animator& a) { a.setTrigger("Attack"); }, 1, "Intro"},
        PickCase{"TriggerByHash", [](Animator&) {},
                 [](Animator& a) { a.setTrigger(Animator::stringToHash("Hit")); }, 1, "Hurt"},
        PickCase{"BoolByName",
                 [](Animator& a) {
                     runnable(a);
                     a.setBool("Run", false);
                 },
                 [](Animator& a) { a.setBool("Run", true); }, 1, "Running"},
        PickCase{"BoolByHash",
                 [](Animator& a) {
                     runnable(a);
                     a.setBool("Run", false);
                 },
                 [](Animator& a) { a.setBool(Animator::stringToHash("Run"), true); }, 1, "Running"},
        PickCase{"FloatByName",
                 [](Animator& a) {
                     runnable(a);
                     a.setFloat("Speed", 0.5f);
                 },
                 [](Animator& a) { a.setFloat("Speed", 2.0f); }, 1, "Running"},
        PickCase{"FloatByHash",
                 [](Animator& a) {
                     runnable(a);
                     a.setFloat("Speed", 0.5f);
                 },
                 [](Animator& a) { a.setFloat(Animator::stringToHash("Speed"), 2.0f); }, 1, "Running"},
        PickCase{"IntegerByName",
                 [](Animator& a) {
                     runnable(a);
                     a.setInteger("Mode", 1);
                 },
                 [](Animator& a) { a.setInteger("Mode", 2); }, 1, "Running"},
        PickCase{"IntegerByHash",
                 [](Animator& a) {
                     runnable(a);
                     a.setInteger("Mode", 1);
                 },
                 [](Animator& a) { a.setInteger(Animator::stringToHash("Mode"), 2); }, 1, "Running"},
        PickCase{"ExitTimeComes", [](Animator& a) { a.play("Intro"); }, [](Animator&) {}, 5, "Loop"},
        PickCase{"PlayLaterInTheSameState", [](Animator& a) { a.play("Intro"); },
                 [](Animator& a) { a.play("Intro", 0, 1.0f); }, 1, "Loop"},
        PickCase{"PlayAnotherState",
                 [](Animator& a) {
                     runnable(a);
                     a.play("Running");
                 },
                 [](Animator& a) { a.play("Idle"); }, 2, "Running"},
        PickCase{"ControllerReplaced", [](Animator&) {},
                 [](Animator& a) {
                     AnimatorControllerBuilder b("Test_Other");
                     b.boolean("Ready", true);
                     b.state("Idle").clip(1.0f, Loop::Yes);
                     b.state("Go").clip(1.0f, Loop::Yes);
                     b.state("Idle").to("Go").whenBool("Ready");
                     a.setController(b.build());
                 },
                 2, "Go"}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// Each case lets a layer sit in a state that runs no code and where no transition can fire (a
// steady layer, whose update only moves the time), changes something, and expects where the next
// frames take it: the state, its time, and what ran.
struct SteadyCase {
    const char* name;
    std::function<void(Animator&)> change;
    int frames;
    std::string state;
    // Compared for exact equality, which works because the frame length, speeds and clip lengths
    // in the table give sums that a float holds exactly.
    float time;
    // The lines logged over the whole test. Steady logs nothing itself, so they come from the
    // states reached after the change.
    Lines ran;
    friend void PrintTo(const SteadyCase& c, std::ostream* os) { *os << c.name; }
};

class SteadyLayerTest : public AnimatorTest, public ::testing::WithParamInterface<SteadyCase> {
protected:
    // Builds a controller whose default state, Steady, has no events, curves or hooks. Each of the
    // others adds one thing that a plain advance of the time would miss: an exit time, events, a
    // curve, a hook, or a speed and length of its own. Stores the listener in the fixture for
    // tests that read curve values.
    Animator* makeSteady() {
        AnimatorControllerBuilder b("Test_Steady");
        b.trigger("Go").boolean("Fast").trigger("Anywhere").trigger("Hook").trigger("Slower");
        b.state("Steady").clip(1.0f, Loop::Yes);
        b.state("Moved").clip(1.0f, Loop::Yes);
        b.state("Quick").clip(1.0f, Loop::Yes);
        b.state("Any").clip(1.0f, Loop::Yes);
        b.state("Wait").clip(0.5f).exitTo("After");
        // Leaves at three quarters of the first pass, so a looping state can have an exit before
        // its clip ends.
        b.state("Timed").clip(1.0f, Loop::Yes).exitTo("After", 0.75f);
        b.state("Ticking").clip(1.0f, Loop::Yes).event(0.25f, "Tick");
        // Neither event time is a multiple of 1/16. The first is crossed between frames 4 and 5,
        // from 0.25 to 0.3125, and the second lies beyond the 12 frames its case runs.
        b.state("Chiming").clip(1.0f).event(0.3f, "Chime").event(0.8f, "Late");
        b.state("Wrapping").clip(1.0f, Loop::Yes).event(0.0f, "Wrap");
        b.state("Curved").clip(1.0f, Loop::Yes).curve("Frame", AnimationCurve::linear(0, 0, 1, 4));
        b.state("Hooked").clip(1.0f, Loop::Yes).onUpdate([this](Animator&, int) {
            lines.push_back("update");
        });
        b.state("After").clip(1.0f, Loop::Yes);
        // The state's speed and the clip length both count: a frame moves 0.0625 * 0.5 / 2 =
        // 0.015625 passes here, and 0.0625 * 2 / 4 = 0.03125 in the state below.
        b.state("Slow").clip(2.0f, Loop::Yes).speed(0.5f);
        b.state("Once").clip(4.0f).speed(2.0f);
        b.state("Steady").to("Moved").whenTrigger("Go");
        b.state("Steady").to("Slow").whenTrigger("Slower");
        b.state("Steady").to("Quick").whenBool("Fast");
        b.state("Steady").to("Hooked").whenTrigger("Hook");
        b.fromAny().to("Any").whenTrigger("Anywhere");
        Object* o = createObject("Actor");
        Animator* a = o->add<Animator>(b.build());
        listener = o->add<Listener>(lines);
        return a;
    }
    Listener* listener = nullptr;
};

TEST_P(SteadyLayerTest, AChangeLeavesTheSteadyStateAtItsFrame) {
    Animator* a = makeSteady();
    step(3);
    ASSERT_EQ(a->currentState().name, "Steady");
    // Three frames of 1/16. The cases that stay in Steady count on from this time.
    EXPECT_EQ(a->currentState().normalisedTime, 0.1875f);
    GetParam().change(*a);
    step(GetParam().frames);
    EXPECT_EQ(a->currentState().name, GetParam().state);
    EXPECT_EQ(a->currentState().normalisedTime, GetParam().time);
    EXPECT_EQ(take(), GetParam().ran);
}

// The times follow from the frames. Faster goes on from 0.1875 by 4 * 0.125 to 0.6875, and Slow
// reaches 5 * 0.015625 = 0.078125. Once needs 32 frames to end and holds at 1 for the rest of its
// 40. The exits are tested one frame either side: Wait is at 0.875 after 7 frames and gone after
// 8, Timed is at 0.6875 after 11 and gone after 12.
INSTANTIATE_TEST_SUITE_P(
    AnimatorTest, SteadyLayerTest,
    ::testing::Values(
        SteadyCase{"NothingChanged", [](Animator&) {}, 21, "Steady", 1.5f, {}},
        SteadyCase{"Trigger", [](Animator& a) { a.setTrigger("Go"); }, 1, "Moved", 0.0625f, {}},
        SteadyCase{"Bool", [](Animator& a) { a.setBool("Fast", true); }, 2, "Quick", 0.125f, {}},
        SteadyCase{"AnyState", [](Animator& a) { a.setTrigger("Anywhere"); }, 1, "Any", 0.0625f, {}},
        SteadyCase{"Faster", [](Animator& a) { a.setSpeed(2.0f); }, 4, "Steady", 0.6875f, {}},
        SteadyCase{"Stopped", [](Animator& a) { a.setSpeed(0.0f); }, 4, "Steady", 0.1875f, {}},
        SteadyCase{"PlayedInPlace", [](Animator& a) { a.play("Steady", 0, 0.5f); }, 2, "Steady", 0.625f, {}},
        SteadyCase{"OneShotEnds", [](Animator& a) { a.play("Wait"); }, 8, "After", 0.0f, {}},
        SteadyCase{"OneShotHolds", [](Animator& a) { a.play("Wait"); }, 7, "Wait", 0.875f, {}},
        SteadyCase{"ExitTimeInALoop", [](Animator& a) { a.play("Timed"); }, 12, "After", 0.0f, {}},
        SteadyCase{"BeforeTheExitTime", [](Animator& a) { a.play("Timed"); }, 11, "Timed", 0.6875f, {}},
        SteadyCase{"Events", [](Animator& a) { a.play("Ticking"); }, 20, "Ticking", 1.25f, {"Tick", "Tick"}},
        SteadyCase{"OneShotEvents", [](Animator& a) { a.play("Chiming"); }, 12, "Chiming", 0.75f, {"Chime"}},
        SteadyCase{"EventsAtTheLoopStart",
                   [](Animator& a) { a.play("Wrapping"); },
                   40,
                   "Wrapping",
                   2.5f,
                   {"Wrap", "Wrap", "Wrap"}},
        SteadyCase{"UpdateHook",
                   [](Animator& a) { a.play("Hooked"); },
                   3,
                   "Hooked",
                   0.1875f,
                   {"update", "update", "update"}},
        // The steady step takes the new state's speed, length and loop flag.
        SteadyCase{
            "IntoASlowerLongerState", [](Animator& a) { a.setTrigger("Slower"); }, 5, "Slow", 0.078125f, {}},
        SteadyCase{"PlayedIntoAOneShot", [](Animator& a) { a.play("Once"); }, 40, "Once", 1.0f, {}},
        SteadyCase{"IntoAHook",
                   [](Animator& a) { a.setTrigger("Hook"); },
                   3,
                   "Hooked",
                   0.1875f,
                   {"update", "update", "update"}}),
    [](const ::testing::TestParamInfo<SteadyCase>& info) { return std::string(info.param.name); });

TEST_F(SteadyLayerTest, CurvesAreWrittenEveryFrame) {
    Animator* a = makeSteady();
    a->play("Curved");
    for (int frame = 1; frame <= 20; ++frame) {
        // Emptied before each frame, so the count below proves that the value was written in this
        // frame.
        listener->floats.clear();
        step();
        ASSERT_EQ(listener->floats.count("Frame"), 1u) << "frame " << frame;
        // The curve is read at the time within the pass: frame 15 gives 3.75, frame 16 starts a
        // new pass and gives 0 and not 4, and frame 17 gives 0.25.
        EXPECT_FLOAT_EQ(listener->floats["Frame"], 4.0f * float(frame % 16) / 16.0f) << "frame " << frame;
    }
}

// Where a callback inside the update gives the animator a new controller (the old one then has no
// other owner): the update stops there, and the new controller's default state enters next frame.
struct ReplaceCase {
    const char* name;
    const char* at;  // the line logged by the callback that replaces the controller
    // The lines up to and including the one that replaces the controller, as nothing of the old
    // controller may run after it.
    Lines firstFrame;
};

class ControllerReplacedTest : public AnimatorTest, public ::testing::WithParamInterface<ReplaceCase> {};

// Logs the events and animated floats it receives and runs `then` after the line named `at`.
class Replacer : public Component {
public:
    Replacer(Lines& out, std::string at, std::function<void()> then)
        : out_(out), at_(std::move(at)), then_(std::move(then)) {}
    void onAnimationEvent(const AnimationEvent& e) override { log(e.name); }
    void onAnimatedFloat(const std::string& property, float) override { log(property); }
    void log(const std::string& line) {
        out_.push_back(line);
        // The function is moved out before it is called, so it runs once, even if the same line is
        // logged again, and stays alive for as long as the call lasts.
        if (line == at_ && then_) std::exchange(then_, nullptr)();
    }

private:
    Lines& out_;
    std::string at_;
    std::function<void()> then_;
};

TEST_P(ControllerReplacedTest, TheUpdateStopsWhereTheCallbackReplacedIt) {
    Object* o = createObject("Actor");
    // Declared early and captured by reference, since the hooks below are written before the
    // component exists. They first run in step(), when r has been set.
    Replacer* r = nullptr;
    AnimatorControllerBuilder b("Test_Old");
    b.state("A")
        .clip(1.0f, Loop::Yes)
        .event(0.0f, "AStart")
        .curve("F", AnimationCurve::linear(0, 0, 1, 1))
        .onEnter([&r](Animator&, int) { r->log("enter A"); })
        .onUpdate([&r](Animator&, int) { r->log("update A"); });
    // This layer has full weight, so UStart would be logged in the first frame if the update went
    // on after the replacement. No case expects it.
    b.layer("Upper", 1.0f);
    b.state("U").clip(1.0f, Loop::Yes).event(0.0f, "UStart");
    Animator* a = o->add<Animator>(b.build());
    r = o->add<Replacer>(lines, GetParam().at, [this, a] {
        AnimatorControllerBuilder other("Test_New");
        other.state("B").clip(1.0f, Loop::Yes).onEnter([this](Animator&, int) {
            lines.push_back("enter B");
        });
        a->setController(other.build());
    });
    step();
    EXPECT_EQ(take(), GetParam().firstFrame);
    // The new state was not entered in the frame of the replacement; its hook runs here, and the
    // old controller adds nothing.
    step();
    EXPECT_EQ(take(), (Lines{"enter B"}));
    EXPECT_EQ(a->currentState().name, "B");
}

// Read from top to bottom, the rows show the order within one layer's update: the enter hook, the
// events, the curves and then the update hook. Each row stops one stage later than the one above
// it.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, ControllerReplacedTest,
    ::testing::Values(ReplaceCase{"OnEnter", "enter A", {"enter A"}},
                      ReplaceCase{"AnEvent", "AStart", {"enter A", "AStart"}},
                      ReplaceCase{"ACurve", "F", {"enter A", "AStart", "F"}},
                      ReplaceCase{"OnUpdate", "update A", {"enter A", "AStart", "F", "update A"}}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

// Curve values go to the object's live components in order; a callback that moves the animator ends
// the writes at once, one that changes the other components is seen by the next of them.
struct CurveWriteCase {
    const char* name;
    // Receives the components in the order they were added: 0 is W1, 1 is the disabled Off, 2 is
    // W2 and 3 is W3.
    std::function<void(Animator&, std::vector<Component*>&)> act;  // run by W2 on its "F"
    Lines written;
};

class CurveWriteTest : public AnimatorTest, public ::testing::WithParamInterface<CurveWriteCase> {};

// Logs "<name> <property>" for each animated float and runs `then` once, on the line named `at`.
class CurveWriter : public Component {
public:
    CurveWriter(Lines& out, std::string name, std::string at = {}, std::function<void()> then = nullptr)
        : out_(out), name_(std::move(name)), at_(std::move(at)), then_(std::move(then)) {}
    // Logs first and acts second, so the line that triggers the action is itself in the result.
    // Moving the function out first keeps it to a single run.
    void onAnimatedFloat(const std::string& property, float) override {
        const std::string line = name_ + " " + property;
        out_.push_back(line);
        if (line == at_ && then_) std::exchange(then_, nullptr)();
    }

private:
    Lines& out_;
    std::string name_;
    std::string at_;
    std::function<void()> then_;
};

TEST_P(CurveWriteTest, ACallbackIsSeenByTheWritesAfterIt) {
    Object* o = createObject("Actor");
    AnimatorControllerBuilder b("Test_Curves");
    // Two curves on one state, so a case can tell the rest of the current property's writes from
    // the writes of the next property.
    b.state("A")
        .clip(1.0f, Loop::Yes)
        .curve("F", AnimationCurve::linear(0, 0, 1, 1))
        .curve("G", AnimationCurve::linear(0, 1, 1, 0));
    b.state("B").clip(1.0f, Loop::Yes);
    Animator* a = o->add<Animator>(b.build());
    std::vector<Component*> parts;
    parts.push_back(o->add<CurveWriter>(lines, "W1"));
    Component* off = o->add<CurveWriter>(lines, "Off");
    // Disabled from the start, so it gets no values unless a case enables it.
    off->setEnabled(false);
    parts.push_back(off);
    // Captures parts by reference while the list is still being filled. The action runs only in
    // step(), when W3 has been added too.
    parts.push_back(o->add<CurveWriter>(lines, "W2", "W2 F", [&] { GetParam().act(*a, parts); }));
    parts.push_back(o->add<CurveWriter>(lines, "W3"));
    step();
    EXPECT_EQ(take(), GetParam().written);
}

// One property goes to the components in turn before the next property begins. W2 acts while F is
// being written, so W3 is the only one still to come for F. Off stands before W2 and, once
// enabled, first gets G. Disabling W3 takes effect for F at once, and destroying W1 shows only in
// G. Playing, disabling or destroying the animator ends both curves after W2.
INSTANTIATE_TEST_SUITE_P(
    AnimatorTest, CurveWriteTest,
    ::testing::Values(CurveWriteCase{"NothingChanges",
                                     [](Animator&, std::vector<Component*>&) {},
                                     {"W1 F", "W2 F", "W3 F", "W1 G", "W2 G", "W3 G"}},
                      CurveWriteCase{"PlaysAnotherState",
                                     [](Animator& a, std::vector<Component*>&) { a.play("B"); },
                                     {"W1 F", "W2 F"}},
                      CurveWriteCase{"DisablesTheAnimator",
                                     [](Animator& a, std::vector<Component*>&) { a.setEnabled(false); },
                                     {"W1 F", "W2 F"}},
                      CurveWriteCase{"DestroysTheObject",
                                     [](Animator& a, std::vector<Component*>&) { destroy(&a.object()); },
                                     {"W1 F", "W2 F"}},
                      CurveWriteCase{"DisablesTheNextWriter",
                                     [](Animator&, std::vector<Component*>& p) { p[3]->setEnabled(false); },
                                     {"W1 F", "W2 F", "W1 G", "W2 G"}},
                      CurveWriteCase{"EnablesASkippedWriter",
                                     [](Animator&, std::vector<Component*>& p) { p[1]->setEnabled(true); },
                                     {"W1 F", "W2 F", "W3 F", "W1 G", "Off G", "W2 G", "W3 G"}},
                      CurveWriteCase{"DestroysAnEarlierWriter",
                                     [](Animator&, std::vector<Component*>& p) { destroy(p[0]); },
                                     {"W1 F", "W2 F", "W3 F", "W2 G", "W3 G"}}),
    [](const ::testing::TestParamInfo<CurveWriteCase>& info) { return std::string(info.param.name); });

TEST(AnimatorControllerBuilderTest, RejectsInconsistentControllers) {
    struct Case {
        const char* what;
        std::function<void(AnimatorControllerBuilder&)> build;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"unknown target", [](auto& b) { b.state("A").exitTo("B"); }, "unknown state 'B'"},
        {"unknown parameter", [](auto& b) { b.state("A").to("A").whenTrigger("T"); },
         "unknown parameter 'T'"},
        {"type mismatch", [](auto& b) { b.boolean("B"), b.state("A").to("A").whenTrigger("B"); },
         "tests Bool 'B' as a Trigger"},
        {"no condition", [](auto& b) { b.state("A").to("A"); }, "neither a condition nor an exit time"},
        {"event outside 0..1", [](auto& b) { b.state("A").event(1.5f, "E"); }, "outside 0..1"},
        {"looping nothing", [](auto& b) { b.state("A").clip(0.0f, Loop::Yes); }, "loops a clip of no length"},
        {"empty layer", [](auto& b) { b.state("A"), b.layer("Upper"); }, "layer 'Upper' has no states"},
        {"timing for no state",
         [](auto& b) {
             b.state("A"), b.timings({{"B", 1.0f}});
         },
         "unknown state 'B'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorControllerBuilder b("Bad");
        // Outside the try, so recording a bad description must not throw. The fault is to be
        // reported by build(), once the description is complete.
        c.build(b);
        try {
            b.build();
            // Reached only when build() accepted the description, which is a failure for each of
            // these cases.
            ADD_FAILURE() << "built";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorControllerBuilderTest, TimingTablesSetClipsAndEvents) {
    AnimatorControllerBuilder b("Timed");
    // This length is there to be overwritten: the table below sets it to 1 second and makes the
    // clip loop.
    b.state("Idle").clip(9.0f);
    // Gets no clip here. The table supplies one, which takes the name of the state.
    b.state("Throw");
    b.timings({
        {"Idle", 1.0f, Loop::Yes},
        {"Throw", 0.4f, Loop::No, {{0.5f, "OnWeaponThrow"}, {0.1f, "OnThrowStart"}}},
    });
    // The events of Throw were given as 0.5 and then 0.1, and the built state must hold them in
    // order of time.
    auto c = b.build();
    const auto& states = c->layers()[0].states;
    EXPECT_EQ(states[0].clip.length, 1.0f);
    EXPECT_TRUE(states[0].clip.loop);
    EXPECT_EQ(states[1].clip.name, "Throw");
    ASSERT_EQ(states[1].events.size(), 2u);
    EXPECT_EQ(states[1].events[0].name, "OnThrowStart") << "sorted by time";
    EXPECT_EQ(c->clips().size(), 2u);
}

// The hash is the 32-bit FNV-1a value read as a signed int, so results from 2^31 upwards are
// negative: 0xE40C292C for "a" becomes -468965076. Callers may keep such hashes in place of names,
// so the values must not change.
TEST(AnimatorHashTest, StringToHashIsSignedFnv1a) {
    EXPECT_EQ(Animator::stringToHash(""), int(2166136261u));
    EXPECT_EQ(Animator::stringToHash("a"), int(0xE40C292Cu));
    EXPECT_EQ(Animator::stringToHash("foobar"), int(0xBF9CF968u));
}

}  // namespace
