#include "app/debug/on_ui_drag.hpp"

namespace kvo::zeph {

void OnUIDrag::OnDrag(platform::ui::PointerEventData& eventData) {
    if (OnDragPos.persistentCount() + OnDragPos.runtimeCount() == 0) return;
    OnDragPos.invoke(eventData.position);
}

}  // namespace kvo::zeph
