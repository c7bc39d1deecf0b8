/*
 * Checks the store catalogue that PopulateStoreData::Populate builds: tuning values, ad items,
 * in-app products, seasonal cosmetics and the making of sale copies. Ads and products each have a
 * literal table and a parameterised test whose parameter is an index, used both for the table row
 * and for the item in the store's list, so table order and store order must agree. Lookups by id
 * are checked to return the very object held in the list. The last test calls CreateSaleVersion on
 * a hand-filled item to separate the fields it copies from those it sets or leaves alone.
 */
#include "content/populate_store_data.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/game/content/content_test_names.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph::test {
namespace {

constexpr const char* ICONS = "LibraryStoreIconsUIAssets_VUSpriteLookup.template";
constexpr const char* DIALOG = "LibraryGenericDialogSpritesAssets_VUSpriteLookup.template";

// Returns a freshly populated store by value, so each test case, including each parameterised one,
// works on its own instance. Item addresses may therefore be compared within one store but not
// between two calls.
StoreData Built() {
    StoreData store;
    PopulateStoreData::Populate(store);
    return store;
}

TEST(PopulateStoreDataTest, SingleValuesAndOfferTuning) {
    const StoreData store = Built();
    EXPECT_FLOAT_EQ(store.CADToBSC, 1800.0f);
    EXPECT_FLOAT_EQ(store.MerchRewardValueMultiplier, 1.0f);
    // Compared as a list, so the order of the two stages is part of the expectation.
    EXPECT_EQ(store.StarterBundleTriggerStages,
              (std::vector<EpisodeStageType>{EpisodeStageType::STAGE_1, EpisodeStageType::STAGE_2}));
    EXPECT_EQ(store.HardTimesLoseThreshold, 10);
    EXPECT_FLOAT_EQ(store.HardTimesBaseTriggerPercentage, 0.7f);
    EXPECT_EQ(store.ReturnChampSteps, (std::vector<int32_t>{6, 13, 29, 44, 59, 74, 89}));
    EXPECT_EQ(store.ReturnChampOngoingStep, 14);
    EXPECT_EQ(store.MasterySteps, (std::vector<int32_t>{3, 6, 9}));
    EXPECT_EQ(store.MasteryOngoingStep, 2);
    // Each step doubles the one before, from 5000 up to 160000, and the ongoing step checked next
    // equals the last of them. The element type is int64_t here, unlike the other step lists, and
    // the vector comparison requires it to match.
    EXPECT_EQ(store.DividendsSteps, (std::vector<int64_t>{5000, 10000, 20000, 40000, 80000, 160000}));
    EXPECT_EQ(store.DividendsOngoingStep, 160000);
    EXPECT_FLOAT_EQ(store.BoostUpgradeBonus, 0.1f);
    EXPECT_EQ(store.FreeVuzezEdirAmount, 100);
    EXPECT_TRUE(store.PermanentUpgradeStoreItems.empty());
    const std::vector<std::string> order = {"zph_ink_tier_1", "zph_ink_tier_2", "zph_ink_tier_3",
                                            "zph_ink_tier_4", "zph_ink_tier_5", "zph_ink_tier_6"};
    // Names the six Ink packs and no bundle. A product missing from this list still exists in
    // IAPStoreItems and can be looked up by id.
    EXPECT_EQ(store.IAPStoreItemOrder, order);
    // The ordered list resolves the six packs; the lookups are built.
    ASSERT_EQ(store.GetIAPStoreItems().size(), 6u);
    // The resolved items must follow the id list position by position, so the list decides the
    // order in which they are returned.
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(store.GetIAPStoreItems()[i]->ID, order[i]);
    // This bundle is not in the ordered list, so the check shows that being enabled does not
    // depend on being listed there.
    EXPECT_TRUE(store.IsIAPEnabled("zph_bundle_value_discount"));
}

// Columns cover what differs between ads. Values that are the same for all of them, such as the
// placement and the zero VuzezEdirReward, are written directly in the test.
struct AdRow {
    std::string_view id;
    std::string_view context;
    std::string_view titleKey;
    std::string_view engageBtnKey;
    int64_t inkReward;
    bool rewardsEnergy;
    std::string_view iconSpriteID;
    std::string_view iconSpriteAtlasID;
    double threshold;
    int64_t costIfNotAvailable;
};

// Row order must match the order of AdStoreItems. The id and the context are separate columns
// because they can differ, as in daily_reward_single with the context daily_reward.
const AdRow AD_ROWS[] = {
    {"second_chance_single", "second_chance_single", "Second Chance", "Watch Ad", 0, false, "", "", 0, 1000},
    {"daily_reward_single", "daily_reward", "Daily Reward", "Watch Ad", 0, false, "", "", 0, 0},
    {"energy_watch_refill", "energy_refill", "Refill Energy", "Watch Ad", 0, true, "", "", 0, 0},
    {"pre_game_boost", "pre_game_boost", "", "", 0, false, "", "", 0, 1000},
    {"store_watch_ink", "store_ink", "", "", 5, false, "InkBottle",
     "LibraryNECUIAssets_VUSpriteLookup.template", 43200, 0},
};

// The parameter is an index into AD_ROWS and also the item's position in the store.
class PopulateStoreAdItemTest : public ::testing::TestWithParam<size_t> {};

TEST_P(PopulateStoreAdItemTest, ItemMatchesItsRow) {
    const StoreData store = Built();
    // Comes before the indexing below: if the store held fewer items than the table, the last
    // cases would read past its end.
    ASSERT_EQ(store.AdStoreItems.size(), std::size(AD_ROWS));
    const AdRow& row = AD_ROWS[GetParam()];
    const AdStoreItemVO& item = *store.AdStoreItems[GetParam()];
    EXPECT_EQ(item.ID, row.id);
    EXPECT_EQ(item.Placement, "rewarded_video");
    EXPECT_EQ(item.Context, row.context);
    EXPECT_EQ(item.TitleKey, row.titleKey);
    EXPECT_EQ(item.EngageBtnKey, row.engageBtnKey);
    EXPECT_EQ(item.InkReward, row.inkReward);
    EXPECT_EQ(item.VuzezEdirReward, 0);
    EXPECT_EQ(item.RewardsEnergy, row.rewardsEnergy);
    EXPECT_EQ(item.IconSpriteID, row.iconSpriteID);
    EXPECT_EQ(item.IconSpriteAtlasID, row.iconSpriteAtlasID);
    EXPECT_DOUBLE_EQ(item.ThresholdUntilNextWatch, row.threshold);
    EXPECT_EQ(item.VuzezEdirCostIfNotAvailable, row.costIfNotAvailable);
    // Compares addresses, not contents, so the lookup has to return the object in the list and not
    // a copy. A second item with the same id would also show up here for one of the two.
    EXPECT_EQ(store.GetAdStoreItemByID(std::string(row.id)).get(), &item);
}

// Range excludes its end, so the five rows give the indices 0 to 4. Test names are made from the
// ids, and GoogleTest requires them to be unique within the suite, so two rows may not share an
// id.
INSTANTIATE_TEST_SUITE_P(AdItems, PopulateStoreAdItemTest, ::testing::Range<size_t>(0, std::size(AD_ROWS)),
                         [](const auto& info) { return TestNameOf(std::string(AD_ROWS[info.param].id)); });

// One in-app product as the catalogue tables give it; fields a row leaves out keep these defaults.
struct ProductRow {
    std::string_view id;
    // Needed where the product id in the platform stores differs from the internal one:
    // zph_vuzezedir_hardtimes is sold as zph_bundle_tough_luck.
    std::string_view storeID = "";  // empty: the id
    IAPProductType type = IAPProductType::BUNDLE;
    // Without an initialiser here, a row that left it out would get an empty view. The rows below
    // all set it.
    std::string_view titleKey;
    // The Ink packs leave this out, so a reference price of 0 is expected for them.
    float referencePriceUSD = 0.0f;
    std::string_view descriptionKey = "";
    std::string_view contentsNoteKey = "";
    int64_t ink = 0;
    int64_t bonusInk = 0;
    int64_t vuzezEdir = 0;
    int64_t tokens = 0;
    std::vector<CharacterType> characters = {};
    // The table holds only the number of skins and, below, of cosmetics. Their ids and order are
    // checked in a separate test, so a wrong id with the right count passes here.
    size_t skinCount = 0;
    size_t cosmeticCount = 0;
    bool allAbilitySlots = false;
    bool allAbilities = false;
    bool oneTime = false;
    bool hideWhenOwned = false;
    bool specialOffer = false;
    // Drives two checks: the key itself, and IsPromotion, which must be true exactly when the key
    // is not empty.
    std::string promotionKey = "";
    std::string popularHeader = "";  // empty: not popular
    std::string iconSpriteID = "";
    // Most rows use this atlas. The special offers with their own pictures, and the sale copies of
    // those, switch to DIALOG.
    std::string iconSpriteAtlasID = ICONS;
    // Drives SaleOfID, DiscountFromID and the timer list, so one entry here sets three
    // expectations.
    std::string saleOfID = "";
    std::string seasonalOfferingID = "";
};

const CharacterType GRUMO = CharacterType::GRUMO;
const CharacterType VESKA = CharacterType::VESKA;
const IAPProductType INK = IAPProductType::INK;

// Designated initialisers must follow the order in which ProductRow declares its fields, or the
// row does not compile. The rows follow the order of the store's list, which is not grouped by
// price: the discounted Veska bundle at index 7 stands before its full-price version at index 8.
const ProductRow PRODUCT_ROWS[] = {
    {.id = "zph_ink_tier_1",
     .type = INK,
     .titleKey = "Handful of Ink",
     .ink = 50,
     .bonusInk = 0,
     .iconSpriteID = "IAPIconInkHandful"},
    {.id = "zph_ink_tier_2",
     .type = INK,
     .titleKey = "Stockpile of Ink",
     .ink = 125,
     .bonusInk = 25,
     .popularHeader = "MOST POPULAR!",
     .iconSpriteID = "IAPIconInkPile"},
    {.id = "zph_ink_tier_3",
     .type = INK,
     .titleKey = "Bathtub of Ink",
     .ink = 200,
     .bonusInk = 50,
     .iconSpriteID = "IAPIconInkBathtub"},
    {.id = "zph_ink_tier_4",
     .type = INK,
     .titleKey = "Pool of Ink",
     .ink = 500,
     .bonusInk = 150,
     .iconSpriteID = "IAPIconInkPool"},
    {.id = "zph_ink_tier_5",
     .type = INK,
     .titleKey = "River of Ink",
     .ink = 1100,
     .bonusInk = 350,
     .iconSpriteID = "IAPIconInkRiver"},
    {.id = "zph_ink_tier_6",
     .type = INK,
     .titleKey = "Ocean of Ink",
     .ink = 2500,
     .bonusInk = 1000,
     .iconSpriteID = "IAPIconInkOcean"},
    {.id = "zph_bundle_grumo_starter",
     .titleKey = "GRUMO STARTER BUNDLE",
     .referencePriceUSD = 1.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_GRUMO_STARTER",
     .ink = 125,
     .tokens = 1,
     .characters = {GRUMO},
     .oneTime = true,
     .hideWhenOwned = true,
     .specialOffer = true,
     .popularHeader = "STARTER BUNDLE",
     .iconSpriteID = "IAPIconInkPile"},
    {.id = "zph_bundle_veska_starter_discount",
     .titleKey = "VESKA STARTER BUNDLE",
     .referencePriceUSD = 4.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_VESKA_STARTER_DISCOUNT",
     .ink = 1000,
     .tokens = 1,
     .characters = {VESKA},
     .oneTime = true,
     .hideWhenOwned = true,
     .specialOffer = true,
     .popularHeader = "50% OFF!",
     .iconSpriteID = "IAPIconInkPool",
     .saleOfID = "zph_bundle_veska_starter"},
    {.id = "zph_bundle_veska_starter",
     .titleKey = "VESKA STARTER BUNDLE",
     .referencePriceUSD = 9.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_VESKA_STARTER",
     .ink = 1000,
     .tokens = 1,
     .characters = {VESKA},
     .oneTime = true,
     .hideWhenOwned = true,
     .popularHeader = "STARTER BUNDLE",
     .iconSpriteID = "IAPIconInkPool"},
    {.id = "zph_bundle_og_skins_1",
     .titleKey = "OG SKIN BUNDLE",
     .referencePriceUSD = 5.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_OG_SKINS_1",
     .contentsNoteKey = "CP_BUNDLE_CONTENT_NOTE_OG_SKINS_1",
     .skinCount = 27,
     .oneTime = true,
     .iconSpriteID = "IAPDefaultImage"},
    {.id = "zph_bundle_value",
     .titleKey = "VALUE BUNDLE",
     .referencePriceUSD = 4.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_VALUE",
     .ink = 350,
     .vuzezEdir = 7500,
     .iconSpriteID = "IAPIconInkBathtub"},
    {.id = "zph_bundle_mini",
     .titleKey = "MINI BUNDLE",
     .referencePriceUSD = 1.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_MINI",
     .ink = 125,
     .vuzezEdir = 2500,
     .iconSpriteID = "IAPIconInkHandful"},
    {.id = "zph_bundle_halloween_cosmetics",
     .titleKey = "HALLOWEEN BUNDLE",
     .referencePriceUSD = 4.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_HALLOWEEN_COSMETICS",
     .cosmeticCount = 13,
     .oneTime = true,
     .iconSpriteID = "IAPDefaultImage",
     .seasonalOfferingID = "Halloween"},
    {.id = "zph_bundle_prestige_starter",
     .titleKey = "RERUN STARTER BUNDLE",
     .referencePriceUSD = 1.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_PRESTIGE_STARTER",
     .ink = 125,
     .vuzezEdir = 7500,
     .characters = {GRUMO},
     .allAbilitySlots = true,
     .specialOffer = true,
     .iconSpriteID = "IAPIconGoldVuzezEdir"},
    {.id = "zph_bundle_prestige_boost",
     .titleKey = "RERUN BOOST BUNDLE",
     .referencePriceUSD = 1.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_PRESTIGE_BOOST",
     .ink = 125,
     .vuzezEdir = 7500,
     .characters = {VESKA},
     .allAbilities = true,
     .specialOffer = true,
     .iconSpriteID = "IAPIconGoldVuzezEdir"},
    {.id = "zph_vuzezedir_hardtimes",
     .storeID = "zph_bundle_tough_luck",
     .titleKey = "TOUGH LUCK",
     .referencePriceUSD = 0.99f,
     .descriptionKey = "CP_SPECIAL_OFFER_DESCRIPTION_HARD_TIMES",
     .ink = 50,
     .vuzezEdir = 2000,
     .specialOffer = true,
     .promotionKey = "SPECIAL OFFER",
     .iconSpriteID = "NubboFailure",
     .iconSpriteAtlasID = DIALOG},
    {.id = "zph_vuzezedir_dividends",
     .storeID = "zph_bundle_dividends",
     .titleKey = "DIVIDENDS",
     .referencePriceUSD = 2.99f,
     .descriptionKey = "CP_SPECIAL_OFFER_DESCRIPTION_DIVIDENDS",
     .ink = 200,
     .vuzezEdir = 6000,
     .specialOffer = true,
     .promotionKey = "SPECIAL OFFER",
     .iconSpriteID = "NubboDividends",
     .iconSpriteAtlasID = DIALOG},
    {.id = "zph_vuzezedir_rankmaster",
     .storeID = "zph_bundle_mastery",
     .titleKey = "MASTERY",
     .referencePriceUSD = 4.99f,
     .descriptionKey = "CP_SPECIAL_OFFER_DESCRIPTION_RANK_MASTER",
     .ink = 350,
     .vuzezEdir = 13000,
     .specialOffer = true,
     .promotionKey = "SPECIAL OFFER",
     .iconSpriteID = "NubboMaster",
     .iconSpriteAtlasID = DIALOG},
    {.id = "zph_vuzezedir_returnchamp",
     .storeID = "zph_bundle_dedicated",
     .titleKey = "DEDICATED",
     .referencePriceUSD = 9.99f,
     .descriptionKey = "CP_SPECIAL_OFFER_DESCRIPTION_RETURN_CHAMP",
     .ink = 750,
     .vuzezEdir = 28000,
     .specialOffer = true,
     .promotionKey = "SPECIAL OFFER",
     .iconSpriteID = "NubboChamp",
     .iconSpriteAtlasID = DIALOG},
    // Sale copies: never special offers, popular "SALE!", no bonus Ink.
    {.id = "zph_bundle_grumo_starter_discount",
     .titleKey = "GRUMO STARTER BUNDLE",
     .referencePriceUSD = 0.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_GRUMO_STARTER",
     .ink = 125,
     .tokens = 1,
     .characters = {GRUMO},
     .oneTime = true,
     .hideWhenOwned = true,
     .popularHeader = "SALE!",
     .iconSpriteID = "IAPIconInkPile",
     .saleOfID = "zph_bundle_grumo_starter"},
    {.id = "zph_bundle_og_skins_1_discount",
     .titleKey = "OG SKIN BUNDLE",
     .referencePriceUSD = 2.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_OG_SKINS_1",
     .contentsNoteKey = "CP_BUNDLE_CONTENT_NOTE_OG_SKINS_1",
     .skinCount = 27,
     .oneTime = true,
     .popularHeader = "SALE!",
     .iconSpriteID = "IAPDefaultImage",
     .saleOfID = "zph_bundle_og_skins_1"},
    {.id = "zph_bundle_mini_discount",
     .titleKey = "MINI BUNDLE",
     .referencePriceUSD = 0.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_MINI",
     .ink = 125,
     .vuzezEdir = 2500,
     .popularHeader = "SALE!",
     .iconSpriteID = "IAPIconInkHandful",
     .saleOfID = "zph_bundle_mini"},
    {.id = "zph_bundle_value_discount",
     .titleKey = "VALUE BUNDLE",
     .referencePriceUSD = 2.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_VALUE",
     .ink = 350,
     .vuzezEdir = 7500,
     .popularHeader = "SALE!",
     .iconSpriteID = "IAPIconInkBathtub",
     .saleOfID = "zph_bundle_value"},
    {.id = "zph_bundle_dividends_discount",
     .titleKey = "DIVIDENDS",
     .referencePriceUSD = 1.99f,
     .descriptionKey = "CP_SPECIAL_OFFER_DESCRIPTION_DIVIDENDS",
     .ink = 200,
     .vuzezEdir = 6000,
     .promotionKey = "SPECIAL OFFER",
     .popularHeader = "SALE!",
     .iconSpriteID = "NubboDividends",
     .iconSpriteAtlasID = DIALOG,
     .saleOfID = "zph_vuzezedir_dividends"},
    {.id = "zph_bundle_mastery_discount",
     .titleKey = "MASTERY",
     .referencePriceUSD = 2.99f,
     .descriptionKey = "CP_SPECIAL_OFFER_DESCRIPTION_RANK_MASTER",
     .ink = 350,
     .vuzezEdir = 13000,
     .promotionKey = "SPECIAL OFFER",
     .popularHeader = "SALE!",
     .iconSpriteID = "NubboMaster",
     .iconSpriteAtlasID = DIALOG,
     .saleOfID = "zph_vuzezedir_rankmaster"},
    {.id = "zph_bundle_dedicated_discount",
     .titleKey = "DEDICATED",
     .referencePriceUSD = 4.99f,
     .descriptionKey = "CP_SPECIAL_OFFER_DESCRIPTION_RETURN_CHAMP",
     .ink = 750,
     .vuzezEdir = 28000,
     .promotionKey = "SPECIAL OFFER",
     .popularHeader = "SALE!",
     .iconSpriteID = "NubboChamp",
     .iconSpriteAtlasID = DIALOG,
     .saleOfID = "zph_vuzezedir_returnchamp"},
    {.id = "zph_bundle_prestige_starter_discount",
     .titleKey = "RERUN STARTER BUNDLE",
     .referencePriceUSD = 0.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_PRESTIGE_STARTER",
     .ink = 125,
     .vuzezEdir = 7500,
     .characters = {GRUMO},
     .allAbilitySlots = true,
     .popularHeader = "SALE!",
     .iconSpriteID = "IAPIconGoldVuzezEdir",
     .saleOfID = "zph_bundle_prestige_starter"},
    {.id = "zph_bundle_prestige_boost_discount",
     .titleKey = "RERUN BOOST BUNDLE",
     .referencePriceUSD = 0.99f,
     .descriptionKey = "CP_BUNDLE_DESCRIPTION_PRESTIGE_BOOST",
     .ink = 125,
     .vuzezEdir = 7500,
     .characters = {VESKA},
     .allAbilities = true,
     .popularHeader = "SALE!",
     .iconSpriteID = "IAPIconGoldVuzezEdir",
     .saleOfID = "zph_bundle_prestige_boost"},
};

// The parameter is an index into PRODUCT_ROWS and also the product's position in IAPStoreItems, so
// inserting a product in one place and not the other breaks the cases that follow it.
class PopulateStoreProductTest : public ::testing::TestWithParam<size_t> {};

TEST_P(PopulateStoreProductTest, ProductMatchesItsRow) {
    const StoreData store = Built();
    // Guards the indexing below and also catches a product that was added to the store without a
    // row.
    ASSERT_EQ(store.IAPStoreItems.size(), std::size(PRODUCT_ROWS));
    const ProductRow& row = PRODUCT_ROWS[GetParam()];
    const IAPStoreItemVO& item = *store.IAPStoreItems[GetParam()];
    // Falls back to the id when the row gives no store id. For zph_bundle_mini both platform ids
    // are therefore expected to be zph_bundle_mini.
    const std::string storeID(row.storeID.empty() ? row.id : row.storeID);
    EXPECT_EQ(item.ID, row.id);
    EXPECT_EQ(item.AppleProductID, storeID);
    EXPECT_EQ(item.GooglePlayProductID, storeID);
    // No product in the table carries an Amazon id, so there is no column for it.
    EXPECT_TRUE(item.AmazonProductID.empty());
    EXPECT_EQ(item.IAPProductType, row.type);
    EXPECT_EQ(item.TitleKey, row.titleKey);
    EXPECT_FLOAT_EQ(item.ReferencePriceUSD, row.referencePriceUSD);
    EXPECT_EQ(item.DescriptionKey, row.descriptionKey);
    EXPECT_EQ(item.ContentsNoteKey, row.contentsNoteKey);
    EXPECT_EQ(item.InkReward(), row.ink);
    EXPECT_EQ(item.BonusInkReward(), row.bonusInk);
    EXPECT_EQ(item.VuzezEdirReward(), row.vuzezEdir);
    EXPECT_EQ(item.AccessoryTokenReward(), row.tokens);
    EXPECT_EQ(item.CharacterUnlocks, row.characters);
    // The ids are left to the bundle test further down; 27 skins in each failure message would
    // hide the field that is wrong.
    EXPECT_EQ(item.CharacterSkinUnlocks.size(), row.skinCount);
    EXPECT_EQ(item.CosmeticUnlocks.size(), row.cosmeticCount);
    EXPECT_EQ(item.UnlocksAllAbilitySlots, row.allAbilitySlots);
    EXPECT_EQ(item.UnlocksAllAbilities, row.allAbilities);
    EXPECT_EQ(item.IsOneTimePurchase, row.oneTime);
    EXPECT_EQ(item.HideWhenCharactersOwned, row.hideWhenOwned);
    EXPECT_EQ(item.IsSpecialOffer, row.specialOffer);
    // The flag has no column of its own. It is derived from the key, so a product with a key but
    // no flag, or the reverse, fails.
    EXPECT_EQ(item.IsPromotion, !row.promotionKey.empty());
    EXPECT_EQ(item.PromotionKey, row.promotionKey);
    // Same rule as for promotions: a header text and the popular flag must come together.
    EXPECT_EQ(item.IsPopular, !row.popularHeader.empty());
    EXPECT_EQ(item.PopularHeader, row.popularHeader);
    EXPECT_EQ(item.IconSpriteID, row.iconSpriteID);
    EXPECT_EQ(item.IconSpriteAtlasID, row.iconSpriteAtlasID);
    EXPECT_EQ(item.SaleOfID, row.saleOfID);
    // Both fields name the same full-price product, so one column serves for the two.
    EXPECT_EQ(item.DiscountFromID, row.saleOfID);
    // A sale copy runs on two timers, the shared bundle_sale and one named after its own id. For
    // zph_bundle_mini_discount the list is bundle_sale, zph_bundle_mini_discount; a product that
    // is not a sale copy has an empty list.
    const std::vector<std::string> saleTimers =
        row.saleOfID.empty() ? std::vector<std::string>{}
                             : std::vector<std::string>{"bundle_sale", std::string(row.id)};
    EXPECT_EQ(item.SaleTimerIDs, saleTimers);
    EXPECT_EQ(item.SeasonalOfferingID, row.seasonalOfferingID);
    EXPECT_FALSE(item.IsDisabled);
    // Discounts in this catalogue are separate products that point to the full-price one, so the
    // sale flags inside an item stay off even for sale copies. The joined condition fails if one
    // of the three is set, without telling which.
    EXPECT_FALSE(item.IsPriceSale || item.IsInkSale || item.IsVuzezEdirSale);
    EXPECT_TRUE(item.StoreItemSaleData.empty());
    // Identity check against the list entry: a lookup that returned an equal copy, or another
    // product with the same id, would fail.
    EXPECT_EQ(store.GetIAPStoreItemByID(std::string(row.id)).get(), &item);
}

// The index range ends before the table size, so adding a row adds a test case without a change
// here.
INSTANTIATE_TEST_SUITE_P(Products, PopulateStoreProductTest,
                         ::testing::Range<size_t>(0, std::size(PRODUCT_ROWS)), [](const auto& info) {
                             // The product id becomes part of the test name, which lets a single
                             // product be picked with a filter. TestNameOf is applied because
                             // GoogleTest accepts only letters, digits and underscores there.
                             return TestNameOf(std::string(PRODUCT_ROWS[info.param].id));
                         });

TEST(PopulateStoreDataTest, TheSkinAndCosmeticBundlesListTheirUnlocksInOrder) {
    const StoreData store = Built();
    std::vector<std::string> skins;
    // The outer loop runs over characters and the inner one over kinds, so all skins of nubbo come
    // before those of grumo. Three characters with nine kinds give 27 ids, the number the product
    // table expects.
    for (const char* c : {"nubbo", "grumo", "veska"}) {
        for (const char* kind : {"_episode_1", "_episode_2", "_episode_3", "_episode_4", "_bonus_1",
                                 "_bonus_2", "_bonus_3", "_bonus_4", "_studio_glow"})
            skins.push_back(std::string(c) + kind);
    }
    const std::vector<std::string> cosmetics = {
        "witch_hat_1",   "witch_hat_2", "witch_hat_3", "pumpkin_hat_1", "pumpkin_hat_2",
        "pumpkin_hat_3", "skull_mask",  "hockey_mask", "vampire_nubbo", "ghost_pet_1",
        "ghost_pet_2",   "ghost_pet_3", "bat_aura"};
    // The sale copy must list the same skins in the same order as the full-price bundle it was
    // made from.
    for (const char* id : {"zph_bundle_og_skins_1", "zph_bundle_og_skins_1_discount"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(store.GetIAPStoreItemByID(id)->CharacterSkinUnlocks, skins);
    }
    // The bundle's list and the seasonal query below are compared with the same vector, so the
    // bundle must contain exactly what the offering returns, in the same order.
    EXPECT_EQ(store.GetIAPStoreItemByID("zph_bundle_halloween_cosmetics")->CosmeticUnlocks, cosmetics);
    EXPECT_EQ(PopulateStoreData::GetPurchasableSeasonalCosmeticIDs("Halloween"), cosmetics);
    // An offering without cosmetics gives an empty list, not an exception.
    EXPECT_TRUE(PopulateStoreData::GetPurchasableSeasonalCosmeticIDs("Winter").empty());
    // Cosmetics outside any offering are rerun rewards, never sold.
    EXPECT_TRUE(PopulateStoreData::GetPurchasableSeasonalCosmeticIDs("").empty());
}

// Gives the source item values that differ from the defaults, then checks three groups on the
// copy: fields taken over, fields set from the arguments or to fixed sale values, and fields that
// stay at their defaults. A default in the source would make a field that was not copied look the
// same as one that was.
TEST(CreateSaleVersionTest, CopiesTheListedFieldsOnly) {
    IAPStoreItemVO full;
    full.ID = "full";
    full.TitleKey = "T";
    full.IAPProductType = IAPProductType::BUNDLE;
    full.DescriptionKey = "D";
    full.ContentsNoteKey = "N";
    full.SetInkReward(10);
    // Must not reach the copy: the bonus is expected to be 0 there, while the plain Ink reward of
    // 10 is carried over.
    full.SetBonusInkReward(3);
    full.SetVuzezEdirReward(20);
    full.SetAccessoryTokenReward(2);
    // The sale amounts, sale flags and sale price are filled so that their absence from the copy
    // proves something.
    full.SetSaleInkAmount(99);
    full.SetSaleVuzezEdirAmount(98);
    full.IsInkSale = full.IsVuzezEdirSale = full.IsPriceSale = true;
    full.SalePrice = 0.5f;
    full.CharacterUnlocks = {GRUMO};
    full.CharacterSkinUnlocks = {"s"};
    full.CosmeticUnlocks = {"c"};
    full.UnlocksAllAbilitySlots = full.UnlocksAllAbilities = full.HideWhenCharactersOwned = true;
    full.SeasonalOfferingID = "Halloween";
    full.IsDisabled = full.IsOneTimePurchase = full.IsPromotion = true;
    full.PromotionKey = "P";
    full.IconSpriteID = "I";
    full.IconSpriteAtlasID = "A";
    full.IsSpecialOffer = true;
    full.AmazonProductID = "amazon";
    // The copy gets a new timer list. If the old one were extended instead, this entry would
    // appear in front of the two expected ones.
    full.SaleTimerIDs = {"old"};

    // Called without a StoreData, so the result depends on the three arguments here: the source
    // item, the new id and the new reference price.
    auto sale = PopulateStoreData::CreateSaleVersion(full, "sale", 1.5f);
    EXPECT_EQ(sale->ID, "sale");
    // The new id serves as the product id for both platform stores as well.
    EXPECT_EQ(sale->AppleProductID, "sale");
    EXPECT_EQ(sale->GooglePlayProductID, "sale");
    EXPECT_FLOAT_EQ(sale->ReferencePriceUSD, 1.5f);
    EXPECT_EQ(sale->TitleKey, "T");
    EXPECT_EQ(sale->IAPProductType, IAPProductType::BUNDLE);
    EXPECT_EQ(sale->DescriptionKey, "D");
    EXPECT_EQ(sale->ContentsNoteKey, "N");
    EXPECT_EQ(sale->InkReward(), 10);
    EXPECT_EQ(sale->VuzezEdirReward(), 20);
    EXPECT_EQ(sale->AccessoryTokenReward(), 2);
    EXPECT_EQ(sale->CharacterUnlocks, full.CharacterUnlocks);
    EXPECT_EQ(sale->CharacterSkinUnlocks, full.CharacterSkinUnlocks);
    EXPECT_EQ(sale->CosmeticUnlocks, full.CosmeticUnlocks);
    EXPECT_TRUE(sale->UnlocksAllAbilitySlots && sale->UnlocksAllAbilities && sale->HideWhenCharactersOwned);
    EXPECT_EQ(sale->SeasonalOfferingID, "Halloween");
    // IsDisabled is among the copied flags, so a sale copy made from a disabled item starts out
    // disabled too.
    EXPECT_TRUE(sale->IsDisabled && sale->IsOneTimePurchase && sale->IsPromotion);
    EXPECT_EQ(sale->PromotionKey, "P");
    EXPECT_EQ(sale->IconSpriteID, "I");
    EXPECT_EQ(sale->IconSpriteAtlasID, "A");
    // The source never set this flag or a header, so both come from CreateSaleVersion itself.
    EXPECT_TRUE(sale->IsPopular);
    EXPECT_EQ(sale->PopularHeader, "SALE!");
    // The link back to the source uses its id, here full, and is stored in two fields.
    EXPECT_EQ(sale->DiscountFromID, "full");
    EXPECT_EQ(sale->SaleOfID, "full");
    EXPECT_EQ(sale->SaleTimerIDs, (std::vector<std::string>{"bundle_sale", "sale"}));
    // Left at their constructor values.
    EXPECT_FALSE(sale->IsSpecialOffer);
    // The source held 3, so a value of 0 shows that the bonus was left out.
    EXPECT_EQ(sale->BonusInkReward(), 0);
    // The source had an Amazon id. It is neither copied nor replaced by the new id, unlike the
    // other two platform ids.
    EXPECT_TRUE(sale->AmazonProductID.empty());
    EXPECT_FALSE(sale->IsPriceSale || sale->IsInkSale || sale->IsVuzezEdirSale);
    EXPECT_EQ(sale->SalePrice, 0.0f);
    EXPECT_EQ(sale->SaleInkAmount(), 0);
    EXPECT_EQ(sale->SaleVuzezEdirAmount(), 0);
    // The lists are the copy's own.
    sale->CharacterSkinUnlocks.push_back("more");
    // The source still has its one skin after the copy's list has grown, so changing a sale item
    // cannot alter the full-price product.
    EXPECT_EQ(full.CharacterSkinUnlocks.size(), 1u);
}

}  // namespace
}  // namespace kvo::zeph::test
