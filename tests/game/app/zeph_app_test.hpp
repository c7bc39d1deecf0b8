#pragma once
// Engine fixture that starts the game's application object in the boot scene "SceneApp" and
// steps until its Init has run (the start-up flow only when runStartupFlow is set). Tests reach it
// through app() or ZEPHApplication::Instance().
// The scene holds the tagged objects the application looks up: the 2D and 3D content roots, the
// UI event system, the 2D and 3D cameras and the black overlay camera.
#include <gtest/gtest.h>

#include "app/boot_scene.hpp"
#include "app/game_libraries.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scenes.hpp"
#include "platform/render/camera.hpp"
#include "platform/testkit/engine_test.hpp"

namespace kvo::zeph::test {

class ZephAppTest : public platform::testkit::EngineTest {
protected:
    ZephAppTest() { config().bootScene = "SceneApp"; }

    // Tests of single features start without the start-up flow (no preloader view, nothing of
    // the start-up runs). Start-up tests set this in their constructor.
    bool runStartupFlow = false;

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(
            stepUntil([] { return ZEPHApplication::Instance() != nullptr; }, 600, "application Init"));
    }

    void registerContent() override {
        ZEPHApplication::ShowPreloaderOnStart = runStartupFlow;
        velmo::registerBuiltIns(engine().resources());
        RegisterGameLibraries(engine().resources(), engine().templates());
        DefineBootScene(engine().scenes());
    }

    ZEPHApplication& app() { return *ZEPHApplication::Instance(); }
};

}  // namespace kvo::zeph::test
