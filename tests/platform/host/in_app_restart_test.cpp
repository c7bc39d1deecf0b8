#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/render/render_control.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/shader.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;

namespace {

struct Settings : Asset {
    int volume = 5;
};

// The boot scene's one component: draws at boot, subscribes to quitting, counts fixed steps per frame.
struct Probe : Component {
    Probe() : Component(Hooks::Fixed | Hooks::Update) {}
    int fixedThisFrame = 0;
    std::vector<int>* fixedPerFrame = nullptr;
    void onCreate() override {
        app().quitting.add([] {});
        log::info("boot draw " + std::to_string(platform::random().value()));
    }
    void onFixedUpdate() override { ++fixedThisFrame; }
    void onUpdate() override {
        if (fixedPerFrame) fixedPerFrame->push_back(fixedThisFrame);
        fixedThisFrame = 0;
    }
};

struct Snapshot {
    std::vector<std::string> tree;
    std::vector<std::string> logs;
    size_t quitSubscribers = 0, pauseSubscribers = 0, focusSubscribers = 0;
    std::vector<float> draws;
    std::vector<int> fixedPerFrame;
    float globalFog = 0;
    int temporaries = 0;
    int settingsVolume = 0;
    bool operator==(const Snapshot&) const = default;
};

class InAppRestartTest : public testkit::EngineTest {
protected:
    void registerContent() override {
        const_cast<EngineConfig&>(engine().config()).bootScene = "Boot";
        engine().resources().defineAsset("Settings", [] { return std::make_shared<Settings>(); });
        engine().scenes().define("Boot", [] {
            Object* app = createObject("App");
            createObject("Menu", &app->transform());
            app->add<Probe>();
        });
    }

    // What the old application leaves behind when nothing resets it.
    void dirty() {
        app().setQuitApproval([] { return false; });
        app().paused.add([](bool) {});
        render::Shader::setGlobalFloat("_Fog", 3.0f);
        render::RenderTexture::acquireTemporary(4, 4);
        resources().load<Settings>("Settings")->volume = 9;
        createObject("Stray");
        step();
    }

    // Taken right after the boot scene was built.
    Snapshot snapshot() {
        Snapshot s;
        auto lines = logs().all();
        size_t from = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.rfind("boot draw", 0) == 0) from = i;
        }
        for (size_t i = from; i < lines.size(); ++i) s.logs.push_back(lines[i].text);
        for (Object* r : engine().graph().roots()) {
            if (r->isDestroyed()) continue;
            s.tree.push_back(r->path());
            for (Transform* c : r->transform().children()) s.tree.push_back(c->object().path());
        }
        s.quitSubscribers = app().quitting.count();
        s.pauseSubscribers = app().paused.count();
        s.focusSubscribers = app().focusChanged.count();
        s.globalFog = render::Shader::getGlobalFloat("_Fog");
        s.temporaries = render::RenderControl::liveTemporaryCount();
        s.settingsVolume = resources().load<Settings>("Settings")->volume;
        Probe* probe = findObject("App")->get<Probe>();
        probe->fixedPerFrame = &s.fixedPerFrame;
        step(7);
        probe->fixedPerFrame = nullptr;
        for (int i = 0; i < 3; ++i) s.draws.push_back(platform::random().value());
        return s;
    }
};

TEST_F(InAppRestartTest, ThreeRestartsEachLookLikeAFreshProcess) {
    restartProcess();
    Snapshot fresh = snapshot();
    ASSERT_EQ(fresh.tree, (std::vector<std::string>{"App", "App/Menu"}));
    ASSERT_EQ(fresh.globalFog, 0.0f);

    restartProcess();
    for (int restart = 1; restart <= 3; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        dirty();
        engine().scenes().restartApplication();
        step();
        Snapshot again = snapshot();
        EXPECT_EQ(again.tree, fresh.tree);
        EXPECT_EQ(again.logs, fresh.logs);
        EXPECT_EQ(again.quitSubscribers, fresh.quitSubscribers);
        EXPECT_EQ(again.pauseSubscribers, fresh.pauseSubscribers);
        EXPECT_EQ(again.focusSubscribers, fresh.focusSubscribers);
        EXPECT_EQ(again.draws, fresh.draws);
        EXPECT_EQ(again.fixedPerFrame, fresh.fixedPerFrame);
        EXPECT_EQ(again.globalFog, fresh.globalFog);
        EXPECT_EQ(again.temporaries, fresh.temporaries);
        EXPECT_EQ(again.settingsVolume, fresh.settingsVolume);
    }
    // The old application's quit approval is gone with it.
    AppControl::quit();
    step();
    EXPECT_TRUE(engine().hasQuit());
}

}  // namespace
