#pragma once
// The running application with the interface camera moved in front of the content groups, so
// that a group with a higher order is nearer and takes the pointer first, as on the device.
// Also a sprite library "LibraryDialogTestSprites" whose lookup
// "DialogTest_VUSpriteLookup.template" holds the 200 x 100 sprite "Nubbo".
#include <memory>
#include <string>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/content/abstract_content.hpp"
#include "platform/core/object.hpp"
#include "platform/math/rect.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "ui/widgets/error_generic_button.hpp"

namespace kvo::zeph::test {

class DialogTest : public ZephAppTest {
protected:
    static constexpr const char* SPRITE_LIBRARY = "LibraryDialogTestSprites";
    static constexpr const char* SPRITE_LOOKUP = "DialogTest_VUSpriteLookup.template";

    void registerContent() override {
        ZephAppTest::registerContent();
        velmo::registerBuiltInLibrary(
            engine().resources(), std::string("InitialAssetLibraries/ANDROID/") + SPRITE_LIBRARY,
            *velmo::test::MakeLibrary(SPRITE_LIBRARY,
                                      {velmo::test::MakePackage(SPRITE_LIBRARY, "PackageCommon",
                                                                {{SPRITE_LOOKUP, SPRITE_LOOKUP}})}));
        engine().templates().define(SPRITE_LOOKUP, [](platform::TemplateContext&, platform::Object& root) {
            root.add<velmo::SpriteAtlasLookup>()->AddSpriteByName(
                "Nubbo",
                platform::render::Sprite::create(nullptr, platform::Rect(0.0f, 0.0f, 200.0f, 100.0f)));
        });
    }

    void SetUp() override {
        ZephAppTest::SetUp();
        if (HasFatalFailure()) return;
        app().GuiCamera2D()->object().transform().setPosition(platform::Vec3(0.0f, 0.0f, -1000.0f));
    }

    std::shared_ptr<ErrorGenericController> Show(
        std::shared_ptr<ErrorGenericDataVO> vo,
        const std::string& group = ZEPHApplication::DEFAULT_DIALOG_GROUP) {
        return app().ShowGenericError(std::move(vo), group);
    }
    // Steps until the dialog takes presses; false (with a test failure) when it never does.
    bool WaitInteractive(const std::shared_ptr<ErrorGenericController>& dialog) {
        return stepUntil([&] { return dialog->IsInteractive(); }, 120, "dialog interactive");
    }
    static std::string ButtonPath(const ErrorGenericController& dialog, size_t index) {
        return dialog.Buttons().at(index)->sceneObject().path();
    }
    // The path of a named object inside the dialog's content.
    static std::string PathIn(const ErrorGenericController& dialog, const std::string& relative) {
        return dialog.GetContent<velmo::AbstractContent>()->sceneObject().path() + "/" + relative;
    }
    // A click on the i-th button widget through the UI driver.
    platform::testkit::ClickResult Click(const ErrorGenericController& dialog, size_t index) {
        return ui().click(ButtonPath(dialog, index));
    }
};

}  // namespace kvo::zeph::test
