#pragma once
// Hosts a main-menu panel made from its template on a test canvas, with a fresh player record,
// and clicks its controls through the UI driver by object path. The host counts the panel's
// interaction locks the way the main menu does.
#include <memory>
#include <string>

#include "app/app_data.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/library_handle.hpp"
#include "platform/core/object.hpp"
#include "platform/testkit/ui_driver.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/game_definition.hpp"
#include "tests/game/app/dialog_answer.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "ui/menu/view_main_controller.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph::test {

class MenuPanelTest : public ZephAppTest {
protected:
    std::shared_ptr<UserData> record = std::make_shared<UserData>();
    platform::testkit::UiDriver ui{[this](int frames) { step(frames); }};
    platform::Ref<platform::Object> host;
    int locks = 0;

    void SetUp() override {
        ZephAppTest::SetUp();
        if (HasFatalFailure()) return;
        app().SetUserData(record);
        // The main menu holds its libraries while its panels are up.
        velmo::LibraryHandle::Create("MenuPanelTest", ViewMainController::RequiredLibraries())
            ->LoadIntoMemory();
        step(3);
        host = platform::ui::createUIObject("MenuHost", &app().GuiContentRoot()->transform());
        UILayout::AddCameraCanvas(*host);
    }

    const GameDefinition& Definitions() { return *app().AppData()->GameDefinition; }

    // Made under the host, lock events counted, played in and settled.
    template <typename View>
    View* Open(const std::string& templateID, const std::function<void(View&)>& before = {}) {
        auto* view = velmo::AssetManager::Instance()->CreateUnmanagedComponent<View>(templateID);
        view->sceneObject().transform().setParent(&host->transform(), false);
        locks = 0;
        view->OnDisableInteraction.add([this] { ++locks; });
        view->OnEnableInteraction.add([this] { --locks; });
        if (before) before(*view);
        view->PlayIn();
        step(30);
        return view;
    }

    std::string Path(platform::Component& view, const std::string& child) {
        return view.object().path() + "/" + child;
    }
    std::string Text(platform::Component& view, const std::string& child) {
        return ui.text(Path(view, child));
    }
    bool Visible(platform::Component& view, const std::string& child) {
        return ui.isVisible(Path(view, child));
    }
    void Click(platform::Component& view, const std::string& child) {
        platform::testkit::ClickResult result = ui.click(Path(view, child));
        ASSERT_TRUE(result.ok()) << child << ": " << result.toString();
    }
    std::string Answer(const std::string& caption,
                       const std::string& group = ZEPHApplication::DEFAULT_DIALOG_GROUP) {
        return AnswerOpenDialog(
            caption, [this](int frames) { step(frames); }, 120, group);
    }
    // The generic dialog of the group that opens within a second, if any.
    std::shared_ptr<ErrorGenericDataVO> OpenDialogData(
        const std::string& group = ZEPHApplication::DEFAULT_DIALOG_GROUP) {
        stepUntil([&] { return app().OpenDialog(group) != nullptr; }, 60, "dialog in " + group);
        auto dialog = app().OpenDialog(group);
        return dialog ? dialog->DataVO() : nullptr;
    }
    // Only the insufficient-funds dialog is open; it is closed with its first button.
    void ExpectOnlyInsufficientFunds(int64_t price) {
        auto dialog = OpenDialogData(ZEPHApplication::CURRENCY_DIALOG_GROUP);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->VuzezEdirAmount, price);
        EXPECT_EQ(app().OpenDialog(), nullptr);
        EXPECT_EQ(Answer(dialog->Buttons.front()->Text, ZEPHApplication::CURRENCY_DIALOG_GROUP), "");
    }
};

}  // namespace kvo::zeph::test
