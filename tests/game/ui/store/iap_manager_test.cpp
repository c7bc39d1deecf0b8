/*
 * Follows a purchase through the store manager, from the tap to the player record, the save file,
 * the dialogs and the completion event. The parameterized test scripts the store's answer first,
 * then buys, checks the state before any frame has run, waits for the dialog and answers it.
 * Completion is reported only after that answer, so the order of these steps is part of what is
 * tested. Separate tests cover bundle contents, a rejected receipt and a manager that is not
 * connected to the store.
 */
#include "ui/store/iap_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/loader/loader_generic_controller.hpp"
#include "platform/services/store_control.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "tests/game/ui/store/store_test_fixture.hpp"
#include "ui/store/bundle_util.hpp"

namespace kvo::zeph::test {
namespace {

using platform::services::StoreControl;

// The answer the store is told to give to the next purchase.
enum class Outcome { Success, Cancel, Failure, Disconnect };

// One row of the table: the product, the state before the purchase and the store's answer,
// followed by the expected results.
struct PurchaseCase {
    std::string name;
    std::string productID;
    Outcome outcome;
    std::vector<std::string> unlockedOffers;  // before the purchase
    // Both gains are differences from the balance before the purchase, not totals.
    int64_t inkGained;
    int64_t vuzezEdirGained;
    std::string dialogTitle;  // the failure dialog's title; empty for a success
    // The offer shown in a second dialog after the confirmation. Empty means no second dialog may
    // open.
    std::string followUpOffer;
    std::vector<std::string> lockedAfter;  // offers no longer unlocked afterwards
    // Checked against the bought ID itself, so a discounted copy does not count as owning the
    // original offer.
    bool ownedAfter;
};

void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class PurchaseFlowTest : public StoreTest, public ::testing::WithParamInterface<PurchaseCase> {
protected:
    // Decrypts the save file, so the test can compare what is on disk with the record in memory.
    // Returns null when the file cannot be read.
    std::shared_ptr<UserData> SavedRecord() {
        auto bytes = platform::io::files().readAllBytes(FilePathConstants::FILE_PATH_LOCAL_USER_DATA());
        if (!bytes) return nullptr;
        return UserData::DecryptFromLocalPayload(bytes.value(), false);
    }
    // Collects the completion results in order, which shows both their values and how many
    // arrived.
    std::vector<bool> completions;
};

TEST_P(PurchaseFlowTest, OutcomeReachesRecordSaveDialogsAndEvents) {
    const PurchaseCase& c = GetParam();
    IAPManager& manager = StartStore();
    for (const std::string& id : c.unlockedOffers) record->UnlockIAPOffer(id);
    manager.OnPurchaseComplete.add([&](bool ok) { completions.push_back(ok); });
    int offersChanged = 0;
    // Added after the unlocks above, so only changes caused by the purchase are counted.
    manager.OnBundleOffersChanged.add([&] { ++offersChanged; });
    // The answer has to be scripted before Purchase, as it applies to the next purchase made.
    switch (c.outcome) {
        case Outcome::Success:
            StoreControl().nextPurchaseSucceeds();
            break;
        case Outcome::Cancel:
            StoreControl().nextPurchaseCancelled();
            break;
        case Outcome::Failure:
            StoreControl().nextPurchaseFails(platform::services::PurchaseFailureReason::PaymentDeclined);
            break;
        case Outcome::Disconnect:
            StoreControl().nextPurchaseDisconnects();
            break;
    }
    const int64_t ink = record->Ink();
    const int64_t vuzezEdir = record->VuzezEdir();

    manager.Purchase(ProductOf(c.productID));
    // No frame has run since Purchase, so the product must be marked pending and the loader shown
    // within the call itself. This is what lets a second tap be recognised at once.
    EXPECT_TRUE(manager.IsProductAlreadyPending(ProductOf(c.productID)));
    EXPECT_TRUE(app().GenericLoader()->IsActive());
    EXPECT_EQ(app().GenericLoader()->Title(), "PURCHASING");
    EXPECT_EQ(app().GenericLoader()->Message(), "Contacting the Store");

    auto dialog = WaitDialog();
    ASSERT_NE(dialog, nullptr);
    // The pending mark is gone by the time the dialog is up, before the player has answered it.
    EXPECT_FALSE(manager.IsProductAlreadyPending(ProductOf(c.productID)));
    EXPECT_EQ(record->Ink() - ink, c.inkGained);
    EXPECT_EQ(record->VuzezEdir() - vuzezEdir, c.vuzezEdirGained);
    EXPECT_TRUE(completions.empty()) << "nothing is reported before the dialog is answered";
    const auto& transactions = record->IAPTransactions();
    // Cancelled and failed purchases leave a transaction too, so the list is not empty for any
    // outcome. The newest entry is at the back.
    ASSERT_FALSE(transactions.empty());
    const auto& transaction = transactions.back();
    EXPECT_EQ(transaction->DefinitionID, c.productID);

    // An empty title marks a success, here and in the completion check below.
    if (c.dialogTitle.empty()) {
        EXPECT_EQ(dialog->DataVO()->Header, "PURCHASE COMPLETE");
        EXPECT_EQ(transaction->State, UserIAPTransactionState::PURCHASE_AWARDED);
        EXPECT_EQ(transaction->TransactionID, "ORDER-000001");
        // Saved before the confirmation dialog.
        auto saved = SavedRecord();
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->Ink(), record->Ink());
        EXPECT_EQ(saved->VuzezEdir(), record->VuzezEdir());
        // The store may either drop a confirmed order or keep it as confirmed, and both are
        // accepted.
        EXPECT_TRUE(StoreControl().ledger().empty() ||
                    StoreControl().ledger().front().state == platform::services::OrderState::Confirmed);
    } else {
        EXPECT_EQ(dialog->DataVO()->Header, "OOPS!");
        EXPECT_EQ(dialog->DataVO()->MessageTitle, c.dialogTitle);
        if (c.outcome != Outcome::Disconnect) {
            EXPECT_EQ(transaction->State, UserIAPTransactionState::FAIL_PURCHASE);
        }
    }
    EXPECT_EQ(record->HasPurchasedOneTimeIAP(c.productID), c.ownedAfter);
    for (const std::string& id : c.lockedAfter) EXPECT_FALSE(record->HasUnlockedIAPOffer(id)) << id;

