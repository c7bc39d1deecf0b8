/*
 * Builds the object trees of the credits prompt, the stats prompt, the option modal and their
 * rows, and registers a builder for each under an id owned by the class that uses it. A builder
 * adds its content or cell component to the root, creates the children, and stores pointers to the
 * parts in that component's fields, so the component needs no lookup by name. The vertical layouts
 * made here control the height of their children without stretching them, which is why the row
 * templates carry a preferred height. Positions are offsets from the parent's centre with y
 * upwards, so moving or resizing a part means checking its neighbours' edges.
 */
#include "ui/menu/menu_prompt_templates.hpp"

#include <string>

#include "app/dialogs/detail/dialog_layout.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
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
#include "ui/menu/dropdown_cell.hpp"
#include "ui/menu/modal_dropdown_content.hpp"
#include "ui/menu/modal_dropdown_controller.hpp"
#include "ui/menu/prompt_credits_content.hpp"
#include "ui/menu/prompt_credits_controller.hpp"
#include "ui/menu/prompt_stats_content.hpp"
#include "ui/menu/prompt_stats_controller.hpp"
#include "ui/menu/stats_cell.hpp"
#include "ui/menu/stats_dropdown.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

// The parts on the panel are placed from its centre, so they have to stay within 460 units
// sideways and 750 up or down.
const Vec2 PANEL_SIZE(920.0f, 1500.0f);
const Vec2 LIST_SIZE(840.0f, 1100.0f);
const Vec2 CLOSE_SIZE(120.0f, 120.0f);
// Keeps the button inside the panel's top right corner: its right edge is at 390 + 60 = 450 of 460
// and its top edge at 680 + 60 = 740 of 750. A change to PANEL_SIZE or CLOSE_SIZE calls for a new
// position.
const Vec2 CLOSE_POSITION(390.0f, 680.0f);

// The image gives the button a graphic to be hit on. No caption is made, so a caller that wants
// one adds the label and sets ButtonTextLabel itself, as the done button does.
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
    // Rows scrolled beyond the view are cut off at this rect. The same object is the viewport
    // below, so the clipped area and the scrolled area are one.
    scrollObject->add<ui::RectMask>();
    auto* scroll = scrollObject->add<ui::ScrollRect>();
    // The band must be a child of the masked object, or its rows would not be clipped.
    Object* content = UILayout::TopBand(contentName, *scrollObject, size.y);
    *layout = content->add<ui::VerticalLayout>();
    (*layout)->setControlChildWidth(true);
    (*layout)->setControlChildHeight(true);
    (*layout)->setForceExpandHeight(false);
    // The fitter takes the height from the layout's preferred size, which is the sum of the rows'
    // preferred heights plus spacing. Without it the band would stay one view high and longer
    // lists could not be scrolled to their end.
    content->add<ui::SizeFitter>()->setVerticalFit(ui::FitMode::PreferredSize);
    scroll->setContent(ui::rectOf(*content));
    scroll->setViewport(ui::rectOf(*scrollObject));
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    // Clamped stops the content at its ends instead of letting it be dragged past them.
    scroll->setMovementType(ui::MovementType::Clamped);
    return scroll;
}

// The lists' layouts control child height, so a row's height comes from this element and not from
// the size of its rect. A row template without it would depend on what its other components
// report.
void PreferredHeight(Object& object, float height) {
    object.add<ui::LayoutElement>()->setPreferredHeight(height);
}

void BuildCredits(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<PromptCreditsContent>();
    // The backdrop and the panel have separate canvas groups, so they can fade independently of
    // each other.
    content->BGGroup = detail::AddDialogBackground(root);
    Object* panel = nullptr;
    content->ContentGroup = detail::AddDialogPanel(root, PANEL_SIZE, &panel);
    content->HeaderText =
        detail::AddLabel(*panel, "HeaderText", Vec2(0.0f, 660.0f), Vec2(700.0f, 100.0f), 64.0f);
    content->CloseButton = AddSFXButton(*panel, "CloseButton", CLOSE_POSITION, CLOSE_SIZE);
    ui::VerticalLayout* layout = nullptr;
    // The list is centred at -60 and 1100 high, so it spans -610 to 490. That leaves it clear of
    // the header label, whose lower edge is at 660 - 50 = 610.
    ui::ScrollRect* scroll =
        AddVerticalList(*panel, "CreditsScroll", "CreditsContent", Vec2(0.0f, -60.0f), LIST_SIZE, &layout);
    content->CreditsScroll = scroll;
    // This is the band that AddVerticalList has just set on the scroll view, and so the parent for
    // rows. Rows put under the scroll object itself would escape the layout and the fitter.
    content->CreditsContent = scroll->content();
    content->CreditsLayout = layout;
}

