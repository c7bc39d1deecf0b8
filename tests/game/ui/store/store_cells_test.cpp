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
namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

ui::Text* AddLabel(Object& parent, const std::string& name, Vec2 position) {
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

TEST_F(StoreCellTest, APriceComesFromTheStoreOrReadsNotAvailable) {
    auto& offline = MakeIAP("zph_ink_tier_1");
    EXPECT_EQ(ButtonText(offline), " N/A");
    EXPECT_FALSE(ButtonInteractable(offline));
    EXPECT_EQ(ui().text(Path(offline, "RewardArea/RewardLbl")), "50");
    EXPECT_EQ(ui().text(Path(offline, "TitleLbl")), "Handful of Ink");

    auto entries = StoreCatalogue();
    entries[0].metadata.localizedPriceString = "$0.99";
    StartStore(entries);
    auto& online = MakeIAP("zph_ink_tier_1");
    EXPECT_EQ(ButtonText(online), "USD $0.99");
    EXPECT_TRUE(ButtonInteractable(online));
}

TEST_F(StoreCellTest, APriceSaleShowsTheOldPriceAndTheSavingRoundedDown) {
    auto entries = StoreCatalogue();
    for (auto& entry : entries)
        if (entry.storeId == "zph_ink_tier_3")
            entry.metadata.localizedPrice = platform::base::Decimal(499, 2);
    StartStore(entries);
    auto item = std::make_shared<IAPStoreItemVO>(*Item("zph_ink_tier_3"));
    item->IsPriceSale = true;
    item->SalePrice = 2.99f;
    auto& cell = Make<IAPStoreItemCell>("TestIAPStoreItemCell", item);
    EXPECT_TRUE(ui().isVisible(Path(cell, "PromotionSaleContainer")));
    EXPECT_TRUE(cell.IsPromotion());
    EXPECT_EQ(cell.PromotionKey(), "SAVE 40%!");
    EXPECT_EQ(ui().text(Path(cell, "PromotionImageGO/PromotionLbl")), "SAVE 40%!");
    EXPECT_TRUE(ui().isVisible(Path(cell, "PromotionImageGO")));
    // The shared record keeps what the content gave it.
    EXPECT_FALSE(item->IsPromotion);
    EXPECT_EQ(item->PromotionKey, "");
}

TEST_F(StoreCellTest, APriceSaleWithoutAProductSavesNothing) {
    auto item = std::make_shared<IAPStoreItemVO>(*Item("zph_ink_tier_3"));
    item->IsPriceSale = true;
    item->SalePrice = 2.99f;
    auto& cell = Make<IAPStoreItemCell>("TestIAPStoreItemCell", item);
    EXPECT_EQ(cell.PromotionKey(), "SAVE 0%!");
}

// A Vuzez Edir sale of the Handful of Ink while the timer "soup_sale" runs (until `endTime`).
void AddTimedSale(ZEPHApplication& app, IAPStoreItemVO& item, int32_t endTime) {
    auto timer = std::make_shared<TimerData>();
    timer->ID = "soup_sale";
    timer->EndTime = endTime;
    if (!app.AppData()->Timers) app.AppData()->Timers.emplace();
    app.AppData()->Timers->set(timer->ID, timer);
    auto sale = std::make_shared<StoreItemSaleData>();
    sale->ID = timer->ID;
    sale->Quantity = 1500;
    item.StoreItemSaleData.push_back(sale);
    item.SetVuzezEdirReward(1000);
}

TEST_F(StoreCellTest, ATimedSaleIsTheCellsAndAppliesOnlyWhileItsTimerRuns) {
    const platform::base::DateTime now(2026, 3, 14, 12, 0, 0, 0, platform::base::DateTimeKind::Utc);
    platform::ClockControl(platform::clock()).setUtc(now);
    platform::ClockControl(platform::clock()).freezeUtc(true);
    auto item = Item("zph_ink_tier_1");
    AddTimedSale(app(), *item, int32_t(now.toUnixSeconds()) + 60);
    StartStore();
    auto& cell = MakeIAP(item->ID);
    EXPECT_EQ(cell.PromotionKey(), "50% MORE SOUP!");
    EXPECT_EQ(ui().text(Path(cell, "RewardArea/RewardLbl")), "1,500");
    EXPECT_EQ(ui().text(Path(cell, "PromotionRewardContainer/PromotionRewardLbl")), "1,000");
    EXPECT_FALSE(item->IsVuzezEdirSale);
    EXPECT_FALSE(item->IsPromotion);

    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "OK");
    EXPECT_EQ(record->VuzezEdir(), 1500);
    EXPECT_EQ(record->IAPTransactions().back()->VuzezEdirAwarded, 1500);

    // The sale ends while the cell still shows it: the purchase grants the usual amount.
    platform::ClockControl(platform::clock()).setUtc(now.addSeconds(61));
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "OK");
    EXPECT_EQ(record->VuzezEdir(), 2500);
}

