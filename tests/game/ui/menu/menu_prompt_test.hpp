#pragma once
// Opens one of the main menu's prompts in the running application and waits until it has played
// in. Paths of its parts are relative to the prompt's root.
#include <memory>
#include <string>

#include "framework/content/content_manager.hpp"
#include "framework/content/content_state.hpp"
#include "platform/core/object.hpp"
#include "tests/game/app/run_app_test.hpp"

namespace kvo::zeph::test {

template <typename Controller>
class MenuPromptTest : public RunAppTest {
protected:
    std::shared_ptr<Controller> prompt;

    void Open(std::shared_ptr<Controller> controller = std::make_shared<Controller>()) {
        prompt = std::move(controller);
        app().m_ContentManager->Show(prompt);
        ASSERT_TRUE(stepUntil([&] { return prompt->State() == velmo::ContentState::PlayedIn; }, 120,
                              "prompt played in"));
    }
    template <typename Content>
    std::string PathIn(const std::string& relative) const {
        return prompt->template GetContent<Content>()->sceneObject().path() + "/" + relative;
    }
    bool Closed() {
        return stepUntil([&] { return prompt->IsDisposed(); }, 120, "prompt cleared");
    }
};

}  // namespace kvo::zeph::test
