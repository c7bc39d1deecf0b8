#include "ui/store/shared_dialog_templates.hpp"

#include <string>

#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/store/modal_store_content.hpp"
#include "ui/store/modal_store_controller.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

Object* Stretched(const std::string& name, Object& parent) {
    Object* object = ui::createUIObject(name, &parent.transform());
    ui::RectTransform* rect = ui::rectOf(*object);
    rect->setAnchorMin(Vec2(0.0f, 0.0f));
    rect->setAnchorMax(Vec2(1.0f, 1.0f));
    rect->setSizeDelta(Vec2(0.0f, 0.0f));
    return object;
}

// A full-screen store page under a dark background, with a close button at the top right.
void BuildModalStore(platform::TemplateContext&, Object& root) {
    ui::Canvas* canvas = root.add<ui::Canvas>();
    canvas->setRenderMode(ui::RenderMode::Camera);
    ModalStoreContent* content = root.add<ModalStoreContent>();

    Object* background = Stretched("BG", root);
    content->BGGroup = background->add<ui::CanvasGroup>();
    background->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.95f));

    Object* panel = Stretched("Content", root);
    content->ContentGroup = panel->add<ui::CanvasGroup>();

    Object* close = ui::createUIObject(ModalStoreContent::CLOSE_BUTTON_NAME, &panel->transform());
    ui::RectTransform* rect = ui::rectOf(*close);
    rect->setAnchorMin(Vec2(1.0f, 1.0f));
    rect->setAnchorMax(Vec2(1.0f, 1.0f));
    rect->setAnchoredPosition(Vec2(-90.0f, -90.0f));
    rect->setSizeDelta(Vec2(120.0f, 120.0f));
    close->add<ui::Image>();
    content->m_CloseButton = close->add<ui::Button>();
}

}  // namespace

void RegisterSharedDialogTemplates(platform::Templates& templates) {
    templates.define(ModalStoreController::CONTENT_TEMPLATE_ID, BuildModalStore, ui::rectTransformFactory());
}

}  // namespace kvo::zeph
