/*
 * Fills the store catalogue from constant tables: ad items first, then ink packs, bundles and sale
 * copies of bundles, and at the end the item order and the thresholds for offers. The Make
 * functions each turn one row into one item. Order matters in Populate: computed skin and cosmetic
 * lists go into a bundle before its sale copy is made, disabled items are dropped after the copies
 * exist, and HandleAfterJSONDecode runs last on the finished record. Populate appends to the
 * target's item lists and doesn't clear them.
 */
#include "content/populate_store_data.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "content/populate_cosmetics_data.hpp"
#include "run/definitions/cosmetics_definition.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph {

namespace {

// Default icon atlas of IAP items; the four promotion bundles take theirs from
// DIALOG_SPRITES_ATLAS instead.
constexpr const char* STORE_ICONS_ATLAS = "LibraryStoreIconsUIAssets_VUSpriteLookup.template";
constexpr const char* DIALOG_SPRITES_ATLAS = "LibraryGenericDialogSpritesAssets_VUSpriteLookup.template";
// Listed on each sale item ahead of the item's own id, so all sales share this one timer id.
constexpr const char* BUNDLE_SALE_TIMER = "bundle_sale";
constexpr const char* SPECIAL_OFFER = "SPECIAL OFFER";

struct AdRow {
    const char* id;
    const char* context;
    const char* titleKey;
    const char* engageBtnKey;
    // Only store_watch_ink gives ink and only energy_watch_refill sets rewardsEnergy; the other
    // rows give neither.
    int64_t inkReward;
    bool rewardsEnergy;
    const char* iconSpriteID;
    const char* iconSpriteAtlasID;
    double thresholdUntilNextWatch;
    int64_t vuzezEdirCostIfNotAvailable;
};

constexpr AdRow AD_ITEMS[] = {
    {"second_chance_single", "second_chance_single", "Second Chance", "Watch Ad", 0, false, "", "", 0, 1000},
    {"daily_reward_single", "daily_reward", "Daily Reward", "Watch Ad", 0, false, "", "", 0, 0},
    {"energy_watch_refill", "energy_refill", "Refill Energy", "Watch Ad", 0, true, "", "", 0, 0},
    {"pre_game_boost", "pre_game_boost", "", "", 0, false, "", "", 0, 1000},
    {"store_watch_ink", "store_ink", "", "", 5, false, "InkBottle",
     "LibraryNECUIAssets_VUSpriteLookup.template", 43200, 0},
};

struct InkPackRow {
    const char* id;
    const char* titleKey;
    int64_t inkReward;
    // Handed to a setter of its own, next to inkReward: tier 2 passes 125 and 25.
    int64_t bonusInkReward;
    const char* iconSpriteID;
    const char* popularHeader;  // null: not popular
};

constexpr InkPackRow INK_PACKS[] = {
    {"zph_ink_tier_1", "Handful of Ink", 50, 0, "IAPIconInkHandful", nullptr},
    {"zph_ink_tier_2", "Stockpile of Ink", 125, 25, "IAPIconInkPile", "MOST POPULAR!"},
    {"zph_ink_tier_3", "Bathtub of Ink", 200, 50, "IAPIconInkBathtub", nullptr},
    {"zph_ink_tier_4", "Pool of Ink", 500, 150, "IAPIconInkPool", nullptr},
    {"zph_ink_tier_5", "River of Ink", 1100, 350, "IAPIconInkRiver", nullptr},
    {"zph_ink_tier_6", "Ocean of Ink", 2500, 1000, "IAPIconInkOcean", nullptr},
};

// Rows name their fields, and C++ requires the names in declaration order, so moving a field here
// means reordering the rows too. Omitted fields take the default given here. The id, titleKey,
// descriptionKey, price and icon have none and would become null or 0, so each row must set them.
struct BundleRow {
    const char* id;
    // For items that the app stores know under another id: zph_vuzezedir_hardtimes is sold as
    // zph_bundle_tough_luck.
    const char* storeProductID = nullptr;  // null: the id
    const char* titleKey;
    float referencePriceUSD;
    const char* descriptionKey;
    const char* contentsNoteKey = "";
    int64_t ink = 0;
    int64_t vuzezEdir = 0;
    int64_t tokens = 0;
    // The filled vectors rule out a constexpr array like the tables above, so the rows come from a
    // function.
    std::vector<CharacterType> characters = {};
    bool allAbilitySlots = false;
    bool allAbilities = false;
    bool oneTime = false;
    bool hideWhenOwned = false;
    bool specialOffer = false;
    bool promotion = false;
    const char* popularHeader = nullptr;  // null: not popular
    const char* iconSpriteID;
    const char* iconSpriteAtlasID = STORE_ICONS_ATLAS;
    // Set to the ID of the full-price bundle for a sale that is written out as its own row; null
    // otherwise.
    const char* saleOfID = nullptr;
    const char* seasonalOfferingID = "";
};

// Four episode skins, four bonus skins and one studio glow for each of three characters, 27 ids in
// all, from nubbo_episode_1 to veska_studio_glow.
std::vector<std::string> OGSkins() {
    std::vector<std::string> skins;
    for (const char* character : {"nubbo", "grumo", "veska"}) {
        const std::string c = character;
        for (int i = 1; i <= 4; ++i) skins.push_back(c + "_episode_" + std::to_string(i));
        for (int i = 1; i <= 4; ++i) skins.push_back(c + "_bonus_" + std::to_string(i));
        skins.push_back(c + "_studio_glow");
    }
    return skins;
}

// Builds the rows anew on each call. zph_bundle_veska_starter_discount is a sale with its own row,
// 4.99 against 9.99, and therefore has no entry in SALES. The skins of zph_bundle_og_skins_1 and
// the cosmetics of zph_bundle_halloween_cosmetics are added later in Populate.
std::vector<BundleRow> Bundles() {
    const CharacterType GRUMO = CharacterType::GRUMO;
    const CharacterType VESKA = CharacterType::VESKA;
    return {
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
         .storeProductID = "zph_bundle_tough_luck",
         .titleKey = "TOUGH LUCK",
         .referencePriceUSD = 0.99f,
         .descriptionKey = "CP_SPECIAL_OFFER_DESCRIPTION_HARD_TIMES",
         .ink = 50,
         .vuzezEdir = 2000,
         .specialOffer = true,
         .promotion = true,
         .iconSpriteID = "NubboFailure",
         .iconSpriteAtlasID = DIALOG_SPRITES_ATLAS},
        {.id = "zph_vuzezedir_dividends",
         .storeProductID = "zph_bundle_dividends",
         .titleKey = "DIVIDENDS",
         .referencePriceUSD = 2.99f,
         .descriptionKey = "CP_SPECIAL_OFFER_DESCRIPTION_DIVIDENDS",
         .ink = 200,
         .vuzezEdir = 6000,
         .specialOffer = true,
         .promotion = true,
         .iconSpriteID = "NubboDividends",
         .iconSpriteAtlasID = DIALOG_SPRITES_ATLAS},
        {.id = "zph_vuzezedir_rankmaster",
         .storeProductID = "zph_bundle_mastery",
         .titleKey = "MASTERY",
         .referencePriceUSD = 4.99f,
         .descriptionKey = "CP_SPECIAL_OFFER_DESCRIPTION_RANK_MASTER",
         .ink = 350,
         .vuzezEdir = 13000,
         .specialOffer = true,
         .promotion = true,
         .iconSpriteID = "NubboMaster",
         .iconSpriteAtlasID = DIALOG_SPRITES_ATLAS},
        {.id = "zph_vuzezedir_returnchamp",
         .storeProductID = "zph_bundle_dedicated",
         .titleKey = "DEDICATED",
         .referencePriceUSD = 9.99f,
         .descriptionKey = "CP_SPECIAL_OFFER_DESCRIPTION_RETURN_CHAMP",
         .ink = 750,
         .vuzezEdir = 28000,
         .specialOffer = true,
         .promotion = true,
         .iconSpriteID = "NubboChamp",
         .iconSpriteAtlasID = DIALOG_SPRITES_ATLAS},
    };
}