TEST_F(StoreCellTest, ABundleCellShowsItsContentsInTheWideRewardArea) {
    auto& cell = MakeIAP("zph_bundle_veska_starter_discount");
    EXPECT_EQ(ui().text(Path(cell, "RewardArea/RewardLbl")),
              BundleUtil::GetContentsSummary(*Item(cell.DataVO()->ID), true));
    auto* area = ui::rectOf(*find(Path(cell, "RewardArea")));
    EXPECT_EQ(area->anchoredPosition(), Vec2(0.0f, 145.0f));
    EXPECT_EQ(area->sizeDelta(), Vec2(560.0f, 130.0f));
    EXPECT_FALSE(find(Path(cell, "RewardArea/RewardIcon"))->activeSelf());
    EXPECT_EQ(ui::rectOf(*find(Path(cell, "PromotionImageGO")))->anchoredPosition().y, 610.0f);
    EXPECT_EQ(ui::rectOf(*find(Path(cell, "SpecialPromotionImageGO")))->anchoredPosition().y, 610.0f);
    // A special offer's discount header goes on the special ribbon.
    EXPECT_EQ(cell.PromotionKey(), "50% OFF!");
    EXPECT_TRUE(find(Path(cell, "SpecialPromotionImageGO"))->activeSelf());
    EXPECT_FALSE(find(Path(cell, "PromotionImageGO"))->activeSelf());
    EXPECT_TRUE(find(Path(cell, "SpecialOfferGO"))->activeSelf());
    EXPECT_TRUE(cell.AreSparklesRunning());
    cell.UseTallBundleRewardArea();
    EXPECT_EQ(area->sizeDelta(), Vec2(560.0f, 215.0f));

    // No header: the ribbons stay as the record set them.
    auto& plain = MakeIAP("zph_bundle_value");
    EXPECT_FALSE(plain.IsPromotion());
    EXPECT_FALSE(find(Path(plain, "PromotionImageGO"))->activeSelf());
    EXPECT_FALSE(find(Path(plain, "SpecialOfferGO"))->activeSelf());
    EXPECT_FALSE(plain.AreSparklesRunning());
}

TEST_F(StoreCellTest, SparklesStopWhileTheScrollViewCullsTheCell) {
    Object* scroll = UILayout::Stretched("Scroll", *root);
    auto* view = scroll->add<StoreScrollRect>();
    record->UnlockIAPOffer("zph_bundle_grumo_starter");
    auto& cell = Make<IAPStoreItemCell>("TestIAPStoreItemCell", Item("zph_bundle_grumo_starter"), scroll);
    step(3);
    EXPECT_EQ(view->ScrollItemCount(), 1u);
    EXPECT_TRUE(cell.AreSparklesRunning());
    auto* rect = ui::rectOf(cell.sceneObject());
    rect->setAnchoredPosition(Vec2(0.0f, 100000.0f));
    step(5);
    EXPECT_FALSE(cell.ScalingRoot->object().activeSelf());
    EXPECT_FALSE(cell.AreSparklesRunning());
    rect->setAnchoredPosition(Vec2(0.0f, 0.0f));
    step(5);
    EXPECT_TRUE(cell.ScalingRoot->object().activeSelf());
    EXPECT_TRUE(cell.AreSparklesRunning());
    // A disabled scroll view stops culling.
    view->setEnabled(false);
    rect->setAnchoredPosition(Vec2(0.0f, 100000.0f));
    step(5);
    EXPECT_TRUE(cell.ScalingRoot->object().activeSelf());
}

TEST_F(StoreCellTest, ABoughtInkPackGrantsPlaysTheCueAndReArms) {
    StartStore();
    auto& cell = MakeIAP("zph_ink_tier_2");
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    auto dialog = WaitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(record->Ink(), 125);
    EXPECT_EQ(PurchaseCues(), 0u);
    Answer(dialog, "OK");
    EXPECT_EQ(PurchaseCues(), 1u);
    EXPECT_TRUE(ButtonInteractable(cell));
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "OK");
    EXPECT_EQ(record->Ink(), 250);
}

TEST_F(StoreCellTest, AFailedPurchasePlaysNoCueAndReArms) {
    StartStore();
    platform::services::StoreControl().nextPurchaseCancelled();
    auto& cell = MakeIAP("zph_ink_tier_2");
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "OK");
    EXPECT_EQ(PurchaseCues(), 0u);
    EXPECT_TRUE(ButtonInteractable(cell));
    EXPECT_EQ(ButtonText(cell).rfind("USD ", 0), 0u);
}