    Answer(dialog, "OK");
    // The list holds exactly one result: true for a success, false otherwise. A second report
    // would fail the comparison.
    EXPECT_EQ(completions, std::vector<bool>{c.dialogTitle.empty()});
    // Looked up without stepping, so a case without a follow-up must have no dialog open right
    // after the answer.
    auto followUp = app().OpenDialog();
    if (c.followUpOffer.empty()) {
        EXPECT_EQ(followUp, nullptr);
        return;
    }
    followUp = WaitDialog();
    ASSERT_NE(followUp, nullptr);
    EXPECT_EQ(followUp->DataVO()->OfferCardIAPID, c.followUpOffer);
    EXPECT_TRUE(record->HasUnlockedIAPOffer(c.followUpOffer));
    // Showing the offer counts as seeing it: it is unlocked but must not be listed among the
    // unseen ones.
    const auto& unseen = record->GetUnseenIAPOffers();
    EXPECT_EQ(std::find(unseen.begin(), unseen.end(), c.followUpOffer), unseen.end());
    // In the case that gets this far, the bought offer is locked and the follow-up is unlocked, so
    // at least two changes are expected.
    EXPECT_GE(offersChanged, 2);
    Answer(followUp, "NOT NOW");
    EXPECT_EQ(app().OpenDialog(), nullptr);
}

// Cancelled and failed purchases share this message title. The "OOPS!" header is what marks the
// dialog as a failure.
const std::string PURCHASE_FAILED_TITLE = "Handful of Ink";

// The starter bundle covers the longest path: it pays 125 ink, locks its own offer and opens a
// discounted one. The sale copy is bought under its own ID but locks the original offer, and is
// not recorded as owned. GoogleTest builds test names from the case names, so these must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PurchaseFlowTest,
    ::testing::Values(
        PurchaseCase{"InkPack", "zph_ink_tier_2", Outcome::Success, {}, 125, 0, "", "", {}, false},
        PurchaseCase{"OneTimeBundle", "zph_bundle_og_skins_1", Outcome::Success, {}, 0, 0, "", "", {}, true},
        PurchaseCase{"SpecialOfferWithFollowUp",
                     "zph_bundle_grumo_starter",
                     Outcome::Success,
                     {"zph_bundle_grumo_starter"},
                     125,
                     0,
                     "",
                     "zph_bundle_veska_starter_discount",
                     {"zph_bundle_grumo_starter"},
                     true},
        PurchaseCase{"SaleCopyOfASpecialOffer",
                     "zph_bundle_dividends_discount",
                     Outcome::Success,
                     {"zph_vuzezedir_dividends"},
                     200,
                     6000,
                     "",
                     "",
                     {"zph_vuzezedir_dividends"},
                     false},
        PurchaseCase{
            "Cancelled", "zph_ink_tier_1", Outcome::Cancel, {}, 0, 0, PURCHASE_FAILED_TITLE, "", {}, false},
        PurchaseCase{
            "Failed", "zph_ink_tier_1", Outcome::Failure, {}, 0, 0, PURCHASE_FAILED_TITLE, "", {}, false},
        PurchaseCase{"Disconnected",
                     "zph_ink_tier_1",
                     Outcome::Disconnect,
                     {},
                     0,
                     0,
                     "Store Disconnected",
                     "",
                     {},
                     false}),
    [](const auto& info) { return info.param.name; });

