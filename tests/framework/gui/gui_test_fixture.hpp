#pragma once
// A screen canvas (origin at the screen centre, scale 1) with an event system, and helpers to place
// UI boxes on it.
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/math/vector.hpp"
#include "platform/render/screen.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace gui_test {

class GuiTest : public platform::testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::createObject("EventSystem")->add<platform::ui::EventSystem>();
        root = platform::ui::createUIObject("Canvas");
        root->add<platform::ui::Canvas>();
    }

    // A rect centred at pos (canvas units from the parent's centre), with an image unless told not to.
    platform::Object* box(const std::string& name, platform::Object* parent, platform::Vec2 pos,
                          platform::Vec2 size, bool image = true) {
        platform::Object* o = platform::ui::createUIObject(name, &parent->transform());
        platform::ui::rectOf(*o)->setAnchoredPosition(pos);
        platform::ui::rectOf(*o)->setSizeDelta(size);
        if (image) o->add<platform::ui::Image>();
        return o;
    }
    static platform::Vec2 screen(platform::Vec2 canvasPoint) {
        return canvasPoint + platform::Vec2(float(platform::render::Screen::width()) * 0.5f,
                                            float(platform::render::Screen::height()) * 0.5f);
    }
    platform::ui::EventSystem& events() { return *platform::ui::EventSystem::current(); }

    platform::Object* root = nullptr;
    std::vector<std::string> log;
};

}  // namespace gui_test
