#pragma once
// The running application with a fresh player record, for the first-run and main-menu checks:
// run a command while holding it and counting its completions, wait for a prompt to answer and
// click its buttons the way a player does. The interface camera sits in front of the content
// groups so that a higher group takes the pointer first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/error_generic_controller.hpp"
#include "framework/commands/abstract_command.hpp"
#include "framework/content/abstract_content.hpp"
#include "framework/content/abstract_content_controller.hpp"
#include "framework/content/content_group.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

class CheckCommandTest : public ZephAppTest {
protected:
    static constexpr const char* PROMPT_GROUP = "Gui PROMPT";

    void SetUp() override {
        ZephAppTest::SetUp();
        if (HasFatalFailure()) return;
        app().GuiCamera2D()->object().transform().setPosition(platform::Vec3(0.0f, 0.0f, -1000.0f));
        app().SetUserData(std::make_shared<UserData>());
    }

    void TearDown() override {
        m_Held.clear();
        ZephAppTest::TearDown();
    }

    UserData& user() { return *app().UserData(); }

    // Holds the command (as its owner would), counts its completions and executes it.
    template <typename C>
    std::shared_ptr<C> Run() {
        auto command = std::make_shared<C>();
        m_Held.push_back(command);
        command->OnComplete.add([this](void*, const velmo::EventArgs&) { ++completions; });
        command->Execute();
        return command;
    }

    // The screen showing or waiting in the prompt group, as T; null when there is none.
    template <typename T>
    std::shared_ptr<T> Prompt() {
        velmo::ContentGroup* group = app().GetContentGroup(PROMPT_GROUP);
        return group ? std::dynamic_pointer_cast<T>(group->ActiveController()) : nullptr;
    }

    // Steps until the prompt of type T has played in; null (with a test failure) otherwise.
    template <typename T>
    std::shared_ptr<T> WaitForPrompt() {
        std::shared_ptr<T> prompt;
        const bool shown = stepUntil(
            [&] {
                prompt = Prompt<T>();
                return prompt && prompt->State() == velmo::ContentState::PlayedIn;
            },
            240, "prompt played in");
        return shown ? prompt : nullptr;
    }

    // The path of an object inside a screen's content.
    static std::string PathIn(const velmo::AbstractContentController& screen, const std::string& relative) {
        return screen.GetContent<velmo::AbstractContent>()->sceneObject().path() + "/" + relative;
    }

    // Clicks an object inside the screen and lets the frame after the click run.
    void Click(const velmo::AbstractContentController& screen, const std::string& relative) {
        const std::string path = PathIn(screen, relative);
        ASSERT_TRUE(ui().click(path)) << path;
        step();
    }

    // Waits until the dialog answers, presses the button and lets the dialog play out.
    void Press(const std::shared_ptr<ErrorGenericController>& dialog, size_t index) {
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "dialog interactive"));
        dialog->PressButton(index);
        stepSeconds(1.0);
    }

    std::string Copy(const std::string& key) { return app().m_LocaleManager->GetCopy(key); }

    int completions = 0;

private:
    std::vector<std::shared_ptr<velmo::AbstractCommand>> m_Held;
};

}  // namespace kvo::zeph::test