void BuildCreditsHeaderCell(platform::TemplateContext&, Object& root) {
    // Leaves 5 units above and below the label, which is 100 high.
    PreferredHeight(root, 110.0f);
    auto* cell = root.add<CreditsHeaderCell>();
    cell->HeaderText = detail::AddLabel(root, "HeaderText", Vec2(0.0f, 0.0f), Vec2(800.0f, 100.0f), 56.0f);
}

void BuildCreditsSubHeaderCell(platform::TemplateContext&, Object& root) {
    // The two labels share this height without overlapping: the subheader spans 55 to 125 and the
    // entry -125 to 55 around the centre, with 5 units left at both ends. Longer entry text needs
    // a larger label and a larger row height together.
    PreferredHeight(root, 260.0f);
    auto* cell = root.add<CreditsSubHeaderCell>();
    cell->SubheaderText =
        detail::AddLabel(root, "SubheaderText", Vec2(0.0f, 90.0f), Vec2(800.0f, 70.0f), 40.0f);
    cell->EntryText = detail::AddLabel(root, "EntryText", Vec2(0.0f, -35.0f), Vec2(800.0f, 180.0f), 34.0f);
}

void BuildStats(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<PromptStatsContent>();
    content->BGGroup = detail::AddDialogBackground(root);
    Object* panel = nullptr;
    content->ContentGroup = detail::AddDialogPanel(root, PANEL_SIZE, &panel);
    // The panel itself is kept here as well as its fade group, which the credits prompt does not
    // do.
    content->PromptContainer = panel;
    content->HeaderText =
        detail::AddLabel(*panel, "HeaderText", Vec2(0.0f, 660.0f), Vec2(700.0f, 100.0f), 64.0f);
    content->CloseButton = AddSFXButton(*panel, "CloseButton", CLOSE_POSITION, CLOSE_SIZE);
    ui::VerticalLayout* layout = nullptr;
    // Only the content band is stored; the scroll view stays reachable through the object tree.
    // The layout pointer is needed just for the spacing below.
    content->StatsContent =
        AddVerticalList(*panel, "StatsScroll", "StatsContent", Vec2(0.0f, -60.0f), LIST_SIZE, &layout)
            ->content();
    layout->setSpacing(10.0f);
}

// A name on the left and its value on the right.
Object* AddStatLine(Object& parent, const char* name, float fontSize, platform::Ref<ui::Text>& nameLabel,
                    platform::Ref<ui::Text>& valueLabel, const char* nameLabelName,
                    const char* valueLabelName) {
    // The line fills its parent, so two lines under one cell lie on top of each other. The labels
    // are returned through the reference parameters, which write straight into the cell's fields.
    Object* line = UILayout::Stretched(name, parent);
    // The name covers -400 to 0 and the value 0 to 400, so the halves meet at the centre without
    // overlapping.
    nameLabel = detail::AddLabel(*line, nameLabelName, Vec2(-200.0f, 0.0f), Vec2(400.0f, 60.0f), fontSize);
    valueLabel = detail::AddLabel(*line, valueLabelName, Vec2(200.0f, 0.0f), Vec2(400.0f, 60.0f), fontSize);
    return line;
}

void BuildStatsCell(platform::TemplateContext&, Object& root) {
    // The height comes from StatsDropdown, so the cell and the dropdown work from the same number.
    // Changing it here alone would separate them.
    PreferredHeight(root, StatsDropdown::STAT_CELL_HEIGHT);
    auto* cell = root.add<StatsCell>();
    // Both containers fill the same cell, one with 40 unit text and one with 34, and both are
    // active when the builder ends. They are alternatives for one row, so only one should be
    // visible at a time.
    cell->UniqueContainer = AddStatLine(root, "UniqueContainer", 40.0f, cell->UniqueStatNameLbl,
                                        cell->UniqueStatValueLbl, "UniqueStatNameLbl", "UniqueStatValueLbl");
    cell->ParentContainer = AddStatLine(root, "ParentContainer", 34.0f, cell->ParentStatNameLbl,
                                        cell->ParentStatValueLbl, "ParentStatNameLbl", "ParentStatValueLbl");
}