TEST_F(StoreCellTest, BuyingASpecialOfferTellsTheCellsListener) {
    StartStore();
    record->UnlockIAPOffer("zph_bundle_grumo_starter");
    auto& cell = MakeIAP("zph_bundle_grumo_starter");
    std::vector<IAPStoreItemCell*> made;
    cell.OnSpecialOfferPurchaseMade.add([&](IAPStoreItemCell* c) { made.push_back(c); });
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "OK");
    EXPECT_EQ(made, std::vector<IAPStoreItemCell*>{&cell});
    Answer(WaitDialog(), "NOT NOW");
}

TEST_F(StoreCellTest, APendingPurchaseReadsPendingUntilTheStoreDisconnects) {
    StartStore();
    platform::services::StoreControl().nextPurchasePendsForever();
    auto& cell = MakeIAP("zph_ink_tier_4");
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    step(5);
    EXPECT_EQ(ButtonText(cell), "Pending...");
    EXPECT_FALSE(ButtonInteractable(cell));
    auto& another = MakeIAP("zph_ink_tier_4");
    EXPECT_EQ(ButtonText(another), "Pending...");

    // The store drops the connection: the next purchase fails and the pending ids go.
    platform::services::StoreControl().nextPurchaseDisconnects();
    app().IAPManager->Purchase(ProductOf("zph_ink_tier_1"));
    Answer(WaitDialog(), "OK");
    EXPECT_TRUE(app().IAPManager->PendingPurchases().empty());
    auto& later = MakeIAP("zph_ink_tier_4");
    EXPECT_NE(ButtonText(later), "Pending...");
    EXPECT_TRUE(ButtonInteractable(later));
}

TEST_F(StoreCellTest, OfflineThePurchaseWaitsBehindTheNetworkGate) {
    StartStore();
    auto& cell = MakeIAP("zph_ink_tier_2");
    app().IsConnectedToNetwork = false;
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    auto gate = WaitDialog(ZEPHApplication::NO_CONNECTION_DIALOG_GROUP);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->DataVO()->MessageTitle, gate->DataVO()->GetCopy("CP_MODAL_OFFLINE_PURCHASE_TITLE"));
    Answer(gate, "CONTINUE");
    EXPECT_EQ(record->Ink(), 0);
    EXPECT_TRUE(record->IAPTransactions().empty());
    EXPECT_TRUE(ButtonInteractable(cell));
}

TEST_F(StoreCellTest, TheRewardedAdCellCountsDownItsCoolDown) {
    const platform::base::DateTime now(2026, 3, 14, 12, 0, 0, 0, platform::base::DateTimeKind::Utc);
    platform::ClockControl(platform::clock()).setUtc(now);
    platform::ClockControl(platform::clock()).freezeUtc(true);
    auto ad = std::make_shared<AdStoreItemVO>(*Catalogue().GetAdStoreItemByID("store_watch_ink"));
    ad->ThresholdUntilNextWatch = 7200;
    record->SetLastWatchedAdTime(ad->ID, now.addSeconds(-10));
    auto& cell = Make<AdStoreItemCell>("TestAdStoreItemCell", ad);
    EXPECT_EQ(ButtonText(cell), "01h:59m:50s");
    EXPECT_FALSE(ButtonInteractable(cell));
    platform::ClockControl(platform::clock()).setUtc(now.addSeconds(7200 - 10 - 59));
    step();
    EXPECT_EQ(ButtonText(cell), "59s");
    platform::ClockControl(platform::clock()).setUtc(now.addSeconds(7200));
    step();
    EXPECT_EQ(ButtonText(cell), "Loading");
    EXPECT_FALSE(ButtonInteractable(cell));
}

class RewardedAdCellTest : public StoreCellTest {
protected:
    void SetUp() override {
        StoreCellTest::SetUp();
        if (HasFatalFailure()) return;
        app().IsConnectedToNetwork = true;
        auto context = std::make_shared<AdContextVO>();
        context->Enabled = true;
        auto ads = std::make_shared<AdsDefinition>();
        ads->RewardedAds.set("store_ink", context);
        app().AppData()->Ads = ads;
        manager = std::make_shared<AdsManager>("1a2b3c4d5", "abcdefgh12345678");
        app().AdsManager = manager;
        manager->Init();
        ASSERT_TRUE(stepUntil([this] { return manager->IsRewardedAdReadyToPlay(); }, 60, "ad loaded"));
        platform::ClockControl(platform::clock()).freezeUtc(true);
        ad = std::make_shared<AdStoreItemVO>(*Catalogue().GetAdStoreItemByID("store_watch_ink"));
        ad->VuzezEdirReward = 20;
    }
    void TearDown() override {
        app().AdsManager = nullptr;
        if (manager) manager->Dispose();
        StoreCellTest::TearDown();
    }
    std::shared_ptr<AdsManager> manager;
    std::shared_ptr<AdStoreItemVO> ad;
};

