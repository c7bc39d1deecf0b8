#pragma once
// The scene's UI event system: routes pointer events by hit test, keeps the selected object.
#include <map>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/event_handlers.hpp"

namespace platform::ui {

class EventSystem : public Component {
public:
    // The enabled event system, or null.
    static EventSystem* current();

    float dragThresholdPixels() const { return dragThreshold_; }
    void setDragThresholdPixels(float px) { dragThreshold_ = px < 0 ? 0 : px; }

    Object* selected() const { return selected_.get(); }
    // Deselect goes to the old object's handlers, then select to the new one's. Re-entrant calls
    // made by those handlers are ignored.
    void setSelected(Object* object);
    // Submit to the selected object's handlers.
    void submit();

    // One pointer event (the input system calls this in phase 2).
    void route(const input::PointerEvent& e);
    // The state of a pressed pointer, or null.
    const PointerEventData* pointer(int id) const;

    // Becoming enabled makes it current and the input system's pointer router; disabling clears both.
    void onEnable() override;
    void onDisable() override;

private:
    void down(PointerEventData& p);
    void move(PointerEventData& p);
    void up(PointerEventData& p);

    float dragThreshold_ = 10.0f;
    Ref<Object> selected_;
    bool selecting_ = false;
    std::map<int, PointerEventData> pointers_;
};

// The first object from `start` upwards with an active, enabled component implementing H.
template <typename H>
Object* findHandler(Object* start);
// Calls fn on every active, enabled H of the object, in component order, each behind the loop guard.
// Returns whether any was called.
template <typename H, typename F>
bool execute(Object* target, F fn);

}  // namespace platform::ui

#include "platform/ui/detail/routing.hpp"
