/*
 * Checks the bundle rules of the store: who owns a bundle, when it is offered, which copy is
 * displayed, what it grants and how its texts read. The tests look items up in the catalogue by
 * id, change the player's record or start a sale timer, and then ask BundleUtil, whose answers
 * follow that state. The order inside a test therefore matters, as the same question is often
 * asked before and after a change.
 */
#include "ui/store/bundle_util.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "run/constants/ability_constants.hpp"
#include "tests/game/ui/store/store_test_fixture.hpp"
#include "ui/store/timer_data.hpp"

namespace kvo::zeph::test {
namespace {

class BundleUtilTest : public StoreTest {
protected:
    const IAPStoreItemVO& Get(const std::string& id) {
        auto item = Item(id);
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }
    // A sale timer running now for the sale copies.
    void RunBundleSale() {
        auto timer = std::make_shared<TimerData>();
        timer->ID = "bundle_sale";
        timer->Timer = TimerType::Timer1;
        // The span from 0 to the largest 32-bit value keeps the sale on for whatever current time
        // falls inside it.
        timer->StartTime = 0;
        timer->EndTime = std::numeric_limits<int32_t>::max();
        app().AppData()->Timers.emplace();
        app().AppData()->Timers->set("bundle_sale", timer);
    }
};

// Buying either copy counts for both: only the discount id is marked, yet the base is owned too
// and is no longer eligible.
TEST_F(BundleUtilTest, BuyingASaleCopyOwnsTheBaseAndEveryCopy) {
    EXPECT_FALSE(BundleUtil::IsOwned(Get("zph_bundle_og_skins_1")));
    record->MarkOneTimeIAPPurchased("zph_bundle_og_skins_1_discount");
    EXPECT_TRUE(BundleUtil::IsOwned(Get("zph_bundle_og_skins_1")));
    EXPECT_TRUE(BundleUtil::IsOwned(Get("zph_bundle_og_skins_1_discount")));
    EXPECT_FALSE(BundleUtil::IsEligibleIgnoringDiscounts(Get("zph_bundle_og_skins_1")));
    // Consumables are never owned.
    record->MarkOneTimeIAPPurchased("zph_bundle_value");
    EXPECT_FALSE(BundleUtil::IsOwned(Get("zph_bundle_value")));
}

// The ids in unlocked are marked in the record and the sale is started if asked for, both before
// the question is put.
struct EligibilityCase {
    std::string name;
    std::string id;
    std::vector<std::string> unlocked;
    bool saleRunning;
    bool eligible;
};

// GoogleTest finds this by the parameter's type and prints the case name in place of the raw bytes
// of the struct.
void PrintTo(const EligibilityCase& c, std::ostream* os) {
    *os << c.name;
}

class EligibilityTest : public BundleUtilTest, public ::testing::WithParamInterface<EligibilityCase> {};

TEST_P(EligibilityTest, EligibleIgnoringDiscounts) {
    const EligibilityCase& c = GetParam();
    for (const auto& id : c.unlocked) record->UnlockIAPOffer(id);
    if (c.saleRunning) RunBundleSale();
    EXPECT_EQ(BundleUtil::IsEligibleIgnoringDiscounts(Get(c.id)), c.eligible);
}

// A sale copy needs the running sale and a base that may be offered: the value copy passes once
// the sale is on, but the copy of the locked dividends offer does not. Veska's copy is unlocked
// under its own id and passes without a sale.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, EligibilityTest,
    ::testing::Values(
        EligibilityCase{"PlainBundle", "zph_bundle_value", {}, false, true},
        EligibilityCase{"LockedSpecialOffer", "zph_bundle_grumo_starter", {}, false, false},
        EligibilityCase{
            "UnlockedSpecialOffer", "zph_bundle_grumo_starter", {"zph_bundle_grumo_starter"}, false, true},
        EligibilityCase{"SaleCopyWithoutSale", "zph_bundle_value_discount", {}, false, false},
        EligibilityCase{"SaleCopyOnSale", "zph_bundle_value_discount", {}, true, true},
        EligibilityCase{"SaleCopyOfALockedOffer", "zph_bundle_dividends_discount", {}, true, false},
        EligibilityCase{"UnlockedOfferThatIsASaleCopy",
                        "zph_bundle_veska_starter_discount",
                        {"zph_bundle_veska_starter_discount"},
                        false,
                        true},
        EligibilityCase{"SeasonalOutOfSeason", "zph_bundle_halloween_cosmetics", {}, false, false}),
    [](const auto& info) { return info.param.name; });

// The same pair is asked at three points: before the unlock, while the discount is unseen, and
// after it has been seen. Only at the last does the discount enter the store and push out the full
// price, so the two are not listed side by side.
TEST_F(BundleUtilTest, TheFullPriceBundleStepsAsideWhileItsDiscountIsListed) {
    const auto& full = Get("zph_bundle_veska_starter");
    const auto& discount = Get("zph_bundle_veska_starter_discount");
    EXPECT_TRUE(BundleUtil::IsOfferEligible(full));
    // Unlocked but unseen: presented outside the store first, so the full price stays.
    record->UnlockIAPOffer(discount.ID);
    // Unlocking alone is not enough for the store; the unseen mark has to go first.
    record->AddUnseenIAPOffer(discount.ID);
    EXPECT_FALSE(BundleUtil::IsAvailableInStore(discount));
    EXPECT_TRUE(BundleUtil::IsAvailableInStore(full));
    record->RemoveUnseenIAPOffer(discount.ID);
    EXPECT_TRUE(BundleUtil::IsAvailableInStore(discount));
    EXPECT_FALSE(BundleUtil::IsOfferEligible(full));
    EXPECT_FALSE(BundleUtil::IsAvailableInStore(full));
}

// A sale copy can answer to the offer id of its base, as the dividends copy does, while the other
// two answer to their own. The display version depends on the timer: the same base id gives the
// base before the sale starts and the copy after it.
TEST_F(BundleUtilTest, OfferIDsAndDisplayVersions) {
    EXPECT_EQ(BundleUtil::GetOfferID(Get("zph_bundle_dividends_discount")), "zph_vuzezedir_dividends");
    EXPECT_EQ(BundleUtil::GetOfferID(Get("zph_bundle_veska_starter_discount")),
              "zph_bundle_veska_starter_discount");
    EXPECT_EQ(BundleUtil::GetOfferID(Get("zph_bundle_value_discount")), "zph_bundle_value_discount");
    EXPECT_EQ(BundleUtil::GetDisplayVersion("zph_bundle_value")->ID, "zph_bundle_value");
    RunBundleSale();
    EXPECT_EQ(BundleUtil::GetDisplayVersion("zph_bundle_value")->ID, "zph_bundle_value_discount");
    EXPECT_EQ(BundleUtil::GetDisplayVersion("zph_no_such_offer"), nullptr);
}

TEST_F(BundleUtilTest, GrantingContentsGivesNoCurrencies) {
    BundleUtil::GrantBundleContents(Get("zph_bundle_prestige_boost"));
    EXPECT_TRUE(record->IsCharacterUnlocked(CharacterType::VESKA));
    for (AbilityType ability : AbilityConstants::ABILITY_ORDER)
        EXPECT_TRUE(record->IsAbilityUnlocked(ability));
    BundleUtil::GrantBundleContents(Get("zph_bundle_og_skins_1"));
    for (const auto& skin : Get("zph_bundle_og_skins_1").CharacterSkinUnlocks)
        EXPECT_TRUE(record->IsCharacterSkinOwned(skin)) << skin;
    // Checked after both grants, so neither bundle may have added a currency on the way.
    EXPECT_EQ(record->Ink(), 0);
    EXPECT_EQ(record->VuzezEdir(), 0);
}

// The flag decides on the detail line of the skin bundle: with true a smaller second line follows
// the count, with false the count stands alone.
TEST_F(BundleUtilTest, ContentsSummaryLines) {
    EXPECT_EQ(BundleUtil::GetContentsSummary(Get("zph_bundle_value"), true),
              "350 INK\n<size=70%><color=#FFD200>+ 7,500 VUZEZ EDIR</color></size>");
    EXPECT_EQ(BundleUtil::GetContentsSummary(Get("zph_bundle_prestige_starter"), false),
              "125 INK\n<size=70%><color=#FFD200>+ 7,500 VUZEZ EDIR</color></size>\n"
              "<size=70%><color=#FFD200>+ UNLOCK GRUMO</color></size>\n"
              "<size=70%><color=#FFD200>+ ALL ABILITY SLOTS</color></size>");
    const auto& skins = Get("zph_bundle_og_skins_1");
    const std::string summary = BundleUtil::GetContentsSummary(skins, true);
    // The first line is cut at the line break, and its number is taken from the item, so the test
    // holds when the bundle's skins change.
    EXPECT_EQ(summary.substr(0, summary.find('\n')),
              std::to_string(skins.CharacterSkinUnlocks.size()) + " SKINS");
    EXPECT_NE(summary.find("\n<size=55%><color=#FFD200>"), std::string::npos);
    EXPECT_EQ(BundleUtil::GetContentsSummary(skins, false).find('\n'), std::string::npos);
    EXPECT_EQ(BundleUtil::GetContentsSummary(IAPStoreItemVO(), true), "");
}

// The discount is worked out from two prices: 4.99 against 9.99 is 50.05% less and reads 50%. This
// part has to come before StartStore, while the reference prices still apply.
TEST_F(BundleUtilTest, HeadersCompareTheStorePricesOrTheReferencePrices) {
    // Reference prices without a store: 4.99 against 9.99.
    EXPECT_EQ(BundleUtil::GetHeader(Get("zph_bundle_veska_starter_discount")), "50% OFF!");
    EXPECT_EQ(BundleUtil::GetHeader(Get("zph_bundle_value")), std::nullopt);
    EXPECT_EQ(BundleUtil::GetHeaderText(Get("zph_bundle_veska_starter")), "STARTER BUNDLE");

    auto entries = StoreCatalogue();
    for (auto& entry : entries) {
        // Decimal(199, 2) is 1.99; against 4.99 that is 60.1% less, shown as 60%.
        if (entry.storeId == "zph_bundle_mini_discount")
            entry.metadata.localizedPrice = platform::base::Decimal(199, 2);
        if (entry.storeId == "zph_bundle_mini")
            entry.metadata.localizedPrice = platform::base::Decimal(499, 2);
    }
    // Without the base entry there is no price to compare the copy with. The list has to be edited
    // before StartStore receives it.
    std::erase_if(entries, [](const auto& e) { return e.storeId == "zph_bundle_og_skins_1"; });
    StartStore(entries);
    EXPECT_EQ(BundleUtil::GetHeaderText(Get("zph_bundle_mini_discount")), "60% OFF!");
    // The store knows the copy but not its base: the popular header.
    EXPECT_EQ(BundleUtil::GetHeaderText(Get("zph_bundle_og_skins_1_discount")), "SALE!");
}

}  // namespace
}  // namespace kvo::zeph::test
