/*
 * Exercises the store catalogue: how its lists become id lookups and an ordered display list, how
 * dollar amounts turn into rewards, and how it survives JSON. Tests that fill a StoreData by hand
 * call HandleAfterJSONDecode before any lookup, since that step checks the ids and builds the
 * derived lists. JSON decoding applies the same check, so a repeated id comes back there as a
 * decode error. The last fixture brings up the application because a lookup there also changes the
 * player's offers.
 */
#include "ui/store/store_data.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "content/populate_store_data.hpp"
#include "platform/codec/json/json.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

namespace json = platform::codec::json;

// Sets the id and leaves the other fields at their defaults, enough for tests about identity and
// order.
template <typename T>
std::shared_ptr<T> Item(const std::string& id) {
    auto item = std::make_shared<T>();
    item->ID = id;
    return item;
}

std::shared_ptr<IAPStoreItemVO> Product(const std::string& id, IAPProductType type, bool disabled = false) {
    auto item = Item<IAPStoreItemVO>(id);
    item->IAPProductType = type;
    item->IsDisabled = disabled;
    return item;
}

TEST(StoreDataTest, TheOrderedListPrefersUpgradeThenAdThenProductAndSkipsUnknownIds) {
    StoreData store;
    store.PermanentUpgradeStoreItems = {Item<PermanentUpgradeStoreItemVO>("shared_all")};
    store.AdStoreItems = {Item<AdStoreItemVO>("shared_all"), Item<AdStoreItemVO>("shared_ad")};
    store.IAPStoreItems = {Product("shared_all", IAPProductType::INK),
                           Product("shared_ad", IAPProductType::INK),
                           Product("only_iap", IAPProductType::INK)};
    // The order list drives the result: only_iap comes from the products, unknown matches nothing
    // and is skipped, shared_ad resolves to the ad before the product, and shared_all to the
    // upgrade before both. Four ids thus give three entries.
    store.IAPStoreItemOrder = {"only_iap", "unknown", "shared_ad", "shared_all"};
    store.HandleAfterJSONDecode();
    const auto& ordered = store.GetIAPStoreItems();
    ASSERT_EQ(ordered.size(), 3u);
    // Comparing pointers shows which list an entry came from, which equal ids could not.
    EXPECT_EQ(ordered[0], store.IAPStoreItems[2]);
    EXPECT_EQ(ordered[1], store.AdStoreItems[1]);
    EXPECT_EQ(ordered[2], store.PermanentUpgradeStoreItems[0]);
    EXPECT_TRUE(store.GetVuzezEdirStoreItems().empty());
}

TEST(StoreDataTest, BundlesAndEnabledProducts) {
    StoreData store;
    store.IAPStoreItems = {Product("pack", IAPProductType::INK), Product("on", IAPProductType::BUNDLE),
                           Product("off", IAPProductType::BUNDLE, true)};
    store.HandleAfterJSONDecode();
    // pack drops out by its type and off by its disabled flag, leaving one bundle.
    const auto bundles = store.GetBundleStoreItems();
    ASSERT_EQ(bundles.size(), 1u);
    EXPECT_EQ(bundles[0]->ID, "on");
    EXPECT_TRUE(store.IsIAPEnabled("pack"));
    EXPECT_FALSE(store.IsIAPEnabled("off"));
    EXPECT_FALSE(store.IsIAPEnabled("missing"));

    StoreData onlyDisabled;
    onlyDisabled.IAPStoreItems = {Product("off", IAPProductType::BUNDLE, true)};
    onlyDisabled.HandleAfterJSONDecode();
    EXPECT_TRUE(onlyDisabled.GetBundleStoreItems().empty());
}

