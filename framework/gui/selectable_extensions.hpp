#pragma once
// Helpers for the engine's selectable UI controls.
namespace platform::ui {
class Selectable;
}

namespace velmo::gui::util {

class SelectableExtensions {
public:
    SelectableExtensions() = delete;

    // Every graphic on the control's object and its active descendants takes pointer hits only
    // when the control's own interactable flag is on (enclosing groups are not consulted).
    static void SyncRaycastToInteractable(platform::ui::Selectable& selectable);
};

}  // namespace velmo::gui::util
