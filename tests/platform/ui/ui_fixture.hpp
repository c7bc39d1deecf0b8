#pragma once
// A screen canvas at scale 1 (canvas origin at the screen centre, 540 × 960) with an event system.
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui::testing {

class UiTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createObject("EventSystem")->add<EventSystem>();
        root = canvas("Canvas");
    }

    Object* canvas(const std::string& name, int sortingOrder = 0) {
        Object* o = createUIObject(name);
        o->add<Canvas>()->setSortingOrder(sortingOrder);
        return o;
    }
    // A rect centred at pos (canvas units from the parent's centre), with an image unless told not to.
    Object* box(const std::string& name, Object* parent, Vec2 pos, Vec2 size, bool image = true) {
        Object* o = createUIObject(name, &parent->transform());
        rectOf(*o)->setAnchoredPosition(pos);
        rectOf(*o)->setSizeDelta(size);
        if (image) o->add<Image>();
        return o;
    }
    static RectTransform& rt(Object* o) { return *rectOf(*o); }
    static Vec2 screen(Vec2 canvasPoint) { return canvasPoint + Vec2(540, 960); }

    Object* root = nullptr;
};

}  // namespace platform::ui::testing
