#include "framework/gui/selectable_extensions.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/selectable.hpp"

namespace velmo::gui::util {

namespace {
void SetRaycastTargets(platform::Object& object, bool on) {
    for (platform::ui::Graphic* graphic : object.getAll<platform::ui::Graphic>())
        graphic->setRaycastTarget(on);
    for (platform::Transform* child : object.transform().children()) {
        if (child->object().activeSelf()) SetRaycastTargets(child->object(), on);
    }
}
}  // namespace

void SelectableExtensions::SyncRaycastToInteractable(platform::ui::Selectable& selectable) {
    SetRaycastTargets(selectable.object(), selectable.interactable());
}

}  // namespace velmo::gui::util
