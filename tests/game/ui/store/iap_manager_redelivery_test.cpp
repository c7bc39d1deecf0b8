// The store manager after the purchase: orders delivered again, before the player record or
// after a failed save, restores from another device, a disconnection and failed fetches.
#include "ui/store/iap_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/loader/loader_generic_controller.hpp"
#include "platform/io/file_fault_control.hpp"
#include "platform/services/services_system.hpp"
#include "platform/services/store_control.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "tests/game/ui/store/store_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using platform::services::StoreControl;

// Adds a simulated crash between saving a grant and confirming its order, and a way to read the
// player record back from disk. Tests built on it decide for themselves when the new process gets
// a record, and so whether the order arrives before or after it.
class RedeliveryTest : public StoreTest {
protected:
    // Buys the product, then restarts the process with the store's ledger as it stood while the
    // order was pending: the game died between its save and the confirmation. No record is
    // installed after the restart.
    void BuyAndDieBeforeTheConfirmation(const std::string& productID) {
        const std::string ledgerPath = dataRoot() + "/store/orders.json";
        std::vector<uint8_t> pendingLedger;
        platform::services::store().pendingOrder.add([&](const platform::services::Order&) {
            // Copies the ledger file while the order is still pending, since the purchase below
            // runs through to its confirmation.
            pendingLedger = platform::io::files().readAllBytes(ledgerPath).value();
        });
        IAPManager& manager = StartStore();
        manager.Purchase(ProductOf(productID));
        Answer(WaitDialog(), "OK");
        // An empty copy would mean the pending event was not seen, and writing it back would wipe
        // the ledger instead of rewinding it.
        ASSERT_FALSE(pendingLedger.empty());
        // Rewinds the store's side only. The player's save keeps the grant, so the two disagree as
        // they would after a crash. This has to happen before the restart for the new process to
        // find the order pending.
        ASSERT_TRUE(platform::io::files().writeAllBytes(ledgerPath, pendingLedger).ok());
        restartProcess();
        ASSERT_TRUE(
            stepUntil([] { return ZEPHApplication::Instance() != nullptr; }, 600, "application Init"));
    }
    // Reads the file rather than the record in memory, so it shows what survives a restart.
    // Returns null when the file cannot be read.
    std::shared_ptr<UserData> SavedRecord() {
        auto bytes = platform::io::files().readAllBytes(FilePathConstants::FILE_PATH_LOCAL_USER_DATA());
        return bytes.ok() ? UserData::DecryptFromLocalPayload(bytes.value(), false) : nullptr;
    }
};

TEST_F(RedeliveryTest, AnAwardedOrderIsConfirmedWithoutASecondGrant) {
    BuyAndDieBeforeTheConfirmation("zph_ink_tier_3");
    auto saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->Ink(), 200);
    // The saved record goes in before the store starts, so the redelivered order meets a record
    // that already lists it as awarded.
    app().SetUserData(saved);
    StartStore();
    ASSERT_TRUE(stepUntil([] { return StoreControl().ledger().empty(); }, 60, "order confirmed"));
    // A second grant would make this 400.
    EXPECT_EQ(saved->Ink(), 200);
    EXPECT_EQ(app().OpenDialog(), nullptr);
    EXPECT_TRUE(logs().contains("[IAP] - Order already awarded - ORDER-000001"));
}

TEST_F(RedeliveryTest, AnOrderArrivingBeforeThePlayerRecordWaitsForIt) {
    BuyAndDieBeforeTheConfirmation("zph_ink_tier_1");
    StartStore();
    const std::string waiting = "[IAP] - OnPurchasePending - zph_ink_tier_1 - Waiting for User Signin";
    step(10);
    EXPECT_EQ(logs().count(waiting), 1u);
    // The order is still waiting after 150 more steps, but the message must not be logged again on
    // each retry.
    step(150);
    EXPECT_EQ(logs().count(waiting), 1u);
    EXPECT_EQ(StoreControl().ledger().size(), 1u);
    // This record has no trace of the earlier award, so the order is granted here, unlike in the
    // test above. The grant arrives without a dialog.
    auto fresh = InstallRecord();
    ASSERT_TRUE(stepUntil([&] { return fresh->Ink() == 50; }, 90, "granted once the record is there"));
    EXPECT_TRUE(StoreControl().ledger().empty());
    EXPECT_EQ(app().OpenDialog(), nullptr);
}