TEST(StoreDataTest, ARepeatedIdFailsNamingTheListAndLeavesTheLookupsAsTheyWere) {
    struct Case {
        const char* name;
        void (*repeat)(StoreData&);
        const char* message;
    };
    const Case cases[] = {
        {"ad items", [](StoreData& s) { s.AdStoreItems.push_back(Item<AdStoreItemVO>("ad")); },
         "[StoreData] - AdStoreItems: repeated id \"ad\""},
        {"products", [](StoreData& s) { s.IAPStoreItems.push_back(Product("iap", IAPProductType::INK)); },
         "[StoreData] - IAPStoreItems: repeated id \"iap\""},
        {"upgrades",
         [](StoreData& s) {
             s.PermanentUpgradeStoreItems.push_back(Item<PermanentUpgradeStoreItemVO>("up"));
         },
         "[StoreData] - PermanentUpgradeStoreItems: repeated id \"up\""},
        {"null item", [](StoreData& s) { s.IAPStoreItems.push_back(nullptr); },
         "[StoreData] - IAPStoreItems[1]: null item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreData store;
        store.AdStoreItems = {Item<AdStoreItemVO>("ad")};
        store.IAPStoreItems = {Product("iap", IAPProductType::INK)};
        store.PermanentUpgradeStoreItems = {Item<PermanentUpgradeStoreItemVO>("up")};
        store.IAPStoreItemOrder = {"iap"};
        // This first pass succeeds and fills the lookups; the second, after the bad entry is
        // added, has to fail before it replaces them.
        store.HandleAfterJSONDecode();
        c.repeat(store);
        try {
            store.HandleAfterJSONDecode();
            // Reached when nothing was thrown. It records a failure without ending the test, so
            // the lookup checks below still run.
            ADD_FAILURE() << "no failure";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_NE(store.GetIAPStoreItemByID("iap"), nullptr);
        EXPECT_EQ(store.GetIAPStoreItems().size(), 1u);
    }
}

TEST(StoreDataTest, AnUnknownPermanentUpgradeFailsNamingIt) {
    StoreData store;
    store.PermanentUpgradeStoreItems = {Item<PermanentUpgradeStoreItemVO>("up")};
    store.HandleAfterJSONDecode();
    EXPECT_EQ(store.GetPermanentUpgradeStoreItemByID("up"), store.PermanentUpgradeStoreItems[0]);
    try {
        // Unlike the product lookup, which returns null for an unknown id, this one throws.
        store.GetPermanentUpgradeStoreItemByID("gone");
        ADD_FAILURE() << "no failure";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("\"gone\""), std::string::npos) << e.what();
    }
}

TEST(StoreDataTest, MerchDollarsConvertToTwoSignificantDigitsOfVuzezEdir) {
    StoreData store;
    // With a rate of 1800 and a multiplier of 1, one dollar gives 2520 before reduction, so a
    // further factor of 1.4 is at work: 9.99 x 1800 x 1.4 = 25174.8, kept to two significant
    // digits as 25000.
    store.CADToBSC = 1800.0f;
    store.MerchRewardValueMultiplier = 1.0f;
    struct Case {
        const char* name;
        // Decimal takes the unscaled integer and the number of decimal places, so (999, 2) is
        // 9.99.
        platform::base::Decimal usd;
        int64_t vuzezEdir;
    };
    const Case cases[] = {
        {"9.99 dollars", platform::base::Decimal(999, 2), 25000},  // 25174.8
        {"1 dollar", platform::base::Decimal(1, 0), 2500},         // 2520
        {"zero", platform::base::Decimal(0, 0), 0},
        {"negative", platform::base::Decimal(-5, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store.MerchUSDToVuzezEdir(c.usd), c.vuzezEdir);
        EXPECT_EQ(store.MerchUSDToIAPItem(c.usd), c.vuzezEdir);
    }
    store.MerchRewardValueMultiplier = 2.0f;
    EXPECT_EQ(store.MerchUSDToVuzezEdir(platform::base::Decimal(1, 0)), 5000);  // 5040
    // An infinite rate has no integer amount, so the conversion gives 0, as it does for zero and
    // negative dollars.
    store.CADToBSC = std::numeric_limits<float>::infinity();
    EXPECT_EQ(store.MerchUSDToVuzezEdir(platform::base::Decimal(1, 0)), 0);
}

TEST(IAPStoreItemVOTest, SaleAmountsReplaceTheRewardsWhileTheirSaleRuns) {
    IAPStoreItemVO item;
    item.SetInkReward(10);
    item.SetSaleInkAmount(20);
    item.SetVuzezEdirReward(30);
    item.SetSaleVuzezEdirAmount(40);
    EXPECT_EQ(item.AwardedInk(), 10);
    EXPECT_EQ(item.AwardedVuzezEdir(), 30);
    // The flags choose between the stored amounts; setting the sale amounts earlier changed
    // nothing while the flags were off.
    item.IsInkSale = true;
    item.IsVuzezEdirSale = true;
    EXPECT_EQ(item.AwardedInk(), 20);
    EXPECT_EQ(item.AwardedVuzezEdir(), 40);
    EXPECT_FALSE(item.IsBundle());
    item.IAPProductType = IAPProductType::BUNDLE;
    EXPECT_TRUE(item.IsBundle());
}

TEST(StoreDataJSONTest, TheBuiltInCatalogueRoundTripsWithItsLookups) {
    StoreData store;
    PopulateStoreData::Populate(store);
    const std::string text = json::encode(store);
    // Amounts as properties; derived values and lookups not written.
    EXPECT_NE(text.find(R"("InkReward":125,"BonusInkReward":25)"), std::string::npos);
    EXPECT_NE(text.find(R"("IAPProductType":"BUNDLE")"), std::string::npos);
    // The entry with the opening quote catches any key that begins with m_.
    for (const char* absent : {"IsBundle", "AwardedInk", "AwardedVuzezEdir", "\"m_", "OrderedStoreItems"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;

    auto decoded = json::decode<StoreData>(text);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    // Encoding again must give the same text, which catches written fields that decoding loses or
    // alters.
    EXPECT_EQ(json::encode(*decoded), text);
    ASSERT_NE(decoded->GetIAPStoreItemByID("zph_bundle_mastery_discount"), nullptr);
    EXPECT_EQ(decoded->GetIAPStoreItemByID("zph_bundle_mastery_discount")->VuzezEdirReward(), 13000);
    EXPECT_NE(decoded->GetAdStoreItemByID("store_watch_ink"), nullptr);
    // Both counts belong to the built-in catalogue and have to follow its contents when listed
    // items are added or removed.
    EXPECT_EQ(decoded->GetIAPStoreItems().size(), 6u);
    EXPECT_EQ(decoded->GetBundleStoreItems().size(), 22u);
}

TEST(StoreDataJSONTest, WrongShapesAndRepeatedIdsAreRefused) {
    struct Case {
        const char* name;
        const char* json;
        const char* mention;
    };
    const Case cases[] = {
        {"amount as text", R"({"IAPStoreItems":[{"ID":"a","InkReward":"lots"}]})", "InkReward"},
        {"list as object", R"({"AdStoreItems":{"ID":"a"}})", "AdStoreItems"},
        {"unknown product type", R"({"IAPStoreItems":[{"ID":"a","IAPProductType":"GEMS"}]})", "GEMS"},
        {"repeated product", R"({"IAPStoreItems":[{"ID":"a"},{"ID":"a"}]})",
         "IAPStoreItems: repeated id \"a\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = json::decode<StoreData>(c.json);
        // Fatal, because the next line reads error(), which is meant for a failed result.
        ASSERT_FALSE(decoded.ok());
        // The message must name the offending key, value or list, so that a bad catalogue can be
        // traced.
        EXPECT_NE(decoded.error().message.find(c.mention), std::string::npos) << decoded.error().message;
    }
}

class StoreDataUserTest : public ZephAppTest {};

TEST_F(StoreDataUserTest, AnUnknownProductIdIsDroppedFromThePlayersOffers) {
    auto user = std::make_shared<UserData>();
    // The user has to be installed in the application before the lookup, which takes no user
    // argument and reaches the player through the application.
    app().SetUserData(user);
    user->AddUnseenIAPOffer(std::string("zph_retired"));
    user->UnlockIAPOffer(std::string("zph_retired"));
    user->AddUnseenIAPOffer(std::string("zph_bundle_value"));
    user->UnlockIAPOffer(std::string("zph_bundle_value"));
    const auto& store = *app().AppData()->Store;

    // Looking up an unknown id has a side effect even on a const store: the id leaves both offer
    // lists, while zph_bundle_value, unlocked beside it, stays.
    EXPECT_EQ(store.GetIAPStoreItemByID("zph_retired"), nullptr);
    EXPECT_EQ(user->GetUnseenIAPOffers(), std::vector<std::string>{"zph_bundle_value"});
    EXPECT_EQ(user->GetUnlockedIAPOffers(), std::vector<std::string>{"zph_bundle_value"});
    // A known id leaves the offers alone.
    EXPECT_NE(store.GetIAPStoreItemByID("zph_bundle_value"), nullptr);
    EXPECT_EQ(user->GetUnlockedIAPOffers(), std::vector<std::string>{"zph_bundle_value"});
}

}  // namespace
}  // namespace kvo::zeph::test
