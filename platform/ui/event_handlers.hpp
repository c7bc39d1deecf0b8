#pragma once
// Event data and the handler interfaces components implement to receive UI events.
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"

namespace platform::ui {

class EventSystem;

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    // A handler may mark the event used; nothing in the router reads it.
    bool used = false;
};

struct PointerEventData : BaseEventData {
    int pointerId = 0;
    Vec2 position{0.0f};  // screen pixels, origin bottom-left
    Vec2 pressPosition{0.0f};
    Vec2 delta{0.0f};  // since the previous event of this pointer
    // A drag-candidate handler may turn it off so that the drag begins with the first move.
    bool dragThresholdOn = true;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<Object> hitObject;    // what the pointer is over now
    Ref<Object> pressTarget;  // the object that took the press
    Ref<Object> clickTarget;  // the click handler under the press
    Ref<Object> dragTarget;   // the drag handler under the press
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
// Told at the press that a drag may follow.
class DragCandidateHandler {
public:
    virtual ~DragCandidateHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void onSelect(BaseEventData& e) = 0;
};
class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void onDeselect(BaseEventData& e) = 0;
};
// Named handleSubmit so that controls can keep an onSubmit event.
class SubmitHandler {
public:
    virtual ~SubmitHandler() = default;
    virtual void handleSubmit(BaseEventData& e) = 0;
};

}  // namespace platform::ui
