/*
 * Builds the object trees of the tabbed store and its cells in code, and registers the builders
 * under the template IDs of ModalInGameStoreController. Each builder adds its main component to
 * the root, creates the child objects and stores references to them in that component, so the
 * component finds its parts without searching by name. BuildCell is one function template for the
 * three cell kinds, with compile-time branches for the parts that differ. AddLabel, AddButton and
 * AddGridScroll make the pieces that the builders share.
 */
#include "ui/store/in_game_store_templates.hpp"

#include <string>
#include <type_traits>

#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/grid_layout.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/size_fitter.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/store/ad_store_item_cell.hpp"
#include "ui/store/iap_store_item_cell.hpp"
#include "ui/store/modal_in_game_store_content.hpp"
#include "ui/store/modal_in_game_store_controller.hpp"
#include "ui/store/permanent_upgrade_store_item_cell.hpp"
#include "ui/widgets/canvas_cull.hpp"
#include "ui/widgets/scroll_indicator.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

// Used both for the root of a cell and for the grid that lays the cells out, so the two cannot
// drift apart.
const Vec2 CELL_SIZE(ModalInGameStoreController::CELL_PREFERED_WIDTH,
                     ModalInGameStoreController::CELL_PREFERED_HEIGHT);

// Makes a centred text. The default size and font suit the narrow cell; the wider store screen
// passes its own.
ui::Text* AddLabel(Object& parent, const std::string& name, Vec2 position, Vec2 size = Vec2(340.0f, 70.0f),
                   float fontSize = 34.0f) {
    ui::Text* text = UILayout::Centred(name, parent, position, size)->add<ui::Text>();
    text->setFontSize(fontSize);
    text->setAlignment(ui::Alignment::MiddleCenter);
    // Labels lie over buttons and cards, so they must not take the touches meant for what is
    // beneath them.
    text->setRaycastTarget(false);
    return text;
}

// Makes a button with a background picture and a text inset by 10 units on each side: a 320 by 100
// button gets a 300 by 80 label. The optional label receives the same text object that the button
// keeps as ButtonTextLabel, so a change through either reference shows in both.
SFXButton* AddButton(Object& parent, const std::string& name, Vec2 position, Vec2 size,
                     platform::Ref<ui::Text>* label = nullptr) {
    Object* object = UILayout::Centred(name, parent, position, size);
    object->add<ui::Image>();
    auto* button = object->add<SFXButton>();
    ui::Text* text = AddLabel(*object, "Text", Vec2(0.0f, 0.0f), size - Vec2(20.0f, 20.0f));
    button->ButtonTextLabel = text;
    if (label) *label = text;
    return button;
}