struct SaleRow {
    const char* saleID;
    // The item's ID and not its store product id: the dividends sale names
    // zph_vuzezedir_dividends, not zph_bundle_dividends.
    const char* fullID;
    float salePriceUSD;
};

// Each fullID must match a row of Bundles, because Populate uses the lookup result directly.
constexpr SaleRow SALES[] = {
    {"zph_bundle_grumo_starter_discount", "zph_bundle_grumo_starter", 0.99f},
    {"zph_bundle_og_skins_1_discount", "zph_bundle_og_skins_1", 2.99f},
    {"zph_bundle_mini_discount", "zph_bundle_mini", 0.99f},
    {"zph_bundle_value_discount", "zph_bundle_value", 2.99f},
    {"zph_bundle_dividends_discount", "zph_vuzezedir_dividends", 1.99f},
    {"zph_bundle_mastery_discount", "zph_vuzezedir_rankmaster", 2.99f},
    {"zph_bundle_dedicated_discount", "zph_vuzezedir_returnchamp", 4.99f},
    {"zph_bundle_prestige_starter_discount", "zph_bundle_prestige_starter", 0.99f},
    {"zph_bundle_prestige_boost_discount", "zph_bundle_prestige_boost", 0.99f},
};

std::shared_ptr<AdStoreItemVO> MakeAdItem(const AdRow& row) {
    auto item = std::make_shared<AdStoreItemVO>();
    item->ID = row.id;
    // The same placement for each ad; Context tells them apart.
    item->Placement = "rewarded_video";
    item->Context = row.context;
    item->TitleKey = row.titleKey;
    item->EngageBtnKey = row.engageBtnKey;
    item->InkReward = row.inkReward;
    item->RewardsEnergy = row.rewardsEnergy;
    item->IconSpriteID = row.iconSpriteID;
    item->IconSpriteAtlasID = row.iconSpriteAtlasID;
    item->ThresholdUntilNextWatch = row.thresholdUntilNextWatch;
    item->VuzezEdirCostIfNotAvailable = row.vuzezEdirCostIfNotAvailable;
    return item;
}

