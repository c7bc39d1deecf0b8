#pragma once
// The tutorial prompt as a player meets it: each page's move made with swipes and taps on its
// touch surface, items reached by the lane they are seen in.
#include <cmath>
#include <functional>
#include <string>

#include "platform/core/object.hpp"
#include "platform/testkit/ui_driver.hpp"
#include "ui/run/prompt_tutorial_content.hpp"
#include "ui/run/prompt_tutorial_controller.hpp"

namespace kvo::zeph::test {

class TutorialPromptDriver {
public:
    // A swipe towards +x is the lane change named left, whose lane lies at +200.
    static constexpr float SWIPE = 300.0f;
    static constexpr int MAX_FRAMES = 240;

    TutorialPromptDriver(PromptTutorialController& prompt, std::function<void(int)> step)
        : m_Prompt(prompt), m_Step(step), m_Ui(std::move(step)) {}

    std::string Path(const std::string& relative) const {
        return m_Prompt.GetContent<PromptTutorialContent>()->sceneObject().path() + "/" + relative;
    }
    std::string Runner(const std::string& relative) const {
        return Path("ContentGroup/Panel/TutorialNubbo/" + relative);
    }
    platform::testkit::UiDriver& Ui() { return m_Ui; }

    platform::testkit::ClickResult Swipe(float dx, float dy) {
        return m_Ui.drag(Path("ContentGroup/InputControl"), platform::Vec2(dx, dy), 4);
    }
    platform::testkit::ClickResult Tap() { return m_Ui.click(Path("ContentGroup/InputControl")); }

    // Steps until the page transition has ended; false when it does not within MAX_FRAMES.
    bool WaitForPage() {
        return StepUntil([&] { return !m_Prompt.AnimationInProgress(); });
    }
    // Steps until the figure stands on the ground, not moving sideways.
    bool WaitForFigureAtRest() {
        return StepUntil([&] {
            const platform::Transform& figure = platform::findByPath(Runner("NubboRT"))->transform();
            const platform::Vec3 p = figure.localPosition();
            return std::abs(p.y) < 0.01f && std::abs(figure.localScale().y - 1.0f) < 0.001f &&
                   std::abs(std::fmod(std::abs(p.x), 200.0f)) < 0.01f;
        });
    }
    // Swipes towards the lane the item is seen in, one lane at a time.
    bool WalkTo(const std::string& itemPath) {
        const float target = platform::findByPath(Runner(itemPath))->transform().localPosition().x;
        for (int i = 0; i < 2; ++i) {
            if (!WaitForFigureAtRest()) return false;
            const float x = X("NubboRT").x;
            if (std::abs(x - target) < 0.01f) return true;
            if (!Swipe(target > x ? SWIPE : -SWIPE, 0.0f)) return false;
        }
        return WaitForFigureAtRest();
    }

    // Makes the move of the page shown now; false when a step did not go through.
    bool PlayPage() {
        if (!WaitForPage() || !WaitForFigureAtRest()) return false;
        switch (m_Prompt.CurrentPage()) {
            case 0:
                return Swipe(SWIPE, 0.0f).ok() && Swipe(-SWIPE, 0.0f).ok();
            case 1:
                return Swipe(0.0f, SWIPE).ok();
            case 2:
                return Swipe(0.0f, SWIPE).ok() && Swipe(0.0f, SWIPE).ok();
            case 3:
                return Swipe(0.0f, SWIPE).ok() && Swipe(0.0f, -SWIPE).ok();
            case 4:
                return WalkTo("Page5/AxeRT");
            case 5:
                return Tap().ok();
            case 6:
                return WalkTo("Page7/VuzezEdirRT");
            case 7:
                return WalkTo("Page8/HealthRT");
            default:
                return false;
        }
    }
    // Plays every page from the one shown until the prompt closes.
    bool PlayToTheEnd() {
        for (int guard = 0; guard < 16 && !m_Prompt.IsDisposed() && !m_Prompt.OnFinalPage(); ++guard) {
            const int page = m_Prompt.CurrentPage();
            if (!PlayPage()) return false;
            if (!StepUntil([&] { return m_Prompt.CurrentPage() != page; })) return false;
        }
        return m_Prompt.OnFinalPage();
    }

private:
    platform::Vec3 X(const std::string& relative) const {
        return platform::findByPath(Runner(relative))->transform().localPosition();
    }
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < MAX_FRAMES; ++i) {
            if (done()) return true;
            m_Step(1);
        }
        return done();
    }

    PromptTutorialController& m_Prompt;
    std::function<void(int)> m_Step;
    platform::testkit::UiDriver m_Ui;
};

}  // namespace kvo::zeph::test
