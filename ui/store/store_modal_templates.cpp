/*
 * Builds the store modal's objects in code and registers each builder under the id its template is
 * requested by. A builder adds layout, images and labels to the root it is given and stores them
 * in the component's public fields, so the component starts out wired. The four item kinds share
 * BuildItemParts, and the Ink and banner builders then add their extras to the same visuals
 * object.
 */
#include "ui/store/store_modal_templates.hpp"

#include <string>

#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/grid_layout.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_element.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/size_fitter.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/store/ad_ink_store_item.hpp"
#include "ui/store/banner_store_item.hpp"
#include "ui/store/free_gift_store_item.hpp"
#include "ui/store/ink_store_item.hpp"
#include "ui/store/modal_store_content.hpp"
#include "ui/store/modal_store_controller.hpp"
#include "ui/store/store_item_header.hpp"
#include "ui/widgets/canvas_cull.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

// Serves as both the grid's cell size and the size the cards lay out their parts for, so the two
// have to stay equal.
const Vec2 ITEM_SIZE(320.0f, 460.0f);
constexpr float HEADER_HEIGHT = 140.0f;
constexpr float BANNER_HEIGHT = 360.0f;

// Labels are not raycast targets, so text lying on a button does not take the pointer from the
// button's image.
ui::Text* AddText(Object& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize) {
    ui::Text* text = UILayout::Centred(name, parent, position, size)->add<ui::Text>();
    text->setFontSize(fontSize);
    text->setAlignment(ui::Alignment::MiddleCenter);
    text->setRaycastTarget(false);
    return text;
}

// A fixed-height row of the page whose visuals its culling component switches.
Object& AddCulledRow(Object& root, float height) {
    // The height sits on the root and not on the switched child, so a culled row keeps its space
    // and the rows below it do not move.
    root.add<ui::LayoutElement>()->setPreferredHeight(height);
    Object* visuals = UILayout::Stretched("Visuals", root);
    root.add<CanvasCull>()->m_CullingObject = ui::rectOf(*visuals);
    return *visuals;
}

void BuildModalStore(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    ModalStoreContent* content = root.add<ModalStoreContent>();

    // The background is made before the panel, which makes it the earlier sibling and draws it
    // behind. Each has its own canvas group, so the two can fade independently.
    Object* background = UILayout::Stretched("BG", root);
    content->BGGroup = background->add<ui::CanvasGroup>();
    background->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.95f));

    Object* panel = UILayout::Stretched("Content", root);
    content->ContentGroup = panel->add<ui::CanvasGroup>();

    Object* scrollObject = UILayout::Stretched("StoreScroll", *panel);
    // Ends the scroll area 200 units below the panel's top, keeping a strip free at the edge where
    // the close button is anchored.
    ui::rectOf(*scrollObject)->setOffsetMax(Vec2(0.0f, -200.0f));
    // The image is invisible but gives the scroll area a graphic for the pointer to hit, so a drag
    // that starts in a gap between items can still scroll.
    scrollObject->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
    scrollObject->add<ui::RectMask>();
    auto* scroll = scrollObject->add<ui::ScrollRect>();
    Object* page = UILayout::TopBand("StoreContent", *scrollObject, 0.0f);
    // The layout takes each row's preferred height and the size fitter below grows the page to
    // their sum, which sets the scroll range. A header of 140 and a banner of 360 with the spacing
    // of 20 make a page 520 high.
    auto* layout = page->add<ui::VerticalLayout>();
    layout->setControlChildWidth(true);
    layout->setControlChildHeight(true);
    layout->setForceExpandHeight(false);
    layout->setSpacing(20.0f);
    page->add<ui::SizeFitter>()->setVerticalFit(ui::FitMode::PreferredSize);
    scroll->setContent(ui::rectOf(*page));
    // The scroll object is its own viewport, so the rect mask added to it clips the page.
    scroll->setViewport(ui::rectOf(*scrollObject));
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    scroll->setMovementType(ui::MovementType::Clamped);
    content->m_ScrollRect = scroll;

    // A child of the panel and not of the page, so the button stays in place while the items
    // scroll.
    Object* close = UILayout::Anchored(ModalStoreContent::CLOSE_BUTTON_NAME, *panel, Vec2(1.0f, 1.0f),
                                       Vec2(-90.0f, -90.0f), Vec2(120.0f, 120.0f));
    close->add<ui::Image>();
    content->m_CloseButton = close->add<ui::Button>();
}

