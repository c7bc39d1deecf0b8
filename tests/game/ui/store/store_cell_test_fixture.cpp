// The test templates of the store cells, built once for every file that uses the fixture.
#include "tests/game/ui/store/store_cell_test.hpp"

namespace kvo::zeph::test {

namespace {

ui::Text* AddLabel(Object& parent, const std::string& name, Vec2 position) {
    ui::Text* text = UILayout::Centred(name, parent, position, Vec2(500.0f, 80.0f))->add<ui::Text>();
    // Labels mustn't take pointer hits, or the one on the button would lie in the way of clicks.
    text->setRaycastTarget(false);
    return text;
}

// One template for every cell kind: the parts each kind references.
template <typename Cell>
void BuildCell(platform::TemplateContext&, Object& root) {
    // The root has a fixed size of 600 by 800, and the positions below are offsets from the centre
    // of the stretched area inside it.
    ui::rectOf(root)->setSizeDelta(Vec2(600.0f, 800.0f));
    Cell* cell = root.add<Cell>();
    // The name is part of the contract with the fixture's path helper, which inserts
    // "/ScalingRoot/" before each part.
    Object* scaling = UILayout::Stretched("ScalingRoot", root);
    cell->ScalingRoot = ui::rectOf(*scaling);
    CanvasCull* cull = root.add<CanvasCull>();
    // Culling switches this child off and not the cell's root, so the root stays active and the
    // cell can be shown again when it scrolls back.
    cull->m_CullingObject = cell->ScalingRoot;
    cell->m_CanvasCull = cull;
    cell->TitleLbl = AddLabel(*scaling, "TitleLbl", Vec2(0.0f, 330.0f));
    cell->PreviewImage = UILayout::Centred("PreviewImage", *scaling, Vec2(0.0f, 120.0f), Vec2(300.0f, 300.0f))
                             ->add<ui::Image>();
    // The button needs an image as its pointer target, since its label ignores hits. The label is
    // its child, so the button's path also finds the text.
    Object* button = UILayout::Centred("EngageBtn", *scaling, Vec2(0.0f, -320.0f), Vec2(400.0f, 120.0f));
    button->add<ui::Image>();
    cell->EngageBtn = button->add<SFXButton>();
    cell->EngageBtnLbl = AddLabel(*button, "Text", Vec2(0.0f, 0.0f));
    // These members exist only on promotable cells. The branch is decided at compile time, so the
    // other kinds never have to name them.
    if constexpr (std::is_base_of_v<AbstractPromotableStoreItemCell, Cell>) {
        Object* ribbon =
            UILayout::Centred("PromotionImageGO", *scaling, Vec2(0.0f, 360.0f), Vec2(600.0f, 60.0f));
        cell->PromotionImageGO = ribbon;
        cell->PromotionLbl = AddLabel(*ribbon, "PromotionLbl", Vec2(0.0f, 0.0f));
        // Both ribbons share a position: a header goes on one or the other, depending on whether
        // the item is a special offer.
        Object* special =
            UILayout::Centred("SpecialPromotionImageGO", *scaling, Vec2(0.0f, 360.0f), Vec2(600.0f, 60.0f));
        cell->SpecialPromotionImageGO = special;
        cell->SpecialPromotionLbl = AddLabel(*special, "SpecialPromotionLbl", Vec2(0.0f, 0.0f));
        Object* offer = UILayout::Stretched("SpecialOfferGO", *scaling);
        cell->SpecialOfferGO = offer;
        Object* area = UILayout::Centred("SparkleRect", *offer, Vec2(0.0f, 120.0f), Vec2(300.0f, 300.0f));
        // Covers the same 300 by 300 area as the preview image, and both sparkles are its
        // children.
        cell->SparkleRect = ui::rectOf(*area);
        for (const char* name : {"SmallSparkle", "BigSparkle"}) {
            Object* sparkle = UILayout::Centred(name, *area, Vec2(0.0f, 0.0f), Vec2(40.0f, 40.0f));
            sparkle->add<ui::Image>()->setRaycastTarget(false);
            (std::string(name) == "SmallSparkle" ? cell->SpecialOfferSmallSparkle
                                                 : cell->SpecialOfferBigSparkle) = ui::rectOf(*sparkle);
        }
    }
    if constexpr (std::is_same_v<IAPStoreItemCell, Cell>) {
        Object* reward = UILayout::Centred("RewardArea", *scaling, Vec2(0.0f, -120.0f), Vec2(400.0f, 80.0f));
        cell->RewardLbl = AddLabel(*reward, "RewardLbl", Vec2(0.0f, 0.0f));
        // No field refers to the icon; it is found by its path under RewardArea, so its name must
        // stay as it is.
        UILayout::Centred("RewardIcon", *reward, Vec2(-220.0f, 0.0f), Vec2(60.0f, 60.0f))->add<ui::Image>();
        // The reward sale and the price sale have separate containers, each with its own label, so
        // either can be shown alone.
        Object* rewardSale =
            UILayout::Centred("PromotionRewardContainer", *scaling, Vec2(0.0f, -200.0f), Vec2(400.0f, 60.0f));
        cell->PromotionRewardContainer = rewardSale;
        cell->PromotionRewardLbl = AddLabel(*rewardSale, "PromotionRewardLbl", Vec2(0.0f, 0.0f));
        Object* priceSale =
            UILayout::Centred("PromotionSaleContainer", *scaling, Vec2(0.0f, -240.0f), Vec2(400.0f, 60.0f));
        cell->PromotionSaleContainer = priceSale;
        cell->PromotionSaleLbl = AddLabel(*priceSale, "PromotionSaleLbl", Vec2(0.0f, 0.0f));
    }
    if constexpr (std::is_same_v<AdStoreItemCell, Cell>) {
        // The whole reward area is kept as an object, so a cell without a reward can hide icon and
        // text together.
        Object* reward = UILayout::Centred("RewardRoot", *scaling, Vec2(0.0f, -120.0f), Vec2(400.0f, 80.0f));
        cell->RewardRoot = reward;
        cell->RewardLbl = AddLabel(*reward, "RewardLbl", Vec2(0.0f, 0.0f));
    }
    if constexpr (std::is_same_v<PermanentUpgradeStoreItemCell, Cell>) {
        cell->DescriptionLbl = AddLabel(*scaling, "DescriptionLbl", Vec2(0.0f, -120.0f));
    }
}

}  // namespace

void StoreCellTest::registerContent() {
    // The base content is registered first, then one template is added for each cell kind,
    // instantiated from the builder above. The rectangle factory gives each root the transform
    // that the builder sizes.
    StoreTest::registerContent();
    auto& templates = engine().templates();
    templates.define("TestIAPStoreItemCell", BuildCell<IAPStoreItemCell>, ui::rectTransformFactory());
    templates.define("TestAdStoreItemCell", BuildCell<AdStoreItemCell>, ui::rectTransformFactory());
    templates.define("TestPermanentUpgradeStoreItemCell", BuildCell<PermanentUpgradeStoreItemCell>,
                     ui::rectTransformFactory());
}

}  // namespace kvo::zeph::test
