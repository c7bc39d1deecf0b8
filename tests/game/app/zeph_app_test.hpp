#pragma once
// Engine fixture that starts the game's application object in the boot scene "SceneApp" and
// steps until its Init has run. Tests reach it through app() or ZEPHApplication::Instance().
// The scene holds the tagged objects the application looks up: the 2D and 3D content roots, the
// UI event system, the 2D and 3D cameras and the black overlay camera.
#include <gtest/gtest.h>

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

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(
            stepUntil([] { return ZEPHApplication::Instance() != nullptr; }, 600, "application Init"));
    }

    void registerContent() override {
        velmo::registerBuiltIns(engine().resources());
        RegisterGameLibraries(engine().resources(), engine().templates());
        engine().scenes().define("SceneApp", [] {
            for (const char* tag : {"VFW_ContentRootGui", "Game3D_ContentRoot", "VFW_EventSystem"})
                platform::createObject(tag)->setTag(tag);
            for (const char* tag : {"VFW_Camera2DGui", "CameraGame3D", "ZEPH_BlackOverlay"}) {
                platform::Object* camera = platform::createObject(tag);
                camera->setTag(tag);
                camera->add<platform::render::Camera>();
            }
            platform::Object* object = platform::createObject("ZEPHApplication");
            object->setActive(false);
            object->add<ZEPHApplication>();
            object->setActive(true);
        });
    }

    ZEPHApplication& app() { return *ZEPHApplication::Instance(); }
};

}  // namespace kvo::zeph::test
