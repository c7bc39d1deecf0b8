// Store cells: prices and sales, bundles, sparkles, purchases and the rewarded ad's cool-down.
#include "tests/game/ui/store/store_cell_test.hpp"

namespace kvo::zeph::test {
namespace {

TEST_F(StoreCellTest, APriceComesFromTheStoreOrReadsNotAvailable) {
    auto& offline = MakeIAP("zph_ink_tier_1");
    // The leading space is part of the expected text. Without a running store the reward and title
    // still show, as they come from the content and not from the store.
    EXPECT_EQ(ButtonText(offline), " N/A");
    EXPECT_FALSE(ButtonInteractable(offline));
    EXPECT_EQ(ui().text(Path(offline, "RewardArea/RewardLbl")), "50");
    EXPECT_EQ(ui().text(Path(offline, "TitleLbl")), "Handful of Ink");

    auto entries = StoreCatalogue();
    entries[0].metadata.localizedPriceString = "$0.99";
    // The changed entries must be passed in when the store starts, and a new cell is made
    // afterwards to read the price.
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
    // A copy keeps the sale flags away from the catalogue's record.
    auto item = std::make_shared<IAPStoreItemVO>(*Item("zph_ink_tier_3"));
    item->IsPriceSale = true;
    // Against the store price of 4.99 the saving is 2.00 / 4.99, or 40.08 percent, which is
    // rounded down to 40.
    item->SalePrice = 2.99f;
    auto& cell = Make<IAPStoreItemCell>(ModalInGameStoreController::IAP_CELL_TEMPLATE_ID, item);
    EXPECT_TRUE(ui().isVisible(Path(cell, "PromotionSaleContainer")));
    EXPECT_TRUE(cell.IsPromotion());
    EXPECT_EQ(cell.PromotionKey(), "SAVE 40%!");
    EXPECT_EQ(ui().text(Path(cell, "PromotionImageGO/PromotionLbl")), "SAVE 40%!");
    EXPECT_TRUE(ui().isVisible(Path(cell, "PromotionImageGO")));
    // The shared record keeps what the content gave it.
    EXPECT_FALSE(item->IsPromotion);
    // The cell reports the promotion through its own accessors; writing it back would change the
    // record for other users of it.
    EXPECT_EQ(item->PromotionKey, "");
}

TEST_F(StoreCellTest, APriceSaleWithoutAProductSavesNothing) {
    auto item = std::make_shared<IAPStoreItemVO>(*Item("zph_ink_tier_3"));
    item->IsPriceSale = true;
    item->SalePrice = 2.99f;
    auto& cell = Make<IAPStoreItemCell>(ModalInGameStoreController::IAP_CELL_TEMPLATE_ID, item);
    // With no store price to compare against, the saving falls back to zero instead of a division
    // by a missing price. The sale header is still present.
    EXPECT_EQ(cell.PromotionKey(), "SAVE 0%!");
}

// A Vuzez Edir sale of the Handful of Ink while the timer "soup_sale" runs (until `endTime`).
void AddTimedSale(ZEPHApplication& app, IAPStoreItemVO& item, int32_t endTime) {
    auto timer = std::make_shared<TimerData>();
    timer->ID = "soup_sale";
    timer->EndTime = endTime;
    // The table is optional and is created on first use, so timers that are already there are
    // kept.
    if (!app.AppData()->Timers) app.AppData()->Timers.emplace();
    app.AppData()->Timers->set(timer->ID, timer);
    auto sale = std::make_shared<StoreItemSaleData>();
    // The shared ID is what ties the sale to its timer.
    sale->ID = timer->ID;
    sale->Quantity = 1500;
    item.StoreItemSaleData.push_back(sale);
    // The usual reward of 1000 against the sale quantity of 1500 gives the 50 percent that the
    // cell advertises.
    item.SetVuzezEdirReward(1000);
}

TEST_F(StoreCellTest, ATimedSaleIsTheCellsAndAppliesOnlyWhileItsTimerRuns) {
    const platform::base::DateTime now(2026, 3, 14, 12, 0, 0, 0, platform::base::DateTimeKind::Utc);
    platform::ClockControl(platform::clock()).setUtc(now);
    // Setting and freezing the clock keeps the sale running for exactly as long as the test wants;
    // the timer ends 60 seconds from this moment.
    platform::ClockControl(platform::clock()).freezeUtc(true);
    auto item = Item("zph_ink_tier_1");
    // The catalogue's own record is changed here, not a copy, because the cell is made by ID and
    // the purchase has to find the same sale.
    AddTimedSale(app(), *item, int32_t(now.toUnixSeconds()) + 60);
    StartStore();
    auto& cell = MakeIAP(item->ID);
    EXPECT_EQ(cell.PromotionKey(), "50% MORE SOUP!");
    EXPECT_EQ(ui().text(Path(cell, "RewardArea/RewardLbl")), "1,500");
    // The sale amount takes the main reward label, and the usual amount moves to the promotion
    // label as the old value.
    EXPECT_EQ(ui().text(Path(cell, "PromotionRewardContainer/PromotionRewardLbl")), "1,000");
    EXPECT_FALSE(item->IsVuzezEdirSale);
    EXPECT_FALSE(item->IsPromotion);

    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "OK");
    EXPECT_EQ(record->VuzezEdir(), 1500);
    // The transaction stores the amount really granted, including the sale.
    EXPECT_EQ(record->IAPTransactions().back()->VuzezEdirAwarded, 1500);