// A store cell: a culled card with its title, picture and engage button, the promotion ribbons
// of the promotable kinds and each kind's reward or description.
template <typename Cell>
void BuildCell(platform::TemplateContext&, Object& root) {
    ui::rectOf(root)->setSizeDelta(CELL_SIZE);
    Cell* cell = root.add<Cell>();
    // The visible card is a child of the root. The root keeps the cell size and carries the cell
    // and cull components, while culling is pointed at this child.
    Object* scaling = UILayout::Stretched("ScalingRoot", root);
    scaling->add<ui::Image>();
    cell->ScalingRoot = ui::rectOf(*scaling);
    CanvasCull* cull = root.add<CanvasCull>();
    cull->m_CullingObject = cell->ScalingRoot;
    cell->m_CanvasCull = cull;
    cell->TitleLbl = AddLabel(*scaling, "TitleLbl", Vec2(0.0f, 270.0f));
    cell->PreviewImage = UILayout::Centred("PreviewImage", *scaling, Vec2(0.0f, 90.0f), Vec2(240.0f, 240.0f))
                             ->add<ui::Image>();
    cell->PreviewImage->setRaycastTarget(false);
    platform::Ref<ui::Text> label;
    cell->EngageBtn = AddButton(*scaling, "EngageBtn", Vec2(0.0f, -260.0f), Vec2(320.0f, 100.0f), &label);
    cell->EngageBtnLbl = label;
    // These members exist only in the promotable cells. The branch has to be decided at compile
    // time, as an ordinary if would still compile the body for the other kinds and fail.
    if constexpr (std::is_base_of_v<AbstractPromotableStoreItemCell, Cell>) {
        Object* ribbon =
            UILayout::Centred("PromotionImageGO", *scaling, Vec2(0.0f, 300.0f), Vec2(372.0f, 50.0f));
        cell->PromotionImageGO = ribbon;
        cell->PromotionLbl = AddLabel(*ribbon, "PromotionLbl", Vec2(0.0f, 0.0f));
        // Takes the same rectangle as the ribbon above, so the two would cover each other if both
        // were shown.
        Object* special =
            UILayout::Centred("SpecialPromotionImageGO", *scaling, Vec2(0.0f, 300.0f), Vec2(372.0f, 50.0f));
        cell->SpecialPromotionImageGO = special;
        cell->SpecialPromotionLbl = AddLabel(*special, "SpecialPromotionLbl", Vec2(0.0f, 0.0f));
        Object* offer = UILayout::Stretched("SpecialOfferGO", *scaling);
        cell->SpecialOfferGO = offer;
        // Matches the position and size of PreviewImage, so the sparkles belong to the area of the
        // picture.
        Object* area = UILayout::Centred("SparkleRect", *offer, Vec2(0.0f, 90.0f), Vec2(240.0f, 240.0f));
        cell->SparkleRect = ui::rectOf(*area);
        // Both sparkles start at the centre of the area, and the name decides which member
        // receives each. The comparison goes through std::string because comparing the character
        // pointers would compare addresses.
        for (const char* name : {"SmallSparkle", "BigSparkle"}) {
            Object* sparkle = UILayout::Centred(name, *area, Vec2(0.0f, 0.0f), Vec2(40.0f, 40.0f));
            sparkle->add<ui::Image>()->setRaycastTarget(false);
            (std::string(name) == "SmallSparkle" ? cell->SpecialOfferSmallSparkle
                                                 : cell->SpecialOfferBigSparkle) = ui::rectOf(*sparkle);
        }
    }
    // Only the product cell has a reward row, a row for a reward promotion and a row for a price
    // sale. The rows stack downwards: one centred at -100 and 70 high ends at -135, where the
    // next, centred at -160 and 50 high, begins. Moving one means checking its neighbours and the
    // engage button at -260.
    if constexpr (std::is_same_v<IAPStoreItemCell, Cell>) {
        Object* reward = UILayout::Centred("RewardArea", *scaling, Vec2(0.0f, -100.0f), Vec2(340.0f, 70.0f));
        cell->RewardLbl = AddLabel(*reward, "RewardLbl", Vec2(0.0f, 0.0f));
        UILayout::Centred("RewardIcon", *reward, Vec2(-190.0f, 0.0f), Vec2(50.0f, 50.0f))->add<ui::Image>();
        Object* rewardSale =
            UILayout::Centred("PromotionRewardContainer", *scaling, Vec2(0.0f, -160.0f), Vec2(340.0f, 50.0f));
        cell->PromotionRewardContainer = rewardSale;
        cell->PromotionRewardLbl = AddLabel(*rewardSale, "PromotionRewardLbl", Vec2(0.0f, 0.0f));
        Object* priceSale =
            UILayout::Centred("PromotionSaleContainer", *scaling, Vec2(0.0f, -200.0f), Vec2(340.0f, 50.0f));
        cell->PromotionSaleContainer = priceSale;
        cell->PromotionSaleLbl = AddLabel(*priceSale, "PromotionSaleLbl", Vec2(0.0f, 0.0f));
    }
    // The ad cell keeps a reference to the reward area as well as to its label, whereas the
    // product cell above keeps just the label.
    if constexpr (std::is_same_v<AdStoreItemCell, Cell>) {
        Object* reward = UILayout::Centred("RewardRoot", *scaling, Vec2(0.0f, -100.0f), Vec2(340.0f, 70.0f));
        cell->RewardRoot = reward;
        cell->RewardLbl = AddLabel(*reward, "RewardLbl", Vec2(0.0f, 0.0f));
    }
    // The description takes the place that the reward has in the other two kinds.
    if constexpr (std::is_same_v<PermanentUpgradeStoreItemCell, Cell>) {
        cell->DescriptionLbl = AddLabel(*scaling, "DescriptionLbl", Vec2(0.0f, -100.0f));
    }
}