TEST_F(RewardedAdCellTest, AnAdClosedEarlyStartsTheCoolDownAndGrantsNothing) {
    auto& cell = Make<AdStoreItemCell>("TestAdStoreItemCell", ad);
    EXPECT_EQ(ButtonText(cell), ad->EngageBtnKey);
    ASSERT_TRUE(ButtonInteractable(cell));
    platform::services::AdsControl().setCloseOrder(platform::services::AdCloseOrder::CloseOnly);
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    ASSERT_TRUE(
        stepUntil([&] { return !DateTimeUtil::IsDateTimeDefaultValue(record->GetLastWatchedAdTime(ad->ID)); },
                  120, "ad closed"));
    step();
    EXPECT_EQ(record->VuzezEdir(), 0);
    EXPECT_EQ(app().OpenDialog(), nullptr);
    EXPECT_EQ(ButtonText(cell), "12h:00m:00s");
    EXPECT_FALSE(ButtonInteractable(cell));
}

TEST_F(RewardedAdCellTest, ARewardedAdShowsItsRewardAndReArmsOnOK) {
    auto& cell = Make<AdStoreItemCell>("TestAdStoreItemCell", ad);
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    auto dialog = WaitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->MessageBody, "Here's 20 Vuzez Edir for you!");
    EXPECT_EQ(record->VuzezEdir(), 20);
    Answer(dialog, "OK");
    EXPECT_EQ(PurchaseCues(), 1u);
    EXPECT_EQ(ButtonText(cell), "12h:00m:00s");
}

TEST_F(StoreCellTest, TheOfferWallCellKeepsLoading) {
    auto ad = std::make_shared<AdStoreItemVO>(*Catalogue().GetAdStoreItemByID("store_watch_ink"));
    ad->Placement = "offerwall";
    ad->VuzezEdirReward = 0;
    auto& cell = Make<AdStoreItemCell>("TestAdStoreItemCell", ad);
    step(3);
    EXPECT_EQ(ButtonText(cell), "Loading");
    EXPECT_FALSE(find(Path(cell, "RewardRoot"))->activeSelf());
}

class UpgradeCellTest : public StoreCellTest {
protected:
    PermanentUpgradeStoreItemCell& MakeUpgrade(const std::string& id) {
        auto upgrade = std::make_shared<PermanentUpgradeStoreItemVO>();
        upgrade->ID = id;
        upgrade->TitleKey = "DOUBLE VUZEZ EDIR";
        upgrade->DescriptionKey = "Double every Vuzez Edir reward";
        upgrade->VuzezEdirCost = 5000;
        return Make<PermanentUpgradeStoreItemCell>("TestPermanentUpgradeStoreItemCell", upgrade);
    }
};

TEST_F(UpgradeCellTest, ConfirmingSpendsAndOwns) {
    record->SetVuzezEdir(6000);
    auto& cell = MakeUpgrade("double_vuzez_edir");
    EXPECT_EQ(ButtonText(cell), "5,000");
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    auto confirm = WaitDialog();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->DataVO()->VuzezEdirAmount, 5000);
    Answer(confirm, "NO");
    EXPECT_EQ(record->VuzezEdir(), 6000);
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "YES");
    EXPECT_EQ(record->VuzezEdir(), 1000);
    EXPECT_TRUE(record->DoesOwnDoubleVuzezEdirUpgrade());
    EXPECT_EQ(ButtonText(cell), "OWNED");
    EXPECT_FALSE(ButtonInteractable(cell));
    EXPECT_EQ(PurchaseCues(), 1u);
}

TEST_F(UpgradeCellTest, TooLittleVuzezEdirOpensTheInsufficientFundsDialog) {
    record->SetVuzezEdir(100);
    auto& cell = MakeUpgrade("double_vuzez_edir");
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    EXPECT_NE(WaitDialog(ZEPHApplication::CURRENCY_DIALOG_GROUP), nullptr);
    EXPECT_TRUE(ButtonInteractable(cell));
    EXPECT_EQ(record->VuzezEdir(), 100);
}

TEST_F(UpgradeCellTest, AnUnknownUpgradeSpendsNothing) {
    record->SetVuzezEdir(6000);
    auto& cell = MakeUpgrade("triple_ink");
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "YES");
    EXPECT_TRUE(
        logs().contains("Tried to award permanent upgrade with ID triple_ink but no code path satisfies!"));
    EXPECT_EQ(record->VuzezEdir(), 6000);
    EXPECT_FALSE(record->DoesOwnDoubleVuzezEdirUpgrade());
    EXPECT_TRUE(ButtonInteractable(cell));
}

}  // namespace
}  // namespace kvo::zeph::test
