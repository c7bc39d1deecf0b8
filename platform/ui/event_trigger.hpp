#pragma once
// Callbacks per UI event kind, kept as a list of entries.
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/event_handlers.hpp"
#include "platform/ui/ui_event.hpp"

namespace platform::ui {

enum class EventTriggerType {
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Select,
    Deselect,
    Submit
};

class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public DragCandidateHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public SelectHandler,
                     public DeselectHandler,
                     public SubmitHandler {
public:
    struct Entry {
        explicit Entry(EventTriggerType t) : eventId(t) {}
        EventTriggerType eventId;
        UIEvent<BaseEventData&> callback;
    };

    // In order; entries are shared so that callers can hold one while the list changes.
    std::vector<std::shared_ptr<Entry>>& triggers() { return entries_; }
    std::shared_ptr<Entry> addEntry(EventTriggerType t) {
        entries_.push_back(std::make_shared<Entry>(t));
        return entries_.back();
    }

    void onPointerDown(PointerEventData& e) override { fire(EventTriggerType::PointerDown, e); }
    void onPointerUp(PointerEventData& e) override { fire(EventTriggerType::PointerUp, e); }
    void onPointerClick(PointerEventData& e) override { fire(EventTriggerType::PointerClick, e); }
    void onInitializePotentialDrag(PointerEventData& e) override {
        fire(EventTriggerType::InitializePotentialDrag, e);
    }
    void onBeginDrag(PointerEventData& e) override { fire(EventTriggerType::BeginDrag, e); }
    void onDrag(PointerEventData& e) override { fire(EventTriggerType::Drag, e); }
    void onEndDrag(PointerEventData& e) override { fire(EventTriggerType::EndDrag, e); }
    void onSelect(BaseEventData& e) override { fire(EventTriggerType::Select, e); }
    void onDeselect(BaseEventData& e) override { fire(EventTriggerType::Deselect, e); }
    void handleSubmit(BaseEventData& e) override { fire(EventTriggerType::Submit, e); }

private:
    void fire(EventTriggerType t, BaseEventData& e) {
        std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (auto& entry : snapshot) {
            if (entry->eventId == t) entry->callback.invoke(e);
        }
    }

    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace platform::ui
