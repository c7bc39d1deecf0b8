#pragma once
// Answers the open generic dialog the way a player does: waits until it takes presses and clicks
// the button with the caption, then waits until it has gone.
#include <functional>
#include <string>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "platform/testkit/ui_driver.hpp"
#include "ui/widgets/error_generic_button.hpp"

namespace kvo::zeph::test {

// Empty when answered, else what went wrong.
inline std::string AnswerOpenDialog(const std::string& caption, const std::function<void(int)>& step,
                                    int maxFrames = 120,
                                    const std::string& group = ZEPHApplication::DEFAULT_DIALOG_GROUP) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<ErrorGenericController> dialog;
    for (int i = 0; i <= maxFrames && !(dialog && dialog->IsInteractive()); ++i) {
        dialog = app->OpenDialog(group);
        if (!(dialog && dialog->IsInteractive())) step(1);
    }
    if (!dialog || !dialog->IsInteractive()) return "no dialog takes presses";
    platform::testkit::UiDriver ui(step);
    for (const auto& button : dialog->Buttons()) {
        if (!button || button->DataVO()->Text != caption) continue;
        platform::testkit::ClickResult result = ui.click(button->sceneObject().path());
        if (!result) return caption + ": " + result.toString();
        for (int i = 0; i <= maxFrames && app->OpenDialog(group) == dialog; ++i) step(1);
        return app->OpenDialog(group) == dialog ? "the dialog stays open" : "";
    }
    return "no button " + caption;
}

}  // namespace kvo::zeph::test