// Common base of ink packs and bundles. Both stores get the same product id, which is the item's
// id unless storeProductID is given.
std::shared_ptr<IAPStoreItemVO> MakeProduct(const char* id, const char* storeProductID) {
    auto item = std::make_shared<IAPStoreItemVO>();
    item->ID = id;
    item->AppleProductID = storeProductID ? storeProductID : id;
    item->GooglePlayProductID = item->AppleProductID;
    item->IconSpriteAtlasID = STORE_ICONS_ATLAS;
    return item;
}

std::shared_ptr<IAPStoreItemVO> MakeInkPack(const InkPackRow& row) {
    auto item = MakeProduct(row.id, nullptr);
    item->IAPProductType = IAPProductType::INK;
    item->TitleKey = row.titleKey;
    item->SetInkReward(row.inkReward);
    item->SetBonusInkReward(row.bonusInkReward);
    item->IconSpriteID = row.iconSpriteID;
    // Null leaves both popularity fields as constructed; testing the pointer also avoids building
    // a string from null.
    if (row.popularHeader) {
        item->IsPopular = true;
        item->PopularHeader = row.popularHeader;
    }
    return item;
}

// Leaves CharacterSkinUnlocks and CosmeticUnlocks alone, as Populate fills those for the two
// bundles that have them.
std::shared_ptr<IAPStoreItemVO> MakeBundle(const BundleRow& row) {
    auto item = MakeProduct(row.id, row.storeProductID);
    item->IAPProductType = IAPProductType::BUNDLE;
    item->TitleKey = row.titleKey;
    item->ReferencePriceUSD = row.referencePriceUSD;
    item->DescriptionKey = row.descriptionKey;
    item->ContentsNoteKey = row.contentsNoteKey;
    item->SetInkReward(row.ink);
    item->SetVuzezEdirReward(row.vuzezEdir);
    item->SetAccessoryTokenReward(row.tokens);
    item->CharacterUnlocks = row.characters;
    item->UnlocksAllAbilitySlots = row.allAbilitySlots;
    item->UnlocksAllAbilities = row.allAbilities;
    item->IsOneTimePurchase = row.oneTime;
    item->HideWhenCharactersOwned = row.hideWhenOwned;
    item->IsSpecialOffer = row.specialOffer;
    if (row.promotion) {
        item->IsPromotion = true;
        item->PromotionKey = SPECIAL_OFFER;
    }
    if (row.popularHeader) {
        item->IsPopular = true;
        item->PopularHeader = row.popularHeader;
    }
    item->IconSpriteID = row.iconSpriteID;
    item->IconSpriteAtlasID = row.iconSpriteAtlasID;
    // Does for a hand-written sale row what CreateSaleVersion does for the SALES table: links it
    // to the full-price item and gives it the shared timer plus one of its own.
    if (row.saleOfID) {
        item->DiscountFromID = row.saleOfID;
        item->SaleOfID = row.saleOfID;
        item->SaleTimerIDs = {BUNDLE_SALE_TIMER, row.id};
    }
    item->SeasonalOfferingID = row.seasonalOfferingID;
    return item;
}

}  // namespace