// The store forgets a confirmed order: while the grant is not on disk the order stays pending, so
// a stop before the save cannot lose it.
TEST_F(StoreTest, AGrantThatCannotBeSavedLeavesTheOrderPending) {
    IAPManager& manager = StartStore();
    // The fault is set after the store has started and before the purchase, so it hits the save
    // that follows the grant.
    platform::io::FileFaultControl::failWrites(FilePathConstants::FILE_PATH_LOCAL_USER_DATA());
    manager.Purchase(ProductOf("zph_ink_tier_1"));
    ASSERT_TRUE(stepUntil([&] { return record->Ink() == 50; }, 60, "granted"));
    // The grant is already in memory, so these steps give the manager time to confirm the order if
    // it were going to.
    step(30);
    ASSERT_EQ(StoreControl().ledger().size(), 1u);
    EXPECT_EQ(StoreControl().ledger()[0].state, platform::services::OrderState::Pending);
    // The fault is set through static calls and not on the fixture, so it is lifted here before
    // other code needs to save.
    platform::io::FileFaultControl::clear();
}

TEST_F(StoreTest, OneTimePurchasesFromAnotherDeviceAreRestoredWithoutCurrencies) {
    IAPManager& first = StartStore();
    record->UnlockIAPOffer("zph_bundle_grumo_starter");
    first.Purchase(ProductOf("zph_bundle_grumo_starter"));
    Answer(WaitDialog(), "OK");
    // The second dialog is the follow-up offer that buying this bundle brings up.
    Answer(WaitDialog(), "NOT NOW");

    // A new record on the same store account.
    auto fresh = InstallRecord();
    StartStore();
    ASSERT_TRUE(stepUntil([&] { return fresh->HasPurchasedOneTimeIAP("zph_bundle_grumo_starter"); }, 120,
                          "restored"));
    EXPECT_TRUE(fresh->IsCharacterUnlocked(CharacterType::GRUMO));
    // Bought directly, this bundle also pays 125 ink. The restore brings back the character and
    // the accessory token but leaves the ink out.
    EXPECT_EQ(fresh->Ink(), 0);
    EXPECT_EQ(fresh->AccessoryTokens(), 1);
    EXPECT_EQ(app().OpenDialog(), nullptr);
}

TEST_F(StoreTest, ADisconnectionClearsThePendingPurchases) {
    IAPManager& manager = StartStore();
    StoreControl().nextPurchaseDisconnects();
    const auto product = ProductOf("zph_ink_tier_1");
    manager.Purchase(product);
    auto dialog = WaitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->MessageBody, "We've lost connection with the store. Please try again later.");
    // The disconnection must also release the product and hide the loader, or the player could not
    // try again.
    EXPECT_TRUE(manager.PendingPurchases().empty());
    EXPECT_FALSE(app().GenericLoader()->IsActive());
}

TEST_F(StoreTest, AFailedPurchaseFetchIsShownAndReported) {
    // Queued before StartStore, because the purchases are fetched as the store starts.
    StoreControl().next("fetchPurchases").fail(platform::ErrorKind::Other, 0, "no history");
    IAPManager& manager = StartStore();
    std::vector<bool> completions;
    manager.OnPurchaseComplete.add([&](bool ok) { completions.push_back(ok); });
    auto dialog = WaitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->MessageTitle, "Failed to Load Purchases");
    EXPECT_TRUE(logs().contains("[IAP] - Purchase Fetch Failed - Unknown - no history"));
    Answer(dialog, "OK");
    // The failed fetch is reported once through the same event as a failed purchase.
    EXPECT_EQ(completions, std::vector<bool>{false});
}

TEST_F(StoreTest, RestoreReportsItsResult) {
    std::vector<bool> results;
    // This manager is not connected to the store, so its callback gets false inside the call, with
    // no stepping.
    IAPManager offline;
    offline.RestorePurchases([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{false});
    offline.Dispose();
    IAPManager& manager = StartStore();
    manager.RestorePurchases([&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(stepUntil([&] { return results.size() == 2; }, 60, "restore"));
    EXPECT_TRUE(results[1]);
    // Set only now, so that it hits the third restore and leaves the successful one alone. The
    // results pile up in one list, which is why the waits compare its size.
    StoreControl().next("restore").fail(platform::ErrorKind::Other, 0, "restore refused");
    manager.RestorePurchases([&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(stepUntil([&] { return results.size() == 3; }, 60, "failed restore"));
    EXPECT_FALSE(results[2]);
    EXPECT_TRUE(logs().contains("[IAP] - Restore Transactions Failed - restore refused"));
}

}  // namespace
}  // namespace kvo::zeph::test