TEST_F(StoreTest, BundleContentsAreGrantedAndTheBundleIsOwned) {
    IAPManager& manager = StartStore();
    record->UnlockIAPOffer("zph_bundle_grumo_starter");
    manager.Purchase(ProductOf("zph_bundle_grumo_starter"));
    Answer(WaitDialog(), "OK");
    EXPECT_TRUE(record->IsCharacterUnlocked(CharacterType::GRUMO));
    EXPECT_EQ(record->AccessoryTokens(), 1);
    // Ownership is asked through the store item, the way a caller holding only the item would, and
    // must agree with the record.
    EXPECT_TRUE(BundleUtil::IsOwned(*Item("zph_bundle_grumo_starter")));
}

TEST_F(StoreTest, ARejectedReceiptIsNeitherGrantedNorConfirmed) {
    IAPManager& manager = StartStore();
    // The validator is installed before the purchase so that it sees this order and turns it down.
    manager.SetReceiptValidator([](const platform::services::Order&) { return false; });
    std::vector<bool> completions;
    manager.OnPurchaseComplete.add([&](bool ok) { completions.push_back(ok); });
    manager.Purchase(ProductOf("zph_ink_tier_1"));
    auto dialog = WaitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->Header, "OOPS!");
    EXPECT_EQ(record->Ink(), 0);
    EXPECT_EQ(record->IAPTransactions().back()->State, UserIAPTransactionState::FAIL_VALIDATION);
    // The order stays pending in the store's ledger, because confirming it would close a payment
    // for which nothing was granted.
    ASSERT_EQ(StoreControl().ledger().size(), 1u);
    EXPECT_EQ(StoreControl().ledger()[0].state, platform::services::OrderState::Pending);
    Answer(dialog, "OK");
    EXPECT_EQ(completions, std::vector<bool>{false});
}

TEST_F(StoreTest, APurchaseWhilePurchasingIsUnavailableReportsFailureNextFrame) {
    // A manager of its own that is not started, so it has no products, and the product below is
    // built by hand with just an ID.
    IAPManager manager;
    std::vector<bool> completions;
    manager.OnPurchaseComplete.add([&](bool ok) { completions.push_back(ok); });
    platform::services::Product product;
    product.definition.id = "zph_ink_tier_1";
    manager.Purchase(product);
    // The failure must not be reported from inside Purchase, so a caller can finish its own work
    // before the event arrives.
    EXPECT_TRUE(completions.empty());
    step(2);
    EXPECT_EQ(completions, std::vector<bool>{false});
    // The refused purchase must not leave the product marked as pending, which would block a later
    // attempt.
    EXPECT_FALSE(manager.IsProductAlreadyPending(product));
    EXPECT_FALSE(manager.GetProductByID("zph_ink_tier_1").has_value());
    // This manager was created by the test and not by StartStore, so the test disposes of it.
    manager.Dispose();
}

}  // namespace
}  // namespace kvo::zeph::test