// A masked vertical grid of two-column cells under the tab bar.
ui::ScrollRect* AddGridScroll(Object& parent, const std::string& name,
                              platform::Ref<ui::RectTransform>& content,
                              platform::Ref<ui::GridLayout>& layout) {
    Object* view = UILayout::Stretched(name, parent);
    // Leaves 420 units free at the top for the tab band, which is 200 high, and the header row
    // below it.
    ui::rectOf(*view)->setOffsetMax(Vec2(0.0f, -420.0f));
    // Invisible, but it gives the view a surface that can receive drags starting in the gaps
    // between cells.
    view->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
    view->add<ui::RectMask>();
    auto* scroll = view->add<ui::ScrollRect>();
    // Starts with no height of its own; the size fitter below supplies it from the grid.
    Object* grid = UILayout::TopBand("Content", *view, 0.0f);
    auto* gridLayout = grid->add<ui::GridLayout>();
    gridLayout->setCellSize(CELL_SIZE);
    gridLayout->setSpacing(Vec2(30.0f, 30.0f));
    gridLayout->setConstraint(ui::GridConstraint::FixedColumnCount);
    gridLayout->setConstraintCount(2);
    gridLayout->setChildAlignment(ui::Alignment::UpperCenter);
    // Makes the content as tall as its rows, which sets how far the view can scroll. Five cells in
    // two columns give three rows, so the height is three cell heights plus two gaps of 30.
    grid->add<ui::SizeFitter>()->setVerticalFit(ui::FitMode::PreferredSize);
    scroll->setContent(ui::rectOf(*grid));
    scroll->setViewport(ui::rectOf(*view));
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    scroll->setMovementType(ui::MovementType::Clamped);
    // Hands the grid back to the caller, which needs it as the parent for cells and to adjust the
    // layout.
    content = ui::rectOf(*grid);
    layout = gridLayout;
    return scroll;
}

