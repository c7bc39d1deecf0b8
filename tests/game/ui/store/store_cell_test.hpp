#pragma once
// The store screen's application with one test template for every store cell kind, and cells
// made from them under a camera canvas in the screens' group.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/services/ads_control.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/data/user_iap_transaction_vo.hpp"
#include "run/definitions/ad_context_vo.hpp"
#include "run/definitions/ads_definition.hpp"
#include "tests/game/ui/store/store_test_fixture.hpp"
#include "ui/store/ad_store_item_cell.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/bundle_util.hpp"
#include "ui/store/iap_store_item_cell.hpp"
#include "ui/store/permanent_upgrade_store_item_cell.hpp"
#include "ui/store/permanent_upgrade_store_item_vo.hpp"
#include "ui/store/rewarded_ad_store_item_cell_controller.hpp"
#include "ui/store/store_item_sale_data.hpp"
#include "ui/store/store_scroll_rect.hpp"
#include "ui/store/timer_data.hpp"
#include "ui/widgets/canvas_cull.hpp"
#include "util/date_time_util.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph::test {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

inline ui::Text* AddLabel(Object& parent, const std::string& name, Vec2 position) {
    ui::Text* text = UILayout::Centred(name, parent, position, Vec2(500.0f, 80.0f))->add<ui::Text>();
    text->setRaycastTarget(false);
    return text;
}

// One template for every cell kind: the parts each kind references.
template <typename Cell>
void BuildCell(platform::TemplateContext&, Object& root) {
    ui::rectOf(root)->setSizeDelta(Vec2(600.0f, 800.0f));
    Cell* cell = root.add<Cell>();
    Object* scaling = UILayout::Stretched("ScalingRoot", root);
    cell->ScalingRoot = ui::rectOf(*scaling);
    CanvasCull* cull = root.add<CanvasCull>();
    cull->m_CullingObject = cell->ScalingRoot;
    cell->m_CanvasCull = cull;
    cell->TitleLbl = AddLabel(*scaling, "TitleLbl", Vec2(0.0f, 330.0f));
    cell->PreviewImage = UILayout::Centred("PreviewImage", *scaling, Vec2(0.0f, 120.0f), Vec2(300.0f, 300.0f))
                             ->add<ui::Image>();
    Object* button = UILayout::Centred("EngageBtn", *scaling, Vec2(0.0f, -320.0f), Vec2(400.0f, 120.0f));
    button->add<ui::Image>();
    cell->EngageBtn = button->add<SFXButton>();
    cell->EngageBtnLbl = AddLabel(*button, "Text", Vec2(0.0f, 0.0f));
    if constexpr (std::is_base_of_v<AbstractPromotableStoreItemCell, Cell>) {
        Object* ribbon =
            UILayout::Centred("PromotionImageGO", *scaling, Vec2(0.0f, 360.0f), Vec2(600.0f, 60.0f));
        cell->PromotionImageGO = ribbon;
        cell->PromotionLbl = AddLabel(*ribbon, "PromotionLbl", Vec2(0.0f, 0.0f));
        Object* special =
            UILayout::Centred("SpecialPromotionImageGO", *scaling, Vec2(0.0f, 360.0f), Vec2(600.0f, 60.0f));
        cell->SpecialPromotionImageGO = special;
        cell->SpecialPromotionLbl = AddLabel(*special, "SpecialPromotionLbl", Vec2(0.0f, 0.0f));
        Object* offer = UILayout::Stretched("SpecialOfferGO", *scaling);
        cell->SpecialOfferGO = offer;
        Object* area = UILayout::Centred("SparkleRect", *offer, Vec2(0.0f, 120.0f), Vec2(300.0f, 300.0f));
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
        UILayout::Centred("RewardIcon", *reward, Vec2(-220.0f, 0.0f), Vec2(60.0f, 60.0f))->add<ui::Image>();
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
        Object* reward = UILayout::Centred("RewardRoot", *scaling, Vec2(0.0f, -120.0f), Vec2(400.0f, 80.0f));
        cell->RewardRoot = reward;
        cell->RewardLbl = AddLabel(*reward, "RewardLbl", Vec2(0.0f, 0.0f));
    }
    if constexpr (std::is_same_v<PermanentUpgradeStoreItemCell, Cell>) {
        cell->DescriptionLbl = AddLabel(*scaling, "DescriptionLbl", Vec2(0.0f, -120.0f));
    }
}

class StoreCellTest : public StoreTest {
protected:
    void registerContent() override {
        StoreTest::registerContent();
        auto& templates = engine().templates();
        templates.define("TestIAPStoreItemCell", BuildCell<IAPStoreItemCell>, ui::rectTransformFactory());
        templates.define("TestAdStoreItemCell", BuildCell<AdStoreItemCell>, ui::rectTransformFactory());
        templates.define("TestPermanentUpgradeStoreItemCell", BuildCell<PermanentUpgradeStoreItemCell>,
                         ui::rectTransformFactory());
    }
    void SetUp() override {
        StoreTest::SetUp();
        if (HasFatalFailure()) return;
        // In the screens' group, behind the dialogs.
        Object* group = find("VFW_ContentRootGui/[CG] - Gui VIEW");
        ASSERT_NE(group, nullptr);
        root = ui::createUIObject("StoreCells", &group->transform());
        ui::Canvas* canvas = UILayout::AddCameraCanvas(*root);
        platform::render::Camera* camera = app().GuiCamera2D();
        canvas->setWorldCamera(camera);
        canvas->setPlaneDistance(
            std::fabs(root->transform().position().z - camera->object().transform().position().z));
        canvas->setSortingOrder(static_cast<int>(-canvas->planeDistance()));
    }

    template <typename Cell>
    Cell& Make(const std::string& templateKey, std::shared_ptr<AbstractStoreItemVO> vo,
               Object* parent = nullptr) {
        Object* object =
            engine().templates().instantiate(templateKey, &(parent ? parent : root)->transform());
        object->setName("Cell" + std::to_string(++cells));
        Cell* cell = object->get<Cell>();
        cell->Init(std::move(vo));
        step();
        return *cell;
    }
    IAPStoreItemCell& MakeIAP(const std::string& id) {
        return Make<IAPStoreItemCell>("TestIAPStoreItemCell", Item(id));
    }
    static std::string Path(const AbstractStoreItemCell& cell, const std::string& part) {
        return cell.sceneObject().path() + "/ScalingRoot/" + part;
    }
    static std::string ButtonPath(const AbstractStoreItemCell& cell) { return Path(cell, "EngageBtn"); }
    std::string ButtonText(const AbstractStoreItemCell& cell) { return ui().text(ButtonPath(cell)); }
    bool ButtonInteractable(const AbstractStoreItemCell& cell) { return cell.EngageBtn->interactable(); }
    size_t PurchaseCues() { return logs().count("No audio cue under Upgrade.asset"); }

    Object* root = nullptr;
    int cells = 0;
};

}  // namespace kvo::zeph::test