void PopulateStoreData::Populate(StoreData& target) {
    target.CADToBSC = 1800.0f;
    target.MerchRewardValueMultiplier = 1.0f;

    for (const AdRow& row : AD_ITEMS) target.AdStoreItems.push_back(MakeAdItem(row));

    for (const InkPackRow& row : INK_PACKS) target.IAPStoreItems.push_back(MakeInkPack(row));
    // Marks where the bundles start, so the ink packs are left out of the sale lookup.
    const size_t bundlesStart = target.IAPStoreItems.size();
    for (const BundleRow& row : Bundles()) {
        auto bundle = MakeBundle(row);
        // The contents of these two bundles are computed, so they're matched by ID here. This has
        // to happen before the sale copies below: zph_bundle_og_skins_1_discount gets its 27 skins
        // by copying this list.
        if (bundle->ID == "zph_bundle_og_skins_1") {
            for (const std::string& skin : OGSkins()) bundle->CharacterSkinUnlocks.push_back(skin);
        } else if (bundle->ID == "zph_bundle_halloween_cosmetics") {
            for (const std::string& cosmetic : GetPurchasableSeasonalCosmeticIDs("Halloween"))
                bundle->CosmeticUnlocks.push_back(cosmetic);
        }
        target.IAPStoreItems.push_back(bundle);
    }

    // Sale copies are made from the bundles appended above.
    const std::vector<std::shared_ptr<IAPStoreItemVO>> bundles(
        target.IAPStoreItems.begin() + long(bundlesStart), target.IAPStoreItems.end());
    // The lookup runs on a copy of the pointers because push_back may reallocate IAPStoreItems,
    // which would invalidate iterators into it. The sale items themselves aren't searched, so a
    // sale can't be built from another generated sale.
    for (const SaleRow& row : SALES) {
        auto full =
            std::find_if(bundles.begin(), bundles.end(), [&](const auto& b) { return b->ID == row.fullID; });
        // The first star gives the shared_ptr, the second the bundle. A sale of zph_bundle_mini
        // becomes zph_bundle_mini_discount at 0.99 instead of 1.99.
        target.IAPStoreItems.push_back(CreateSaleVersion(**full, row.saleID, row.salePriceUSD));
    }

    // Only the ink packs are put in the order list; bundles and sales are not.
    for (const InkPackRow& row : INK_PACKS) target.IAPStoreItemOrder.push_back(row.id);

    target.StarterBundleTriggerStages = {EpisodeStageType::STAGE_1, EpisodeStageType::STAGE_2};
    target.HardTimesLoseThreshold = 10;
    target.HardTimesBaseTriggerPercentage = 0.7f;
    // The three step lists are in ascending order. DividendsSteps doubles from 5000 up to 160000,
    // and its ongoing step equals that last entry.
    target.ReturnChampSteps = {6, 13, 29, 44, 59, 74, 89};
    target.ReturnChampOngoingStep = 14;
    target.MasterySteps = {3, 6, 9};
    target.MasteryOngoingStep = 2;
    target.DividendsSteps = {5000, 10000, 20000, 40000, 80000, 160000};
    target.DividendsOngoingStep = 160000;
    target.BoostUpgradeBonus = 0.1f;
    target.FreeVuzezEdirAmount = 100;

    // Runs after the sales are made. They copy IsDisabled, so a disabled bundle and its sale are
    // removed together.
    std::erase_if(target.IAPStoreItems, [](const auto& item) { return item->IsDisabled; });
    target.HandleAfterJSONDecode();
}

