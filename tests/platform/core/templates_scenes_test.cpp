/*
 * Checks how templates, scenes and shared resources come to life and go away. A template's builder
 * runs completely before the hooks of the components it attached are delivered, and a builder that
 * throws leaves no copy behind and no hooks called. Scene loads, restarts and asynchronous
 * requests are only queued by the call and take effect in the following step, so the tests look
 * both before and after it. The hook log doubles as a record of builder and scene runs.
 */
#include <gtest/gtest.h>

#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "platform/io/archive_file.hpp"
#include "platform/io/file_fault_control.hpp"
#include "platform/testkit/engine_test.hpp"
#include "recorder.hpp"

using namespace platform;
using coretest::HookLog;
using coretest::Recorder;

namespace {

// Stands for process-wide state that a restart must put back: the restart test sets it to 5 and
// expects the hook below to return it to 0.
int s_resetCounter = 0;
PLATFORM_RESET_HOOK(templatesScenesTestCounter) {
    s_resetCounter = 0;
}

class TemplatesScenesTest : public testkit::EngineTest {
protected:
    HookLog hooks;
    void registerContent() override {
        defineTemplate("Pickup_VProc.template", [this](TemplateContext& ctx, Object& root) {
            root.transform().setLocalPosition(Vec3(1, 2, 3));
            root.add<Recorder>(hooks, "root");
            Object* child = createObject("Child", &root.transform());
            child->add<Recorder>(hooks, "child");
            // Hooks are held back while the builder runs.
            hooks.add("builder", hooks.has("root.create") ? "saw-hooks" : "no-hooks");
            // Registers Cell as a prototype as well as building it under the root, which is what
            // lets a later test copy that one object on its own.
            ctx.prototype(
                "Cell", [this](TemplateContext&, Object& cell) { cell.add<Recorder>(hooks, "cell"); },
                &root.transform());
        });
        engine().scenes().define("Boot", [this] {
            Object* keeper = createObject("Keeper");
            markSurvivesSceneSwitch(keeper);
            createObject("BootOnly");
            hooks.add("scene", "Boot");
        });
        engine().scenes().define("Other", [this] {
            createObject("OtherRoot");
            hooks.add("scene", "Other");
        });
    }
};

TEST_F(TemplatesScenesTest, InstantiateNamesTheCloneAndDeliversHooksAfterTheBuilder) {
    Object* parent = createObject("Parent");
    parent->transform().setLocalPosition(Vec3(10, 0, 0));
    Object* clone = instantiate("Pickup_VProc.template", &parent->transform());
    EXPECT_EQ(clone->name(), "Pickup_VProc(Clone)");
    EXPECT_TRUE(hooks.has("builder.no-hooks"));
    // The builder's own line comes first although it was added after two recorders were attached.
    // Delivery then goes object by object, create followed by enable, from the root through Child
    // to Cell.
    EXPECT_EQ(hooks.lines,
              (std::vector<std::string>{"builder.no-hooks", "root.create", "root.enable", "child.create",
                                        "child.enable", "cell.create", "cell.enable"}));
    // The template's local placement is kept under the parent.
    EXPECT_EQ(clone->transform().localPosition(), Vec3(1, 2, 3));
    // The parent is only moved, so the positions add up: 10 + 1 on x, with y and z unchanged.
    EXPECT_EQ(clone->transform().position(), Vec3(11, 2, 3));
    EXPECT_THROW(instantiate("Missing.template"), UnknownTemplateError);
}

TEST_F(TemplatesScenesTest, PrototypesCanBeCopiedAndPlainObjectsCannot) {
    Object* clone = instantiate("Pickup_VProc.template");
    Object* cell = clone->transform().find("Cell") ? &clone->transform().find("Cell")->object() : nullptr;
    ASSERT_NE(cell, nullptr);
    // Changed after building, so the copy can show that it takes the present position and active
    // flag of its source and not those the builder gave.
    cell->transform().setLocalPosition(Vec3(0, 5, 0));
    cell->setActive(false);
    // Clears what the first instantiation logged, so the lines checked below belong to the copy
    // alone.
    hooks.lines.clear();
    Object* copy = engine().templates().instantiate(*cell, &clone->transform());
    EXPECT_EQ(copy->name(), "Cell");
    EXPECT_EQ(copy->transform().localPosition(), Vec3(0, 5, 0));
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(hooks.lines.empty());  // inactive copy: no hooks yet
    copy->setActive(true);
    EXPECT_EQ(hooks.lines, (std::vector<std::string>{"cell.create", "cell.enable"}));
    // Created directly and not through a prototype, so it cannot be copied.
    Object* plain = createObject("Plain");
    EXPECT_THROW(engine().templates().instantiate(*plain), std::logic_error);
}

TEST_F(TemplatesScenesTest, SingleLoadKeepsSurvivorsAndAdditiveKeepsAll) {
    engine().scenes().load("Boot");
    EXPECT_EQ(findObject("Keeper"), nullptr);  // takes effect at the end of the frame
    step();
    ASSERT_NE(findObject("Keeper"), nullptr);
    auto request = engine().scenes().loadAsync("Other");
    EXPECT_FALSE(request->isDone());
    step();
    EXPECT_TRUE(request->isDone());
    EXPECT_NE(findObject("Keeper"), nullptr);
    // The single load removed this one because only Keeper was marked to survive.
    EXPECT_EQ(findObject("BootOnly"), nullptr);
    EXPECT_NE(findObject("OtherRoot"), nullptr);
    engine().scenes().load("Boot", LoadMode::Additive);
    step();
    EXPECT_NE(findObject("OtherRoot"), nullptr);
    // An additive load removes nothing, yet the scene just loaded becomes the active one.
    EXPECT_EQ(engine().scenes().activeScene(), "Boot");
    EXPECT_THROW(engine().scenes().load("Nowhere"), std::invalid_argument);
}

TEST_F(TemplatesScenesTest, RestartDestroysEverythingRunsResetHooksAndBuildsTheBootScene) {
    engine().scenes().load("Boot");
    step();
    Object* survivor = createObject("Survivor");
    markSurvivesSceneSwitch(survivor);
    survivor->add<Recorder>(hooks, "survivor");
    // This counter and the time scale are moved off their defaults so that the restart has
    // something visible to undo.
    s_resetCounter = 5;
    Time::setScale(0.5f);
    const_cast<EngineConfig&>(engine().config()).bootScene = "Boot";
    engine().scenes().restartApplication();
    // Posted after the restart was requested but before the step that carries it out, with two
    // frames still to wait; the restart must discard it together with older work.
    dispatcher().postAfterFrames(2, [this] { hooks.add("late-job", "ran"); });
    step();
    EXPECT_TRUE(hooks.has("survivor.destroy"));
    EXPECT_EQ(s_resetCounter, 0);
    EXPECT_EQ(Time::scale(), 1.0f);
    // One run came from the explicit load and the second from the restart.
    EXPECT_EQ(hooks.count("scene.Boot"), 2);
    step();
    EXPECT_FALSE(hooks.has("late-job.ran"));  // pending jobs are dropped
    EXPECT_EQ(findObject("Survivor"), nullptr);
}

TEST_F(TemplatesScenesTest, ResourcesShareAssetsAndCompleteAsyncRequestsNextFrame) {
    // Counts its enable calls, so that loading the same key twice can be shown to enable the
    // shared instance once.
    struct Clip : Asset {
        int enabled = 0;
        void onEnable() override { ++enabled; }
    };
    auto& res = engine().resources();
    res.defineAsset<Clip>("clip_a", [] { return std::make_shared<Clip>(); });
    res.defineText("InitialAssetLibraries/ANDROID/VIAssetManagerVO", "{}");
    auto a = res.load<Clip>("clip_a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, res.load<Clip>("clip_a"));
    EXPECT_EQ(a->enabled, 1);
    EXPECT_EQ(a->assetKey(), "clip_a");
    // An unknown key gives null and an unknown text an empty result; neither throws.
    EXPECT_EQ(res.load("missing"), nullptr);
    EXPECT_EQ(*res.text("InitialAssetLibraries/ANDROID/VIAssetManagerVO"), "{}");
    EXPECT_FALSE(res.text("nope"));

    auto req = res.loadAsync("clip_a");
    // The clip is already loaded, but the request still completes no earlier than the next frame,
    // so callers see the same timing either way.
    EXPECT_FALSE(req->isDone());
    step();
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->assetAs<Clip>(), a);

    std::string archivePath = dataRoot() + "/pkg_ANDROID.engine3d";
    // The archive lists the key clip_a, and loading through it returns the instance already
    // shared; a name it does not list gives null.
    ASSERT_TRUE(io::writeArchive(archivePath, "pkg", {"clip_a"}));
    auto open = res.openArchiveAsync(archivePath);
    auto missing = res.openArchiveAsync(dataRoot() + "/none.engine3d");
    step();
    ASSERT_TRUE(open->isDone() && open->archive());
    EXPECT_EQ(open->archive()->load<Clip>("clip_a"), a);
    EXPECT_EQ(open->archive()->load("other"), nullptr);
    // A file that is not there still completes its request, with a null archive as the sign of
    // failure.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->archive(), nullptr);

    // Archive reads go through the file system, so an injected read fault reaches them.
    io::FileFaultControl::failReads(archivePath);
    auto faulted = res.openArchiveAsync(archivePath);
    step();
    EXPECT_TRUE(faulted->isDone());
    EXPECT_EQ(faulted->archive(), nullptr);
    // The fault is set through static calls and not on the fixture, so it is removed here before
    // it can affect later reads.
    io::FileFaultControl::clear();
}

}  // namespace