    // The sale ends while the cell still shows it: the purchase grants the usual amount.
    platform::ClockControl(platform::clock()).setUtc(now.addSeconds(61));
    // Now 61 seconds on, one past the end. The cell hasn't been rebuilt, so the amount must be
    // worked out at the purchase: 1500 + 1000 = 2500.
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "OK");
    EXPECT_EQ(record->VuzezEdir(), 2500);
}

TEST_F(StoreCellTest, ABundleCellShowsItsContentsInTheWideRewardArea) {
    auto& cell = MakeIAP("zph_bundle_veska_starter_discount");
    EXPECT_EQ(ui().text(Path(cell, "RewardArea/RewardLbl")),
              BundleUtil::GetContentsSummary(*Item(cell.DataVO()->ID), true));
    auto* area = ui::rectOf(*find(Path(cell, "RewardArea")));
    // The template put this area at (0, -120) with a size of 400 by 80, so these values show that
    // the cell laid it out anew for a bundle.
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
    // Only the height grows, from 130 to 215; the width stays at 560.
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
    // The cell is made under this view, because culling works on the items that the view finds
    // below itself.
    Object* scroll = UILayout::Stretched("Scroll", *root);
    auto* view = scroll->add<StoreScrollRect>();
    record->UnlockIAPOffer("zph_bundle_grumo_starter");
    auto& cell = Make<IAPStoreItemCell>(ModalInGameStoreController::IAP_CELL_TEMPLATE_ID,
                                        Item("zph_bundle_grumo_starter"), scroll);
    step(3);
    EXPECT_EQ(view->ScrollItemCount(), 1u);
    EXPECT_TRUE(cell.AreSparklesRunning());
    auto* rect = ui::rectOf(cell.sceneObject());
    // Far outside any view, so the cell is culled whatever the screen size.
    rect->setAnchoredPosition(Vec2(0.0f, 100000.0f));
    step(5);
    // The visible part is switched off and the sparkles stop with it; moving back must restore
    // both.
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
    // The cell is as far away as before, but with the view disabled it must stay shown.
    EXPECT_TRUE(cell.ScalingRoot->object().activeSelf());
}

TEST_F(StoreCellTest, ABoughtInkPackGrantsPlaysTheCueAndReArms) {
    StartStore();
    auto& cell = MakeIAP("zph_ink_tier_2");
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    auto dialog = WaitDialog();
    ASSERT_NE(dialog, nullptr);
    // The Ink is granted before the dialog is answered, while the cue waits for OK.
    EXPECT_EQ(record->Ink(), 125);
    EXPECT_EQ(PurchaseCues(), 0u);
    Answer(dialog, "OK");
    EXPECT_EQ(PurchaseCues(), 1u);
    EXPECT_TRUE(ButtonInteractable(cell));
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "OK");
    // The second purchase of the same pack grants another 125, so this item can be bought
    // repeatedly.
    EXPECT_EQ(record->Ink(), 250);
}

TEST_F(StoreCellTest, AFailedPurchasePlaysNoCueAndReArms) {
    StartStore();
    // Applies to the next purchase only, so it has to come before the click.
    platform::services::StoreControl().nextPurchaseCancelled();
    auto& cell = MakeIAP("zph_ink_tier_2");
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "OK");
    EXPECT_EQ(PurchaseCues(), 0u);
    EXPECT_TRUE(ButtonInteractable(cell));
    // Searching from position 0 and finding the text there is a prefix test: the label is a price
    // again, whatever the amount.
    EXPECT_EQ(ButtonText(cell).rfind("USD ", 0), 0u);
}

