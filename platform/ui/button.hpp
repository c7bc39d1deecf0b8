#pragma once
// A push button: onClick on a click or a submit while interactable.
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace platform::ui {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    UIEvent<> onClick;

    void onPointerClick(PointerEventData&) override {
        if (isInteractable()) onClick.invoke();
    }
    void handleSubmit(BaseEventData&) override {
        if (isInteractable()) onClick.invoke();
    }
};

}  // namespace platform::ui
