/*
 * Assembles the object tree of the store modal in code and registers it under the id its
 * controller uses. The builder puts a ModalStoreContent on the root and fills in its references as
 * it creates each part, so code that opens the modal works through that component.
 */
#include "ui/store/shared_dialog_templates.hpp"

#include <string>

#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/store/modal_store_content.hpp"
#include "ui/store/modal_store_controller.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

// A full-screen store page under a dark background, with a close button at the top right.
void BuildModalStore(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    ModalStoreContent* content = root.add<ModalStoreContent>();

    Object* background = UILayout::Stretched("BG", root);
    // Background and content get separate canvas groups, so the alpha of one can change without
    // the other.
    content->BGGroup = background->add<ui::CanvasGroup>();
    background->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.95f));

    Object* panel = UILayout::Stretched("Content", root);
    content->ContentGroup = panel->add<ui::CanvasGroup>();

    // The anchor (1, 1) is the panel's top right corner, and the negative offsets bring the button
    // inwards from it. Being a child of the panel, it fades with the content group.
    Object* close = UILayout::Anchored(ModalStoreContent::CLOSE_BUTTON_NAME, *panel, Vec2(1.0f, 1.0f),
                                       Vec2(-90.0f, -90.0f), Vec2(120.0f, 120.0f));
    close->add<ui::Image>();
    content->m_CloseButton = close->add<ui::Button>();
}

}  // namespace

void RegisterSharedDialogTemplates(platform::Templates& templates) {
    templates.define(ModalStoreController::CONTENT_TEMPLATE_ID, BuildModalStore, ui::rectTransformFactory());
}

}  // namespace kvo::zeph