void BuildHeader(platform::TemplateContext&, Object& root) {
    // Puts the culling component on the root, which is where StoreItemHeader::Create looks for it.
    Object& visuals = AddCulledRow(root, HEADER_HEIGHT);
    auto* header = root.add<StoreItemHeader>();
    header->m_HeaderText = AddText(visuals, "HeaderText", Vec2(0.0f, 0.0f), Vec2(900.0f, 120.0f), 72.0f);
}

// Three columns of 320 with two gaps of 20 come to 1000, the width the banner is built with.
void BuildGrid(platform::TemplateContext&, Object& root) {
    auto* grid = root.add<ui::GridLayout>();
    grid->setCellSize(ITEM_SIZE);
    grid->setSpacing(Vec2(20.0f, 20.0f));
    grid->setConstraint(ui::GridConstraint::FixedColumnCount);
    grid->setConstraintCount(3);
    grid->setChildAlignment(ui::Alignment::UpperCenter);
}

// Unlike the section headers this row has no culling component, so its label hangs directly on the
// root.
void BuildBackToTop(platform::TemplateContext&, Object& root) {
    root.add<ui::LayoutElement>()->setPreferredHeight(HEADER_HEIGHT);
    root.add<ui::Image>();
    auto* button = root.add<SFXButton>();
    button->ButtonTextLabel = AddText(root, "Text", Vec2(0.0f, 0.0f), Vec2(480.0f, 100.0f), 48.0f);
}

// The parts every item has: a culled card with its title, picture, pip, ribbon and button.
template <typename Item>
Item* BuildItemParts(Object& root, Vec2 size) {
    // Item has to offer the public fields filled below, as each of the four item classes does.
    ui::rectOf(root)->setSizeDelta(size);
    Object* visuals = UILayout::Stretched("Visuals", root);
    visuals->add<ui::Image>();
    root.add<CanvasCull>()->m_CullingObject = ui::rectOf(*visuals);
    Item* item = root.add<Item>();
    item->m_RootRT = ui::rectOf(root);
    // Offsets count from the card's centre, so top is its upper edge. For a height of 460 it is
    // 230, which puts the title at 180, the button at -170 and the ribbon at 240, sticking out
    // over the edge.
    const float top = size.y * 0.5f;
    item->m_TitleText =
        AddText(*visuals, "TitleText", Vec2(0.0f, top - 50.0f), Vec2(size.x - 20.0f, 80.0f), 36.0f);
    item->m_PreviewImage =
        UILayout::Centred("PreviewImage", *visuals, Vec2(0.0f, 40.0f), Vec2(200.0f, 160.0f))
            ->add<ui::Image>();
    item->m_PreviewImage->setRaycastTarget(false);
    Object* button =
        UILayout::Centred("EngageButton", *visuals, Vec2(0.0f, -top + 60.0f), Vec2(size.x - 40.0f, 90.0f));
    button->add<ui::Image>();
    item->m_EngageButton = button->add<SFXButton>();
    item->m_EngageButtonText = AddText(*button, "Text", Vec2(0.0f, 0.0f), Vec2(size.x - 60.0f, 80.0f), 34.0f);
    // The button and the item refer to the same label, so a text set through either shows in the
    // same place.
    item->m_EngageButton->ButtonTextLabel = item->m_EngageButtonText;
    Object* pip =
        UILayout::Centred("Pip", *visuals, Vec2(size.x * 0.5f - 20.0f, top - 20.0f), Vec2(40.0f, 40.0f));
    pip->add<ui::Image>()->setRaycastTarget(false);
    item->m_PipGO = pip;
    Object* ribbon = UILayout::Centred("Promotion", *visuals, Vec2(0.0f, top + 10.0f), Vec2(size.x, 50.0f));
    // The ribbon starts switched off, so a card shows no promotion until something turns it on.
    ribbon->setActive(false);
    item->m_PromotionGO = ribbon;
    return item;
}

void BuildFreeGift(platform::TemplateContext&, Object& root) {
    BuildItemParts<FreeGiftStoreItem>(root, ITEM_SIZE);
}

void BuildAdInk(platform::TemplateContext&, Object& root) {
    BuildItemParts<AdInkStoreItem>(root, ITEM_SIZE);
}