TEST_F(StoreCellTest, BuyingASpecialOfferTellsTheCellsListener) {
    StartStore();
    record->UnlockIAPOffer("zph_bundle_grumo_starter");
    auto& cell = MakeIAP("zph_bundle_grumo_starter");
    std::vector<IAPStoreItemCell*> made;
    // The listener receives the cell itself, so comparing pointers shows both that it fired once
    // and for which cell.
    cell.OnSpecialOfferPurchaseMade.add([&](IAPStoreItemCell* c) { made.push_back(c); });
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "OK");
    EXPECT_EQ(made, std::vector<IAPStoreItemCell*>{&cell});
    // Another dialog follows the purchase; it is answered so that it doesn't stay open at the end
    // of the test.
    Answer(WaitDialog(), "NOT NOW");
}

TEST_F(StoreCellTest, APendingPurchaseReadsPendingUntilTheStoreDisconnects) {
    StartStore();
    platform::services::StoreControl().nextPurchasePendsForever();
    auto& cell = MakeIAP("zph_ink_tier_4");
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    // No dialog comes for a purchase that stays open, so the test runs a few steps instead of
    // waiting for one.
    step(5);
    EXPECT_EQ(ButtonText(cell), "Pending...");
    EXPECT_FALSE(ButtonInteractable(cell));
    // A fresh cell for the same product also reads as pending, so the state belongs to the
    // purchase manager and not to the cell that was clicked.
    auto& another = MakeIAP("zph_ink_tier_4");
    EXPECT_EQ(ButtonText(another), "Pending...");

    // The store drops the connection: the next purchase fails and the pending ids go.
    platform::services::StoreControl().nextPurchaseDisconnects();
    // A different product is bought, and its failure must clear the pending mark of the first one
    // too.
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
    // The connection is cut after the cell is made, so its button is still active and the click
    // reaches the gate.
    app().IsConnectedToNetwork = false;
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    auto gate = WaitDialog(ZEPHApplication::NO_CONNECTION_DIALOG_GROUP);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->DataVO()->MessageTitle, gate->DataVO()->GetCopy("CP_MODAL_OFFLINE_PURCHASE_TITLE"));
    Answer(gate, "CONTINUE");
    EXPECT_EQ(record->Ink(), 0);
    // Continuing while still offline must not start the purchase: no Ink, no transaction, and the
    // button is ready for another try.
    EXPECT_TRUE(record->IAPTransactions().empty());
    EXPECT_TRUE(ButtonInteractable(cell));
}

TEST_F(StoreCellTest, TheRewardedAdCellCountsDownItsCoolDown) {
    const platform::base::DateTime now(2026, 3, 14, 12, 0, 0, 0, platform::base::DateTimeKind::Utc);
    platform::ClockControl(platform::clock()).setUtc(now);
    platform::ClockControl(platform::clock()).freezeUtc(true);
    auto ad = std::make_shared<AdStoreItemVO>(*Catalogue().GetAdStoreItemByID("store_watch_ink"));
    ad->ThresholdUntilNextWatch = 7200;
    // Ten seconds of the 7200 have passed, which leaves 7190 seconds, shown as 01h:59m:50s.
    record->SetLastWatchedAdTime(ad->ID, now.addSeconds(-10));
    auto& cell = Make<AdStoreItemCell>(ModalInGameStoreController::AD_CELL_TEMPLATE_ID, ad);
    EXPECT_EQ(ButtonText(cell), "01h:59m:50s");
    EXPECT_FALSE(ButtonInteractable(cell));
    // The watch was 10 seconds before the start, so this moment is 7141 seconds after it. That
    // leaves 59 seconds, and the hour and minute parts drop out of the text.
    platform::ClockControl(platform::clock()).setUtc(now.addSeconds(7200 - 10 - 59));
    step();
    EXPECT_EQ(ButtonText(cell), "59s");
    platform::ClockControl(platform::clock()).setUtc(now.addSeconds(7200));
    step();
    // The cool-down is over, but that alone doesn't enable the button. No ad has been made ready
    // in this test, so it reads "Loading" and stays inactive.
    EXPECT_EQ(ButtonText(cell), "Loading");
    EXPECT_FALSE(ButtonInteractable(cell));
}

}  // namespace
}  // namespace kvo::zeph::test