// The header button (title and arrow) over the rows' area, which starts closed.
void BuildStatsDropdown(platform::TemplateContext&, Object& root) {
    constexpr float HEADER_HEIGHT = 100.0f;
    auto* element = root.add<ui::LayoutElement>();
    // The closed dropdown asks its list for the header's height only. The element is stored
    // because opening the rows must also raise this height, or the entries below would not move
    // down.
    element->setPreferredHeight(HEADER_HEIGHT);
    auto* dropdown = root.add<StatsDropdown>();
    dropdown->DropdownLayoutElement = element;
    Object* button = UILayout::TopBand("DropdownButton", root, HEADER_HEIGHT);
    button->add<ui::Image>();
    dropdown->DropdownButton = button->add<SFXButton>();
    // The title spans -400 to 280 and the arrow 330 to 390, which leaves a gap of 50 between them.
    dropdown->DropdownHeaderLbl =
        detail::AddLabel(*button, "DropdownHeaderLbl", Vec2(-60.0f, 0.0f), Vec2(680.0f, 80.0f), 44.0f);
    ui::Image* arrow = UILayout::Centred("DropdownArrowImg", *button, Vec2(360.0f, 0.0f), Vec2(60.0f, 60.0f))
                           ->add<ui::Image>();
    // The arrow lies over the button, so it takes no hits of its own and leaves them to the
    // button's image.
    arrow->setRaycastTarget(false);
    dropdown->DropdownArrowImg = arrow;
    // Hung from the root's top centre and moved down by the header's height, the area begins right
    // under the button. Its height is 0, so the mask hides whatever rows it holds until it is made
    // taller.
    Object* rows = UILayout::Anchored("DropdownContentRect", root, Vec2(0.5f, 1.0f),
                                      Vec2(0.0f, -HEADER_HEIGHT), Vec2(800.0f, 0.0f));
    rows->add<ui::RectMask>();
    auto* layout = rows->add<ui::VerticalLayout>();
    layout->setControlChildWidth(true);
    layout->setControlChildHeight(true);
    layout->setForceExpandHeight(false);
    layout->setPadding(ui::Padding{0.0f, 0.0f, 10.0f, 10.0f});
    layout->setSpacing(4.0f);
    dropdown->DropdownContentLayoutGroup = layout;
    dropdown->DropdownContentRect = ui::rectOf(*rows);
}

// The backdrop (its image is the dimming graphic), the header with its title and close button,
// and the list with the done button.
void BuildModalDropdown(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<ModalDropdownContent>();
    content->BGGroup = detail::AddDialogBackground(root);
    // Relies on the background's image being on the same object as its canvas group.
    ui::Image* dim = content->BGGroup->object().get<ui::Image>();
    // The image starts fully transparent, so raising the group's alpha alone shows no dimming; the
    // image's own colour has to change as well.
    dim->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
    content->DimImage = dim;

    Object* header = UILayout::Stretched("Header", root);
    // The header sits beside the panel and not in it, so its group can fade without touching
    // ContentGroup.
    content->HeaderGroup = header->add<ui::CanvasGroup>();
    Object* headerContainer =
        UILayout::Centred("HeaderContainer", *header, Vec2(0.0f, 620.0f), Vec2(920.0f, 160.0f));
    headerContainer->add<ui::Image>();
    content->HeaderContainer = headerContainer;
    content->HeaderLbl =
        detail::AddLabel(*headerContainer, "HeaderLbl", Vec2(0.0f, 0.0f), Vec2(700.0f, 100.0f), 56.0f);
    content->CloseBtn = AddSFXButton(*headerContainer, "CloseBtn", Vec2(390.0f, 0.0f), CLOSE_SIZE);
    Object* cart =
        UILayout::Centred("MerchCartElement", *headerContainer, Vec2(-390.0f, 0.0f), Vec2(120.0f, 120.0f));
    cart->add<ui::Image>()->setRaycastTarget(false);
    content->MerchCartElement = cart;

    Object* panel = nullptr;
    content->ContentGroup = detail::AddDialogPanel(root, Vec2(920.0f, 1100.0f), &panel);
    // A fixed area with no scroll view or fitter. Six rows of 120 with gaps of 10 take 770 of its
    // 860 units, while a seventh would bring the total to 900. It ends at 80 - 430 = -350, 40
    // above the done button's top edge at -390.
    Object* rows = UILayout::Centred("DropdownContent", *panel, Vec2(0.0f, 80.0f), Vec2(840.0f, 860.0f));
    auto* layout = rows->add<ui::VerticalLayout>();
    layout->setControlChildWidth(true);
    layout->setControlChildHeight(true);
    layout->setForceExpandHeight(false);
    layout->setSpacing(10.0f);
    content->DropdownContent = &rows->transform();
    SFXButton* done = AddSFXButton(*panel, "DoneBtn", Vec2(0.0f, -460.0f), Vec2(500.0f, 140.0f));
    ui::Text* doneLabel =
        detail::AddLabel(done->object(), "Text", Vec2(0.0f, 0.0f), Vec2(480.0f, 120.0f), 48.0f);
    // AddSFXButton makes no caption, so the label is linked to the button here.
    done->ButtonTextLabel = doneLabel;
    content->DoneBtn = done;
}