namespace {

struct FailingBuilderCase {
    const char* name;
    bool inPrototype;  // the failure happens inside a sub-builder
    bool nonStandard;  // something that is not a std::exception is thrown
};

class FailingBuilderTest : public testkit::EngineTest,
                           public ::testing::WithParamInterface<FailingBuilderCase> {
protected:
    HookLog hooks;
    void registerContent() override {
        defineTemplate("Broken_VProc.template", [this](TemplateContext& ctx, Object& root) {
            root.add<Recorder>(hooks, "root");
            createObject("Child", &root.transform())->add<Recorder>(hooks, "child");
            auto fail = [this] {
                // An int has no what() text and slips past a handler for std::exception, yet it
                // must reach the caller as the same build error.
                if (GetParam().nonStandard) throw 7;
                throw std::runtime_error("no mesh");
            };
            // Fails once the root and Child already have recorders whose hooks are waiting, so
            // there is something to discard. The prototype case fails later still, with Cell
            // attached too.
            if (!GetParam().inPrototype) fail();
            ctx.prototype(
                "Cell",
                [&](TemplateContext&, Object& cell) {
                    cell.add<Recorder>(hooks, "cell");
                    fail();
                },
                &root.transform());
        });
    }
};

TEST_P(FailingBuilderTest, TheHalfBuiltCopyGetsNoHooksAndTheErrorNamesTheTemplate) {
    // Taken before Parent is created, so the final count of one more is Parent alone and no part
    // of the broken copy.
    size_t before = engine().graph().liveObjectCount();
    Object* parent = createObject("Parent");
    try {
        instantiate("Broken_VProc.template", &parent->transform());
        // Reached only if instantiate returned normally, which would mean the failure was lost.
        ADD_FAILURE() << "the builder's failure was swallowed";
    } catch (const TemplateBuildError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken_VProc.template"), std::string::npos) << e.what();
    }
    // The streamed front() is evaluated only when the check fails, which is when the list has an
    // entry to show.
    EXPECT_TRUE(hooks.lines.empty()) << hooks.lines.front();
    // The frame that clears away the partial copy must stay silent as well: objects that had no
    // create hook get no disable or destroy hook.
    step();
    EXPECT_TRUE(hooks.lines.empty());
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_EQ(engine().graph().liveObjectCount(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailingBuilderTest,
                         ::testing::Values(FailingBuilderCase{"InTheBuilder", false, false},
                                           FailingBuilderCase{"InASubBuilder", true, false},
                                           FailingBuilderCase{"WithANonStandardThrow", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