// Builds a new item and copies field by field, so a field that isn't named here keeps its
// constructed value in the sale. A new bundle field has to be added here if sales should carry it.
std::shared_ptr<IAPStoreItemVO> PopulateStoreData::CreateSaleVersion(const IAPStoreItemVO& full,
                                                                     const std::string& saleID,
                                                                     float salePriceUSD) {
    auto sale = std::make_shared<IAPStoreItemVO>();
    sale->ID = saleID;
    sale->AppleProductID = saleID;
    sale->GooglePlayProductID = saleID;
    sale->ReferencePriceUSD = salePriceUSD;
    sale->TitleKey = full.TitleKey;
    sale->IAPProductType = full.IAPProductType;
    sale->DescriptionKey = full.DescriptionKey;
    sale->ContentsNoteKey = full.ContentsNoteKey;
    sale->SetInkReward(full.InkReward());
    sale->SetVuzezEdirReward(full.VuzezEdirReward());
    sale->SetAccessoryTokenReward(full.AccessoryTokenReward());
    // The sale gets its own copies of the lists; later additions to the full bundle don't reach
    // it.
    sale->CharacterUnlocks.insert(sale->CharacterUnlocks.end(), full.CharacterUnlocks.begin(),
                                  full.CharacterUnlocks.end());
    sale->CharacterSkinUnlocks.insert(sale->CharacterSkinUnlocks.end(), full.CharacterSkinUnlocks.begin(),
                                      full.CharacterSkinUnlocks.end());
    sale->CosmeticUnlocks.insert(sale->CosmeticUnlocks.end(), full.CosmeticUnlocks.begin(),
                                 full.CosmeticUnlocks.end());
    sale->UnlocksAllAbilitySlots = full.UnlocksAllAbilitySlots;
    sale->UnlocksAllAbilities = full.UnlocksAllAbilities;
    sale->HideWhenCharactersOwned = full.HideWhenCharactersOwned;
    sale->SeasonalOfferingID = full.SeasonalOfferingID;
    sale->IsDisabled = full.IsDisabled;
    sale->IsOneTimePurchase = full.IsOneTimePurchase;
    sale->PromotionKey = full.PromotionKey;
    sale->IsPromotion = full.IsPromotion;
    sale->IconSpriteID = full.IconSpriteID;
    sale->IconSpriteAtlasID = full.IconSpriteAtlasID;
    // Replaces the header of the full item: the Grumo starter's STARTER BUNDLE becomes SALE! in
    // its discount.
    sale->IsPopular = true;
    sale->PopularHeader = "SALE!";
    sale->DiscountFromID = full.ID;
    sale->SaleOfID = full.ID;
    sale->SaleTimerIDs = {BUNDLE_SALE_TIMER, saleID};
    return sale;
}

// Builds a fresh cosmetics catalogue on each call and returns the ids in catalogue order. A group
// of linked cosmetics is represented by its first eligible member, as long as that member links to
// the others.
std::vector<std::string> PopulateStoreData::GetPurchasableSeasonalCosmeticIDs(
    const std::string& seasonalOfferingID) {
    CosmeticsDefinition cosmetics;
    PopulateCosmeticsData::Populate(cosmetics);
    std::vector<std::string> result;
    std::set<std::string> skipped;
    for (const auto& cosmetic : cosmetics.Cosmetics) {
        if (!cosmetic->IsPurchasable || cosmetic->IsDevOnly ||
            cosmetic->SeasonalOfferingID != seasonalOfferingID || skipped.contains(cosmetic->ID))
            continue;
        result.push_back(cosmetic->ID);
        // Only cosmetics that are taken reach this line, so links of rejected ones hide nothing.
        // If A links to B and comes first, the result holds A alone; with B first and no link
        // back, it holds both.
        skipped.insert(cosmetic->LinkedCosmetics.begin(), cosmetic->LinkedCosmetics.end());
    }
    return result;
}

}  // namespace kvo::zeph
