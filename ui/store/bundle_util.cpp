/*
 * Decides which in-app products the store may offer, what they grant and how they read. It keeps
 * no state: the helpers fetch user, catalogue and timers through the application on each call and
 * give null while these are absent. Eligibility comes in layers: IsEligibleIgnoringDiscounts
 * follows a sale copy to its base, IsOfferEligible also rejects an item with a discounted version
 * on offer, and IsAvailableInStore adds the unseen-offer test. The discount test calls
 * IsAvailableInStore for the cheaper bundle, so the layers recurse along the discount links.
 */
#include "ui/store/bundle_util.hpp"

#include <algorithm>
#include <cmath>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/base/text.hpp"
#include "platform/core/clock.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/ability_constants.hpp"
#include "run/constants/character_constants.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "run/definitions/cosmetics_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "ui/store/iap_manager.hpp"
#include "ui/store/store_data.hpp"
#include "ui/store/store_item_sale_data.hpp"
#include "ui/store/timer_data.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

namespace {

ZEPHApplication* App() {
    return ZEPHApplication::Instance();
}

// Null until the application reports its user data as initialized; the ownership tests then answer
// false and the grants do nothing.
std::shared_ptr<UserData> User() {
    ZEPHApplication* app = App();
    return app && app->UserDataIsInitialized() ? app->UserData() : nullptr;
}

std::shared_ptr<AppData> Content() {
    ZEPHApplication* app = App();
    return app ? app->AppData() : nullptr;
}

std::shared_ptr<StoreData> Store() {
    auto appData = Content();
    return appData ? appData->Store : nullptr;
}

std::shared_ptr<GameDefinition> Definition() {
    auto appData = Content();
    return appData ? appData->GameDefinition : nullptr;
}

// Falls back to the key itself when there is no locale manager, so callers always have a string to
// format.
std::string Copy(const std::string& key) {
    ZEPHApplication* app = App();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

// The store's localized price of the product, when the store has it.
std::optional<float> StorePrice(const std::string& id) {
    ZEPHApplication* app = App();
    if (!app || !app->IAPManager) return std::nullopt;
    auto product = app->IAPManager->GetProductByID(id);
    if (!product) return std::nullopt;
    return product->metadata.localizedPrice.toFloat();
}

std::shared_ptr<CosmeticDefinition> FindCosmetic(const std::string& id) {
    auto definition = Definition();
    if (!definition || !definition->CosmeticsDefinition) return nullptr;
    return definition->CosmeticsDefinition->GetCosmeticByID(id);
}

// Now, by the application's clock, in whole seconds since 1970-01-01 UTC.
int32_t NowSeconds() {
    ZEPHApplication* app = App();
    const platform::base::DateTime now = app ? app->ServerTimeUTC() : platform::clock().utcNow();
    return int32_t(now.toUnixSeconds());
}

}  // namespace

std::string BundleUtil::GetBaseID(const IAPStoreItemVO& item) {
    return item.SaleOfID.empty() ? item.ID : item.SaleOfID;
}

std::shared_ptr<IAPStoreItemVO> BundleUtil::FindStoreItem(const std::string& id) {
    auto store = Store();
    if (id.empty() || !store) return nullptr;
    for (const auto& candidate : store->IAPStoreItems) {
        if (candidate && candidate->ID == id) return candidate;
    }
    return nullptr;
}

// A repeatable item is never owned. If B and C are sale copies of A, buying B makes A, B and C
// owned, provided each is one-time: GetBaseID turns them all into A, and the loop then finds B
// among the copies of A.
bool BundleUtil::IsOwned(const IAPStoreItemVO& item) {
    auto user = User();
    if (!user || !item.IsOneTimePurchase) return false;
    const std::string baseID = GetBaseID(item);
    if (user->HasPurchasedOneTimeIAP(baseID)) return true;
    auto store = Store();
    if (!store) return false;
    for (const auto& candidate : store->IAPStoreItems) {
        if (candidate && candidate->SaleOfID == baseID && user->HasPurchasedOneTimeIAP(candidate->ID))
            return true;
    }
    return false;
}

bool BundleUtil::OwnsAllCharacterUnlocks(const IAPStoreItemVO& item) {
    auto user = User();
    // all_of is true for an empty list, so a bundle without characters has to be turned away first
    // or it would count as fully owned.
    if (!user || item.CharacterUnlocks.empty()) return false;
    return std::all_of(item.CharacterUnlocks.begin(), item.CharacterUnlocks.end(),
                       [&](CharacterType c) { return user->IsCharacterUnlocked(c); });
}

bool BundleUtil::OwnsAllCosmeticUnlocks(const IAPStoreItemVO& item) {
    auto user = User();
    if (!user || item.CosmeticUnlocks.empty()) return false;
    for (const std::string& id : item.CosmeticUnlocks) {
        auto cosmetic = FindCosmetic(id);
        // An id missing from the definitions is passed over, so it can't keep a bundle on sale
        // that has nothing left to give.
        if (!cosmetic) continue;
        for (CharacterType character : CharacterConstants::CHARACTER_ORDER) {
            // A cosmetic must be owned on every character that supports it; one missing pair is
            // enough for false.
            if (cosmetic->SupportsCharacter(character) && !user->IsCosmeticOwned(character, id)) return false;
        }
    }
    return true;
}

bool BundleUtil::IsSaleActive(const IAPStoreItemVO& item) {
    auto appData = Content();
    if (!appData || !appData->Timers) return false;
    // One active timer is enough. Ids without a timer are passed over, and an item with no timer
    // ids is never on sale.
    for (const std::string& id : item.SaleTimerIDs) {
        const std::shared_ptr<TimerData>* timer = appData->Timers->find(id);
        if (timer && *timer && (*timer)->IsTimerActive(NowSeconds())) return true;
    }
    return false;
}

std::optional<int64_t> BundleUtil::GetActiveTimedSaleQuantity(const IAPStoreItemVO& item) {
    auto appData = Content();
    if (!appData || !appData->Timers) return std::nullopt;
    for (const auto& sale : item.StoreItemSaleData) {
        if (!sale) continue;
        const std::shared_ptr<TimerData>* timer = appData->Timers->find(sale->ID);
        if (timer && *timer && (*timer)->IsTimerActive(NowSeconds())) return sale->Quantity;
    }
    return std::nullopt;
}

int64_t BundleUtil::GetAwardedVuzezEdir(const IAPStoreItemVO& item) {
    // The fallback is for the case of no running sale; a running sale with quantity 0 still grants
    // 0.
    return GetActiveTimedSaleQuantity(item).value_or(item.AwardedVuzezEdir());
}

bool BundleUtil::IsEligibleIgnoringDiscounts(const IAPStoreItemVO& start) {
    auto user = User();
    const IAPStoreItemVO* item = &start;
    // A sale copy leads to its base; a chain longer than the catalogue is a loop.
    auto store = Store();
    // With 3 products at most 4 passes run, enough for any chain without repeats. If A and B name
    // each other as base, the passes run out and the answer is false.
    size_t hops = store ? store->IAPStoreItems.size() + 1 : 1;
    while (item && hops-- > 0) {
        ZEPHApplication* app = App();
        // The tests in this loop apply to every item on the way, so a disabled or owned base also
        // takes its sale copies off the store.
        if (item->IsDisabled || IsOwned(*item)) return false;
        if (item->HideWhenCharactersOwned && OwnsAllCharacterUnlocks(*item)) return false;
        if (!item->SeasonalOfferingID.empty() &&
            !(app && app->IsSeasonalOfferingActive(item->SeasonalOfferingID)))
            return false;
        if (OwnsAllCosmeticUnlocks(*item)) return false;
        const bool unlocked = user && user->HasUnlockedIAPOffer(item->ID);
        // An item that is no sale copy ends the walk: a plain one is eligible, a special offer
        // needs to have been unlocked for the player.
        if (item->SaleOfID.empty()) return !item->IsSpecialOffer || unlocked;
        // A sale copy that is itself an unlocked special offer stands on its own; neither its sale
        // timers nor its base are looked at.
        if (item->IsSpecialOffer && unlocked) return true;
        auto base = FindStoreItem(item->SaleOfID);
        if (!base || !IsSaleActive(*item)) return false;
        // The local pointer ends with this pass, but the catalogue held in store keeps the product
        // alive for the next one.
        item = base.get();
    }
    return false;
}

bool BundleUtil::IsDiscountedVersionAvailable(const IAPStoreItemVO& item) {
    auto store = Store();
    if (!store) return false;
    for (const auto& bundle : store->GetBundleStoreItems()) {
        // The id comparison keeps an item that names itself as its discount source from asking
        // about itself without end.
        if (bundle->DiscountFromID == item.ID && bundle->ID != item.ID && IsAvailableInStore(*bundle))
            return true;
    }
    return false;
}

bool BundleUtil::IsOfferEligible(const IAPStoreItemVO& item) {
    return IsEligibleIgnoringDiscounts(item) && !IsDiscountedVersionAvailable(item);
}

bool BundleUtil::IsAvailableInStore(const IAPStoreItemVO& item) {
    const std::string offerID = GetOfferID(item);
    std::shared_ptr<IAPStoreItemVO> offerHolder;
    const IAPStoreItemVO* offer = &item;
    if (offerID != item.ID) {
        // Holds the product for as long as the raw offer pointer below is in use.
        offerHolder = FindStoreItem(offerID);
        if (!offerHolder) return IsOfferEligible(item);
        offer = offerHolder.get();
    }
    auto user = User();
    if (offer->IsSpecialOffer && user) {
        const auto& unseen = user->GetUnseenIAPOffers();
        // The unseen test uses the offer's id while eligibility uses the item's own. A sale copy
        // of a special offer thus stays out of the store until its base offer has been seen.
        if (std::find(unseen.begin(), unseen.end(), offer->ID) != unseen.end()) return false;
    }
    return IsOfferEligible(item);
}

std::string BundleUtil::GetOfferID(const IAPStoreItemVO& item) {
    // A sale copy that is a special offer is an offer of its own. Otherwise, copy B of special
    // offer A gives A, while a copy of a plain bundle, or of a missing base, keeps its own id.
    if (item.SaleOfID.empty() || item.IsSpecialOffer) return item.ID;
    auto base = FindStoreItem(item.SaleOfID);
    return base && base->IsSpecialOffer ? base->ID : item.ID;
}

std::shared_ptr<IAPStoreItemVO> BundleUtil::GetDisplayVersion(const std::string& offerID) {
    auto store = Store();
    if (!store) return nullptr;
    for (const auto& bundle : store->GetBundleStoreItems()) {
        // The first match in bundle order wins. Discounts are ignored here, and the fallback below
        // is returned without an eligibility test, so a result doesn't prove that the offer can be
        // bought.
        if (bundle->SaleOfID == offerID && IsSaleActive(*bundle) && IsEligibleIgnoringDiscounts(*bundle))
            return bundle;
    }
    return store->GetIAPStoreItemByID(offerID);
}

void BundleUtil::GrantBundleContents(const IAPStoreItemVO& item) {
    auto user = User();
    if (!user) return;
    for (CharacterType character : item.CharacterUnlocks) user->UnlockCharacter(character);
    for (const std::string& skin : item.CharacterSkinUnlocks) user->GiveCharacterSkin(skin);
    if (item.UnlocksAllAbilitySlots) user->SetUnlockedAbilitySlotCount(3);
    if (item.UnlocksAllAbilities) {
        for (AbilityType ability : AbilityConstants::ABILITY_ORDER) user->UnlockAbility(ability);
    }
    GrantCosmeticUnlocks(item);
    user->GiveAccessoryTokens(item.AccessoryTokenReward());
}

void BundleUtil::GrantCosmeticUnlocks(const IAPStoreItemVO& item) {
    auto user = User();
    if (!user) return;
    for (const std::string& id : item.CosmeticUnlocks) {
        // Unknown ids are skipped here just as OwnsAllCosmeticUnlocks skips them, so a bundle with
        // such an id can still become fully owned.
        if (FindCosmetic(id)) user->GiveCosmetic(id);
    }
}

std::string BundleUtil::GetContentsSummary(const IAPStoreItemVO& item, bool includeNote) {
    using platform::base::format;
    std::vector<std::string> lines;
    if (item.AwardedInk() > 0)
        lines.push_back(
            format(Copy("CP_BUNDLE_CONTENT_INK"), QuantityUtil::FormatQuantityLongForm(item.AwardedInk())));
    if (item.AwardedVuzezEdir() > 0)
        lines.push_back(format(Copy("CP_BUNDLE_CONTENT_VUZEZ_EDIR"),
                               QuantityUtil::FormatQuantityLongForm(item.AwardedVuzezEdir())));
    for (CharacterType character : item.CharacterUnlocks)
        lines.push_back(
            format(Copy("CP_BUNDLE_CONTENT_CHARACTER"), Copy(GetCharacterShortNameKey(character))));
    if (!item.CharacterSkinUnlocks.empty())
        lines.push_back(format(Copy("CP_BUNDLE_CONTENT_SKINS"), int64_t(item.CharacterSkinUnlocks.size())));
    if (!item.CosmeticUnlocks.empty())
        lines.push_back(format(Copy("CP_BUNDLE_CONTENT_COSMETICS"), int64_t(item.CosmeticUnlocks.size())));
    if (item.UnlocksAllAbilitySlots) lines.push_back(Copy("CP_BUNDLE_CONTENT_ABILITY_SLOTS"));
    if (item.UnlocksAllAbilities) lines.push_back(Copy("CP_BUNDLE_CONTENT_ABILITIES"));
    // A bundle with nothing to list gives an empty text even if it has a note.
    if (lines.empty()) return "";
    for (size_t i = 0; i < lines.size(); ++i) {
        // Upper-casing comes before the wrapping, so the extra style's own text keeps its case.
        // Ink plus two characters gives three lines, with the second and third wrapped.
        lines[i] = platform::base::toUpperInvariant(lines[i]);
        if (i > 0) lines[i] = format(Copy("CP_BUNDLE_CONTENT_EXTRA"), lines[i]);
    }
    // Added after the loop, so the note gets its own style and not the extra one.
    if (includeNote && !item.ContentsNoteKey.empty())
        lines.push_back(format(Copy("CP_BUNDLE_CONTENT_NOTE"),
                               platform::base::toUpperInvariant(Copy(item.ContentsNoteKey))));
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

std::string BundleUtil::GetCharacterShortNameKey(CharacterType character) {
    switch (character) {
        case CharacterType::GRUMO:
            return "CP_CHARACTER_SHORT_NAME_GRUMO";
        case CharacterType::VESKA:
            return "CP_CHARACTER_SHORT_NAME_VESKA";
        // Any character other than the two above reads as NUBBO.
        default:
            return "CP_CHARACTER_SHORT_NAME_NUBBO";
    }
}

std::string BundleUtil::GetHeaderText(const IAPStoreItemVO& item) {
    if (item.DiscountFromID.empty()) return item.PopularHeader;
    const std::optional<float> storePrice = StorePrice(item.ID);
    const std::optional<float> storeBasePrice = StorePrice(item.DiscountFromID);
    const float price = storePrice.value_or(item.ReferencePriceUSD);
    float basePrice = 0.0f;
    if (storeBasePrice) {
        basePrice = *storeBasePrice;
    } else {
        auto base = FindStoreItem(item.DiscountFromID);
        if (!base) return item.PopularHeader;
        basePrice = base->ReferencePriceUSD;
    }
    // Both prices must come from the same source. A localized store price against a reference
    // price in US dollars would compare two currencies, so a mixed pair shows the popular header,
    // as does a price of zero or less.
    if (storePrice.has_value() != storeBasePrice.has_value() || price <= 0.0f || basePrice <= 0.0f)
        return item.PopularHeader;
    // A price of 7.99 against 9.99 gives 20. In the default rounding mode halves go to the even
    // number: 7 against 8 is 12.5 and shows 12.
    const float percent = std::nearbyint((1.0f - price / basePrice) * 100.0f);
    // A price that is no lower, or lower by too little to round to 1 percent, is not announced as
    // a discount.
    if (percent <= 0.0f) return item.PopularHeader;
    return platform::base::format(Copy("CP_STORE_BUNDLE_DISCOUNT"), int64_t(percent));
}

std::optional<std::string> BundleUtil::GetHeader(const IAPStoreItemVO& item) {
    std::string text = GetHeaderText(item);
    if (text.empty()) return std::nullopt;
    return platform::base::toUpperInvariant(text);
}

}  // namespace kvo::zeph