// The row's button over both looks: the selected one (image and label) and the deselected one.
void BuildDropdownCell(platform::TemplateContext&, Object& root) {
    PreferredHeight(root, 120.0f);
    auto* cell = root.add<DropdownCell>();
    // The image and label parameters refer to the cell's own fields, so one call fills both and
    // returns the container for the third. The background is created before the label so that the
    // text is drawn over it.
    const auto look = [&root](const char* name, const char* imageName, const char* labelName,
                              platform::Color color, platform::Ref<ui::Image>& image,
                              platform::Ref<ui::Text>& label) {
        Object* object = UILayout::Stretched(name, root);
        ui::Image* background = UILayout::Stretched(imageName, *object)->add<ui::Image>();
        background->setColor(color);
        background->setRaycastTarget(false);
        image = background;
        label = detail::AddLabel(*object, labelName, Vec2(0.0f, 0.0f), Vec2(800.0f, 100.0f), 44.0f);
        return object;
    };
    cell->SelectedGO =
        look("SelectedGO", "SelectedImage", "OptionSelectedLbl", platform::Color(1.0f, 0.85f, 0.2f, 1.0f),
             cell->SelectedImage, cell->OptionSelectedLbl);
    cell->DeselectedGO =
        look("DeselectedGO", "DeselectedImage", "OptionDeselectedLbl",
             platform::Color(0.2f, 0.2f, 0.2f, 1.0f), cell->DeselectedImage, cell->OptionDeselectedLbl);
    // Created last so that it lies over both looks and takes the clicks whichever of them is
    // shown.
    Object* button = UILayout::Stretched("SelectBtn", root);
    // The image has alpha 0: it is there to be hit, not seen, and the look underneath shows
    // through.
    button->add<ui::Image>()->setColor(platform::Color(1.0f, 1.0f, 1.0f, 0.0f));
    cell->SelectBtn = button->add<SFXButton>();
}

}  // namespace

// Must run before any of these templates is requested by its id. A new template needs an id of its
// own and a builder with the same signature.
void RegisterMenuPromptTemplates(platform::Templates& templates) {
    // The builders place rects under their root, so the root needs a rect transform too; one
    // factory serves all the definitions.
    const auto factory = ui::rectTransformFactory();
    templates.define(PromptCreditsController::CONTENT_TEMPLATE_ID, BuildCredits, factory);
    templates.define(CreditsHeaderCell::TEMPLATE_ID, BuildCreditsHeaderCell, factory);
    templates.define(CreditsSubHeaderCell::TEMPLATE_ID, BuildCreditsSubHeaderCell, factory);
    templates.define(PromptStatsController::CONTENT_TEMPLATE_ID, BuildStats, factory);
    templates.define(StatsCell::TEMPLATE_ID, BuildStatsCell, factory);
    templates.define(StatsDropdown::TEMPLATE_ID, BuildStatsDropdown, factory);
    templates.define(ModalDropdownController::CONTENT_TEMPLATE_ID, BuildModalDropdown, factory);
    templates.define(DropdownCell::TEMPLATE_ID, BuildDropdownCell, factory);
}

}  // namespace kvo::zeph