void BuildInkItem(platform::TemplateContext&, Object& root) {
    auto* item = BuildItemParts<InkStoreItem>(root, ITEM_SIZE);
    // BuildItemParts returns only the item, so the visuals object is found again as the ribbon's
    // parent. This breaks if the ribbon is ever nested deeper.
    Object& visuals = item->m_PromotionGO->transform().parent()->object();
    item->InkAmountText = AddText(visuals, "InkAmountText", Vec2(0.0f, -80.0f), Vec2(300.0f, 130.0f), 30.0f);
    // Placed inside the ribbon, so it shows and hides together with it.
    item->HeaderTitle =
        AddText(*item->m_PromotionGO, "HeaderTitle", Vec2(0.0f, 0.0f), Vec2(300.0f, 50.0f), 28.0f);
    item->PromoGO.emplace_back(item->m_PromotionGO.get());
    // Covers the same rectangle as InkAmountText, so the plain amount and the sale pair would
    // overprint each other if both were active.
    Object* sale = UILayout::Centred("Sale", visuals, Vec2(0.0f, -80.0f), Vec2(300.0f, 130.0f));
    item->OriginalInkAmountText =
        AddText(*sale, "OriginalInkAmountText", Vec2(0.0f, 30.0f), Vec2(300.0f, 50.0f), 28.0f);
    item->SaleInkAmountText =
        AddText(*sale, "SaleInkAmountText", Vec2(0.0f, -30.0f), Vec2(300.0f, 60.0f), 36.0f);
    item->SaleGO.emplace_back(sale);
    item->BadgeText = AddText(visuals, "BadgeText", Vec2(100.0f, 120.0f), Vec2(100.0f, 50.0f), 24.0f);
}

void BuildBanner(platform::TemplateContext&, Object& root) {
    // The page's vertical layout needs a preferred height from the banner; the cards go without
    // one because the grid dictates their size.
    root.add<ui::LayoutElement>()->setPreferredHeight(BANNER_HEIGHT);
    auto* item = BuildItemParts<BannerStoreItem>(root, Vec2(1000.0f, BANNER_HEIGHT));
    Object& visuals = item->m_PromotionGO->transform().parent()->object();
    item->m_SubHeaderLbl = AddText(visuals, "SubHeaderLbl", Vec2(0.0f, 60.0f), Vec2(900.0f, 60.0f), 36.0f);
    item->m_MessageLbl = AddText(visuals, "MessageLbl", Vec2(0.0f, 0.0f), Vec2(900.0f, 60.0f), 30.0f);
    item->m_TimerLabel = AddText(visuals, "TimerLabel", Vec2(0.0f, -60.0f), Vec2(400.0f, 60.0f), 30.0f);
    item->m_Slider =
        UILayout::Centred("Slider", visuals, Vec2(0.0f, -100.0f), Vec2(800.0f, 20.0f))->add<ui::Slider>();
}

}  // namespace

void RegisterStoreModalTemplates(platform::Templates& templates) {
    // Gives the template roots the rect transform that the builders read through rectOf.
    const auto factory = ui::rectTransformFactory();
    templates.define(ModalStoreController::CONTENT_TEMPLATE_ID, BuildModalStore, factory);
    // The three section headers differ only in their id; StoreItemHeader::Create sets the text
    // afterwards.
    for (const char* key :
         {ModalStoreController::VUZEZ_EDIR_HEADER_TEMPLATE_ID, ModalStoreController::INK_HEADER_TEMPLATE_ID,
          ModalStoreController::CHEST_HEADER_TEMPLATE_ID})
        templates.define(key, BuildHeader, factory);
    templates.define(ModalStoreController::GRID_TEMPLATE_ID, BuildGrid, factory);
    templates.define(ModalStoreController::BACK_TO_TOP_TEMPLATE_ID, BuildBackToTop, factory);
    templates.define(FreeGiftStoreItem::TEMPLATE_ID, BuildFreeGift, factory);
    templates.define(AdInkStoreItem::TEMPLATE_ID, BuildAdInk, factory);
    templates.define(InkStoreItem::TEMPLATE_ID, BuildInkItem, factory);
    templates.define(BannerStoreItem::TEMPLATE_ID, BuildBanner, factory);
}

}  // namespace kvo::zeph