// Builds the whole store screen. Children are created from back to front: the background, the
// panel with all controls, then the fader, so the order of these blocks matters.
void BuildModalInGameStore(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<ModalInGameStoreContent>();
    UILayout::Stretched("BG", root)->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.95f));
    Object* panel = UILayout::Stretched("Panel", root);

    // Each tab is a button plus a larger label, 48 against 34, in the same rectangle, so the label
    // can stand in for the button while its tab is selected.
    Object* tabs = UILayout::TopBand("Tabs", *panel, 200.0f);
    content->InkTabButton =
        AddButton(*tabs, "InkTabButton", Vec2(-250.0f, 0.0f), Vec2(400.0f, 140.0f), &content->InkText);
    content->InkSelectedText =
        AddLabel(*tabs, "InkSelectedText", Vec2(-250.0f, 0.0f), Vec2(400.0f, 140.0f), 48.0f);
    content->MerchTabButton =
        AddButton(*tabs, "MerchTabButton", Vec2(250.0f, 0.0f), Vec2(400.0f, 140.0f), &content->MerchText);
    content->MerchSelectedText =
        AddLabel(*tabs, "MerchSelectedText", Vec2(250.0f, 0.0f), Vec2(400.0f, 140.0f), 48.0f);

    // The Ink and merch headers share one position under the tabs, as do the two scroll views
    // further down. They are meant to be shown one at a time.
    Object* inkHeader = UILayout::Anchored("InkHeaderGO", *panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -270.0f),
                                           Vec2(1000.0f, 100.0f));
    content->InkHeaderGO = inkHeader;
    // A child of the Ink header, so hiding the header hides this line too.
    Object* inkPurchase =
        UILayout::Centred("InkPurchaseGO", *inkHeader, Vec2(0.0f, -60.0f), Vec2(1000.0f, 60.0f));
    content->InkPurchaseGO = inkPurchase;
    content->InkPurchaseText =
        AddLabel(*inkPurchase, "InkPurchaseText", Vec2(0.0f, 0.0f), Vec2(1000.0f, 60.0f));
    Object* merchHeader = UILayout::Anchored("MerchHeaderGO", *panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -270.0f),
                                             Vec2(1000.0f, 100.0f));
    content->MerchHeaderGO = merchHeader;
    content->RedeemCodeButton = AddButton(*merchHeader, "RedeemCodeButton", Vec2(0.0f, 0.0f),
                                          Vec2(500.0f, 90.0f), &content->RedeemCodeText);

    content->BaconScroll =
        AddGridScroll(*panel, "BaconScroll", content->BaconContent, content->BaconLayoutGroup);
    content->MerchScroll =
        AddGridScroll(*panel, "MerchScroll", content->MerchContent, content->MerchLayoutGroup);

    // Created after the scroll views so that the arrows lie over the cells. This parent has no
    // picture of its own and so nothing that would catch drags.
    Object* arrows = UILayout::Stretched("ScrollIndicators", *panel);
    auto* handler = arrows->add<ScrollIndicatorHandler>();
    // The top arrow hangs 440 units below the upper edge, just inside the scroll views that begin
    // at 420. The bottom one sits 40 units above the lower edge.
    for (const char* name : {"TopIndicator", "BottomIndicator"}) {
        const bool top = std::string(name) == "TopIndicator";
        Object* arrow = UILayout::Anchored(name, *arrows, Vec2(0.5f, top ? 1.0f : 0.0f),
                                           Vec2(0.0f, top ? -440.0f : 40.0f), Vec2(80.0f, 60.0f));
        arrow->add<ui::Image>()->setRaycastTarget(false);
        (top ? handler->m_TopIndicator : handler->m_BottomIndicator) = arrow->add<ScrollIndicator>();
    }
    content->ScrollIndicatorHandler = handler;

    Object* close = UILayout::Anchored("CloseButton", *panel, Vec2(1.0f, 1.0f), Vec2(-90.0f, -90.0f),
                                       Vec2(120.0f, 120.0f));
    close->add<ui::Image>();
    content->CloseButton = close->add<SFXButton>();

    // The picture is opaque black, so how dark the fader looks is controlled through the alpha of
    // the canvas group. It comes last in order to cover the panel.
    Object* fader = UILayout::Stretched("FaderGroup", root);
    fader->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
    content->FaderGroup = fader->add<ui::CanvasGroup>();
}

}  // namespace

// Has to run before a store or cell is created from these IDs. All four use the factory that gives
// the root a RectTransform, which the cell builder relies on when it sets the root's size.
void RegisterInGameStoreTemplates(platform::Templates& templates) {
    const auto factory = ui::rectTransformFactory();
    templates.define(ModalInGameStoreController::CONTENT_TEMPLATE_ID, BuildModalInGameStore, factory);
    templates.define(ModalInGameStoreController::AD_CELL_TEMPLATE_ID, BuildCell<AdStoreItemCell>, factory);
    templates.define(ModalInGameStoreController::IAP_CELL_TEMPLATE_ID, BuildCell<IAPStoreItemCell>, factory);
    templates.define(ModalInGameStoreController::UPGRADE_CELL_TEMPLATE_ID,
                     BuildCell<PermanentUpgradeStoreItemCell>, factory);
}

}  // namespace kvo::zeph
