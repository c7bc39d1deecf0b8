/*
 * Drives the store modal through its scene: tests open it at a section, click its buttons, answer
 * dialogs and read the label texts and the player's record. Open brings the modal to rest before
 * it is touched, and the clock stands still unless a test moves it, so countdown texts are exact.
 * Purchases and ads are steered through platform control objects, which are set up before the
 * click they affect. Without StartStore an item shows no price. Item pointers handed out by the
 * helpers belong to the modal and can go stale when it rebuilds a section.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/content/content_manager.hpp"
#include "platform/core/clock.hpp"
#include "platform/services/ads_control.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/data/user_free_gift_reward_vo.hpp"
#include "player/notifications/android_notification_manager.hpp"
#include "run/definitions/ad_context_vo.hpp"
#include "run/definitions/ads_definition.hpp"
#include "tests/game/ui/store/store_test_fixture.hpp"
#include "ui/store/ad_ink_store_item.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/bundle_util.hpp"
#include "ui/store/free_gift_store_item.hpp"
#include "ui/store/ink_store_item.hpp"
#include "ui/store/modal_store_content.hpp"
#include "ui/store/modal_store_controller.hpp"
#include "ui/store/store_item_header.hpp"
#include "ui/store/store_item_sale_data.hpp"
#include "ui/store/timer_data.hpp"
#include "util/date_time_util.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;

class StoreModalTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        if (HasFatalFailure()) return;
        platform::ClockControl(platform::clock()).setUtc(NOW);
        platform::ClockControl(platform::clock()).freezeUtc(true);
    }

    void TearDown() override {
        // The application must drop its pointer before the manager is disposed, and both steps
        // come before the base fixture tears down.
        if (ads) {
            app().AdsManager = nullptr;
            ads->Dispose();
        }
        StoreTest::TearDown();
    }

    // Shows the modal through the content manager and waits up to 240 steps for it to finish
    // playing in. A timeout is a non-fatal failure, so the store is returned either way.
    std::shared_ptr<ModalStoreController> Open(StoreSection section = StoreSection::VUZEZ_EDIR) {
        auto store = std::make_shared<ModalStoreController>(section);
        store->OnModalDismissed.add([this] { ++dismissals; });
        app().m_ContentManager->Show(store);
        EXPECT_TRUE(stepUntil([&] { return store->State() == velmo::ContentState::PlayedIn; }, 240,
                              "store played in"));
        step(40);  // the scroll to the section
        return store;
    }

    // Walks the modal's entries and keeps those whose dynamic type is Item, in the modal's order.
    // The pointers are borrowed, so keep the store alive while using them. Inside, Item names the
    // template parameter, not the fixture's record lookup.
    template <typename Item>
    std::vector<Item*> Items(const ModalStoreController& store) {
        std::vector<Item*> items;
        for (velmo::VBehaviour* entry : store.AllStoreItems())
            if (auto* item = dynamic_cast<Item*>(entry)) items.push_back(item);
        return items;
    }
    // Returns null when no entry matches. Record() is tested first because it can be null.
    InkStoreItem* InkItem(const ModalStoreController& store, const std::string& id) {
        for (InkStoreItem* item : Items<InkStoreItem>(store))
            if (item->Record() && item->Record()->ID == id) return item;
        return nullptr;
    }

    static std::string ButtonPath(const AbstractStoreItem& item) {
        return item.sceneObject().path() + "/Visuals/EngageButton";
    }
    std::string ButtonText(const AbstractStoreItem& item) { return ui().text(ButtonPath(item)); }
    bool Armed(const AbstractStoreItem& item) { return item.m_EngageButton->interactable(); }
    // The fatal assertion ends this helper, not the calling test, which goes on after a failed
    // click.
    void Click(const AbstractStoreItem& item) {
        const auto clicked = ui().click(ButtonPath(item));
        ASSERT_TRUE(clicked) << ButtonPath(item) << ": " << clicked.toString();
    }
    // An attempt to play the purchase cue leaves this log line in tests because the cue is not
    // found, so counting the lines counts the plays.
    size_t PurchaseCues() { return logs().count("No audio cue under Upgrade.asset"); }

    // A rewarded ad for the store's Ink, loaded when `loaded`.
    void StartAds(bool loaded) {
        auto context = std::make_shared<AdContextVO>();
        context->Enabled = true;
        auto definition = std::make_shared<AdsDefinition>();
        definition->RewardedAds.set(Catalogue().GetAdStoreItemByID("store_watch_ink")->Context, context);
        app().AppData()->Ads = definition;
        app().IsConnectedToNetwork = true;
        // Ten empty answers are queued ahead of Init so that early loading attempts find no ad.
        for (int i = 0; !loaded && i < 10; ++i) platform::services::AdsControl().queueFill(false);
        ads = std::make_shared<AdsManager>("1a2b3c4d5", "abcdefgh12345678");
        app().AdsManager = ads;
        ads->Init();
        if (loaded) {
            ASSERT_TRUE(stepUntil([this] { return ads->IsRewardedAdReadyToPlay(); }, 60, "ad loaded"));
        }
    }

    static inline const DateTime NOW{2026, 3, 14, 12, 0, 0, 0, DateTimeKind::Utc};
    std::shared_ptr<AdsManager> ads;
    int dismissals = 0;
};

TEST_F(StoreModalTest, TheInkSectionListsTheAdAndEveryInkPackWithItsBreakdownAndPrice) {
    auto entries = StoreCatalogue();
    entries[0].metadata.localizedPriceString = "$0.99";
    StartStore(entries);
    auto store = Open(StoreSection::INK);
    ASSERT_EQ(Items<AdInkStoreItem>(*store).size(), 1u);
    std::vector<std::string> packs;
    // Bundles can use the same item class, so they are filtered out to leave the plain Ink packs.
    for (InkStoreItem* item : Items<InkStoreItem>(*store))
        if (!item->Record()->IsBundle()) packs.push_back(item->Record()->ID);
    std::vector<std::string> expected;
    for (const auto& item : Catalogue().IAPStoreItems)
        if (item->IAPProductType == IAPProductType::INK) expected.push_back(item->ID);
    EXPECT_EQ(packs, expected);

    InkStoreItem* first = InkItem(*store, expected[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ButtonText(*first), "USD $0.99");
    for (const std::string& id : expected) {
        const auto& record = *Item(id);
        const std::string text = InkItem(*store, id)->InkAmountText->text();
        // InkReward already includes the bonus: a reward of 125 with a bonus of 25 reads as 100
        // INK plus 25 BONUS INK.
        const int64_t base = record.InkReward() - record.BonusInkReward();
        const std::string amount = QuantityUtil::FormatQuantityLongForm(base);
        if (record.BonusInkReward() > 0)
            EXPECT_EQ(text, amount + " INK\n<size=70%><color=#FFD200>+ " +
                                QuantityUtil::FormatQuantityLongForm(record.BonusInkReward()) +
                                " BONUS INK</color></size>")
                << id;
        else
            EXPECT_EQ(text, amount + " INK") << id;
    }
    // Opened at the Ink section: the Ink header sits at the top of the view.
    EXPECT_LT(store->Content()->m_ScrollRect->verticalNormalizedPosition(), 1.0f);
}

TEST_F(StoreModalTest, WithoutStoreProductsThePriceReadsNotAvailable) {
    auto store = Open(StoreSection::INK);
    InkStoreItem* item = InkItem(*store, "zph_ink_tier_2");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(ButtonText(*item), " N/A");
}

TEST_F(StoreModalTest, BuyingAnInkPackGrantsPlaysTheCueOnceAndReArms) {
    StartStore();
    auto store = Open(StoreSection::INK);
    InkStoreItem* item = InkItem(*store, "zph_ink_tier_2");
    ASSERT_NE(item, nullptr);
    Click(*item);
    // The item detaches its listeners while the purchase is under way, so a second click cannot
    // start another; they are back once the dialog is answered.
    EXPECT_FALSE(item->AreListenersAdded());
    Answer(WaitDialog(), "OK");
    EXPECT_EQ(record->Ink(), Item("zph_ink_tier_2")->InkReward());
    EXPECT_EQ(PurchaseCues(), 1u);
    EXPECT_TRUE(item->AreListenersAdded());
}

TEST_F(StoreModalTest, AFailedPurchasePlaysNoCueAndReArmsTheItem) {
    StartStore();
    platform::services::StoreControl().nextPurchaseFails(
        platform::services::PurchaseFailureReason::PaymentDeclined);
    auto store = Open(StoreSection::INK);
    InkStoreItem* item = InkItem(*store, "zph_ink_tier_2");
    ASSERT_NE(item, nullptr);
    Click(*item);
    auto dialog = WaitDialog();
    // The button is found by position, so the test does not depend on its wording; the null check
    // avoids a crash if no dialog came.
    if (dialog) Answer(dialog, dialog->Buttons()[0]->DataVO()->Text);
    ASSERT_TRUE(stepUntil([&] { return item->AreListenersAdded(); }, 120, "item re-armed"));
    EXPECT_EQ(record->Ink(), 0);
    EXPECT_EQ(PurchaseCues(), 0u);
    EXPECT_TRUE(Armed(*item));
}

TEST_F(StoreModalTest, OfflineThePurchaseAsksForTheNetworkAndContinuingLeavesTheItemReady) {
    StartStore();
    auto store = Open(StoreSection::INK);
    app().IsConnectedToNetwork = false;
    InkStoreItem* item = InkItem(*store, "zph_ink_tier_2");
    ASSERT_NE(item, nullptr);
    Click(*item);
    auto offline = WaitDialog(ZEPHApplication::NO_CONNECTION_DIALOG_GROUP);
    ASSERT_NE(offline, nullptr);
    Answer(offline, offline->Buttons().back()->DataVO()->Text);
    EXPECT_TRUE(item->AreListenersAdded());
    EXPECT_EQ(record->Ink(), 0);
}

TEST_F(StoreModalTest, ATimedInkSaleShowsOnTheItemAndLeavesTheCatalogueRecordUnmarked) {
    auto timer = std::make_shared<TimerData>();
    timer->ID = "ink_sale";
    // EndTime is in whole Unix seconds, so the sale ends ten minutes after the frozen time and is
    // running for the whole test.
    timer->EndTime = int32_t(NOW.toUnixSeconds()) + 600;
    // Timers is an optional and has to hold a value before set can be called on it.
    app().AppData()->Timers.emplace();
    app().AppData()->Timers->set(timer->ID, timer);
    auto sale = std::make_shared<StoreItemSaleData>();
    sale->ID = timer->ID;
    sale->Quantity = 400;
    auto pack = Item("zph_ink_tier_2");
    pack->StoreItemSaleData.push_back(sale);
    auto store = Open(StoreSection::INK);
    InkStoreItem* item = InkItem(*store, pack->ID);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsOnSale);
    EXPECT_EQ(item->SaleQuantity, 400);
    EXPECT_EQ(item->SaleInkAmountText->text(), "400");
    EXPECT_FALSE(item->InkAmountText->object().activeSelf());
    // The sale is held on the displayed item. The catalogue record is shared, so marking it would
    // outlast the modal.
    EXPECT_FALSE(pack->IsInkSale);
    EXPECT_EQ(pack->SaleInkAmount(), 0);
}

TEST_F(StoreModalTest, TheFreeGiftGrantsThenCountsDownUntilEightHoursHavePassed) {
    const int64_t amount = Catalogue().FreeVuzezEdirAmount;
    auto store = Open();
    auto gifts = Items<FreeGiftStoreItem>(*store);
    ASSERT_EQ(gifts.size(), 1u);
    FreeGiftStoreItem& gift = *gifts[0];
    EXPECT_EQ(ui().text(gift.sceneObject().path() + "/Visuals/TitleText"),
              "Free " + std::to_string(amount) + " Vuzez Edir");
    EXPECT_EQ(ButtonText(gift), "Claim");
    EXPECT_TRUE(gift.m_PipGO->activeSelf());

    Click(gift);
    auto dialog = WaitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->VuzezEdirAmount, amount);
    // The grant has already happened by the time the dialog is up; answering it is not what pays
    // out.
    EXPECT_EQ(record->VuzezEdir(), amount);
    EXPECT_EQ(PurchaseCues(), 1u);
    Answer(dialog, "OK");
    // One second into eight hours leaves 7:59:59, shown as 7h:59m because seconds are cut off.
    platform::ClockControl(platform::clock()).setUtc(NOW.addSeconds(1));
    step(70);
    EXPECT_EQ(ButtonText(gift), "7h:59m");
    EXPECT_FALSE(Armed(gift));
    EXPECT_FALSE(gift.m_PipGO->activeSelf());

    // Eight hours and one second, since the gift needs more than eight hours to pass.
    platform::ClockControl(platform::clock()).setUtc(NOW.addHours(8).addSeconds(1));
    step(70);
    EXPECT_EQ(ButtonText(gift), "Claim");
    EXPECT_TRUE(Armed(gift));
}

TEST_F(StoreModalTest, AWatchedAdGrantsTheInkStartsTheCoolDownAndSchedulesTheReminder) {
    StartAds(true);
    auto notifications = std::make_shared<AndroidNotificationManager>();
    app().NotificationManager = notifications;
    auto ad = Catalogue().GetAdStoreItemByID("store_watch_ink");
    auto store = Open(StoreSection::INK);
    auto items = Items<AdInkStoreItem>(*store);
    ASSERT_EQ(items.size(), 1u);
    AdInkStoreItem& item = *items[0];
    EXPECT_EQ(ButtonText(item), "Get " + std::to_string(ad->InkReward) + " Ink");
    Click(item);
    auto dialog = WaitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->InkAmount, ad->InkReward);
    EXPECT_EQ(record->Ink(), ad->InkReward);
    EXPECT_EQ(PurchaseCues(), 1u);
    EXPECT_NE(notifications->NotificationsToSchedule().find(NotificationManager::NotificationType::InkAd),
              nullptr);
    Answer(dialog, "OK");
    // The ad's wait is 12 h, so one second in the button reads 11h:59m.
    platform::ClockControl(platform::clock()).setUtc(NOW.addSeconds(1));
    step(70);
    EXPECT_EQ(ButtonText(item), "11h:59m");
    EXPECT_FALSE(Armed(item));
    // The closed notice that follows the reward grants nothing more.
    step(120);
    EXPECT_EQ(record->Ink(), ad->InkReward);
    app().NotificationManager = nullptr;
    notifications->Dispose();
}

TEST_F(StoreModalTest, WithoutAnAdWithinEightSecondsTheInkIsGrantedAllTheSame) {
    StartAds(false);
    auto ad = Catalogue().GetAdStoreItemByID("store_watch_ink");
    auto store = Open(StoreSection::INK);
    AdInkStoreItem& item = *Items<AdInkStoreItem>(*store).at(0);
    Click(item);
    step();
    EXPECT_TRUE(item.IsWaitingForAdFill());
    EXPECT_EQ(ButtonText(item), "Just a sec...");
    // 7.5 s is still short of the eight-second limit; the next second passes it at about 8.5 s and
    // the reward is given without an ad.
    stepSeconds(7.5);
    EXPECT_EQ(record->Ink(), 0);
    stepSeconds(1.0);
    EXPECT_FALSE(item.IsWaitingForAdFill());
    EXPECT_EQ(record->Ink(), ad->InkReward);
    // The watch time is stored even though no ad ran, so the cool-down begins as well.
    EXPECT_FALSE(DateTimeUtil::IsDateTimeDefaultValue(record->GetLastWatchedAdTime(ad->ID)));
}

TEST_F(StoreModalTest, UnlockedOffersComeFirstNewestFirstThenTheCatalogueBundles) {
    std::vector<std::string> offers;
    for (const auto& item : Catalogue().GetBundleStoreItems()) {
        if (!item->IsSpecialOffer || !item->SaleOfID.empty()) continue;
        // Availability is asked after unlocking because it can depend on the unlock; an offer that
        // still fails is locked again so that it does not stay among the player's offers.
        record->UnlockIAPOffer(item->ID);
        if (BundleUtil::IsAvailableInStore(*item))
            offers.push_back(item->ID);
        else
            record->LockIAPOffer(item->ID);
        if (offers.size() == 2) break;
    }
    ASSERT_EQ(offers.size(), 2u);
    std::vector<std::string> ids;
    for (const auto& bundle : ModalStoreController::GetStoreBundles()) ids.push_back(bundle->ID);
    ASSERT_GE(ids.size(), 2u);
    // offers[1] was unlocked last, so it comes first.
    EXPECT_EQ(ids[0], offers[1]);
    EXPECT_EQ(ids[1], offers[0]);
    std::vector<std::string> rest;
    for (const auto& item : Catalogue().GetBundleStoreItems())
        if (item->ID != offers[0] && item->ID != offers[1] && BundleUtil::IsAvailableInStore(*item))
            rest.push_back(item->ID);
    EXPECT_EQ(std::vector<std::string>(ids.begin() + 2, ids.end()), rest);
}

TEST_F(StoreModalTest, ABoughtOneTimeBundleIsRebuiltTheNextFrameAsOwnedOrGone) {
    StartStore();
    auto store = Open(StoreSection::BUNDLES);
    ASSERT_NE(store->BundleSectionHeader(), nullptr);
    InkStoreItem* bundle = nullptr;
    for (const auto& entry : store->BundleItems())
        if (auto* item = dynamic_cast<InkStoreItem*>(entry.get()); item && item->Record()->IsOneTimePurchase)
            bundle = item;
    ASSERT_NE(bundle, nullptr);
    // Copied before the purchase, because the rebuild replaces the item it is read from.
    const std::string id = bundle->Record()->ID;
    Click(*bundle);
    Answer(WaitDialog(), "OK");
    // The rebuild waits for the next frame, so the section has to be stepped past it before it is
    // read.
    step(2);
    EXPECT_TRUE(record->HasPurchasedOneTimeIAP(id));
    for (const auto& entry : store->BundleItems()) {
        auto* item = dynamic_cast<InkStoreItem*>(entry.get());
        ASSERT_NE(item, nullptr);
        // The address alone is compared; the old item may be gone, so it must not be dereferenced.
        EXPECT_NE(item, bundle);
        // The bundle may have left the section, so its label is checked just when it is still
        // listed.
        if (item->Record()->ID == id) {
            EXPECT_EQ(ButtonText(*item), "OWNED");
        }
    }
}

TEST_F(StoreModalTest, ClosingRaisesTheDismissalOnceAndClearsTheStore) {
    auto store = Open();
    // The path is taken while the modal is open, since it is used again during closing.
    const std::string close = store->Content()->sceneObject().path() + "/Content/ButtonClose";
    ASSERT_TRUE(ui().click(close));
    step();
    EXPECT_EQ(dismissals, 1);
    // This second click comes while the modal is closing. Its result is ignored because the button
    // may no longer respond.
    ui().click(close);
    step();
    ASSERT_TRUE(stepUntil([&] { return store->IsDisposed(); }, 120, "store cleared"));
    EXPECT_EQ(dismissals, 1);
}

TEST_F(StoreModalTest, BackToTopScrollsTheWholePageBack) {
    auto store = Open(StoreSection::INK);
    // Without this, a modal that had not scrolled down would pass the final check.
    ASSERT_LT(store->Content()->m_ScrollRect->verticalNormalizedPosition(), 1.0f);
    SFXButton* button = store->Content()->BackToTopButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ButtonText(), "BACK TO TOP");
    ASSERT_TRUE(ui().click(button->object().path()));
    stepSeconds(1.2);
    EXPECT_NEAR(store->Content()->m_ScrollRect->verticalNormalizedPosition(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace kvo::zeph::test
