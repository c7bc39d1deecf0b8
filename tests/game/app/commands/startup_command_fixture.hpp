#pragma once
// The application fixture with helpers for the start-up commands: run a command while holding it
// and counting its completions, and press a generic dialog's button the way a player does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/error_generic_controller.hpp"
#include "framework/commands/abstract_command.hpp"
#include "framework/locale/locale_manager.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

class StartupCommandTest : public ZephAppTest {
protected:
    void TearDown() override {
        m_Held.clear();
        ZephAppTest::TearDown();
    }

    // Holds the command (as its owner would), counts its completions and executes it.
    template <typename C>
    std::shared_ptr<C> Run(std::shared_ptr<C> command) {
        m_Held.push_back(command);
        command->OnComplete.add([this](void*, const velmo::EventArgs&) { ++completions; });
        command->Execute();
        return command;
    }
    template <typename C, typename... Args>
    std::shared_ptr<C> Run(Args&&... args) {
        return Run(std::make_shared<C>(std::forward<Args>(args)...));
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
