#include "ui/menu/menu_prompt_templates.hpp"

#include <string>

#include "app/dialogs/detail/dialog_layout.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_element.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/size_fitter.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/menu/credits_header_cell.hpp"
#include "ui/menu/credits_sub_header_cell.hpp"
#include "ui/menu/prompt_credits_content.hpp"
#include "ui/menu/prompt_credits_controller.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

const Vec2 PANEL_SIZE(920.0f, 1500.0f);
const Vec2 LIST_SIZE(840.0f, 1100.0f);
const Vec2 CLOSE_SIZE(120.0f, 120.0f);
const Vec2 CLOSE_POSITION(390.0f, 680.0f);

SFXButton* AddSFXButton(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    Object* object = UILayout::Centred(name, parent, position, size);
    object->add<ui::Image>();
    return object->add<SFXButton>();
}

// A vertical list: the scroll view, masked to its rect, and its content band growing downwards
// with its rows. The band starts one view high.
ui::ScrollRect* AddVerticalList(Object& parent, const std::string& scrollName, const std::string& contentName,
                                Vec2 position, Vec2 size, ui::VerticalLayout** layout) {
    Object* scrollObject = UILayout::Centred(scrollName, parent, position, size);
    scrollObject->add<ui::RectMask>();
    auto* scroll = scrollObject->add<ui::ScrollRect>();
    Object* content = UILayout::TopBand(contentName, *scrollObject, size.y);
    *layout = content->add<ui::VerticalLayout>();
    (*layout)->setControlChildWidth(true);
    (*layout)->setControlChildHeight(true);
    (*layout)->setForceExpandHeight(false);
    content->add<ui::SizeFitter>()->setVerticalFit(ui::FitMode::PreferredSize);
    scroll->setContent(ui::rectOf(*content));
    scroll->setViewport(ui::rectOf(*scrollObject));
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    scroll->setMovementType(ui::MovementType::Clamped);
    return scroll;
}

void PreferredHeight(Object& object, float height) {
    object.add<ui::LayoutElement>()->setPreferredHeight(height);
}

void BuildCredits(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<PromptCreditsContent>();
    content->BGGroup = detail::AddDialogBackground(root);
    Object* panel = nullptr;
    content->ContentGroup = detail::AddDialogPanel(root, PANEL_SIZE, &panel);
    content->HeaderText =
        detail::AddLabel(*panel, "HeaderText", Vec2(0.0f, 660.0f), Vec2(700.0f, 100.0f), 64.0f);
    content->CloseButton = AddSFXButton(*panel, "CloseButton", CLOSE_POSITION, CLOSE_SIZE);
    ui::VerticalLayout* layout = nullptr;
    ui::ScrollRect* scroll =
        AddVerticalList(*panel, "CreditsScroll", "CreditsContent", Vec2(0.0f, -60.0f), LIST_SIZE, &layout);
    content->CreditsScroll = scroll;
    content->CreditsContent = scroll->content();
    content->CreditsLayout = layout;
}

void BuildCreditsHeaderCell(platform::TemplateContext&, Object& root) {
    PreferredHeight(root, 110.0f);
    auto* cell = root.add<CreditsHeaderCell>();
    cell->HeaderText = detail::AddLabel(root, "HeaderText", Vec2(0.0f, 0.0f), Vec2(800.0f, 100.0f), 56.0f);
}

void BuildCreditsSubHeaderCell(platform::TemplateContext&, Object& root) {
    PreferredHeight(root, 260.0f);
    auto* cell = root.add<CreditsSubHeaderCell>();
    cell->SubheaderText =
        detail::AddLabel(root, "SubheaderText", Vec2(0.0f, 90.0f), Vec2(800.0f, 70.0f), 40.0f);
    cell->EntryText = detail::AddLabel(root, "EntryText", Vec2(0.0f, -35.0f), Vec2(800.0f, 180.0f), 34.0f);
}

}  // namespace

void RegisterMenuPromptTemplates(platform::Templates& templates) {
    const auto factory = ui::rectTransformFactory();
    templates.define(PromptCreditsController::CONTENT_TEMPLATE_ID, BuildCredits, factory);
    templates.define(CreditsHeaderCell::TEMPLATE_ID, BuildCreditsHeaderCell, factory);
    templates.define(CreditsSubHeaderCell::TEMPLATE_ID, BuildCreditsSubHeaderCell, factory);
}

}  // namespace kvo::zeph
