#pragma once
// Rules of the store's bundles over the catalogue's in-app products: ownership (through sale
// copies), eligibility, the version of an offer to display, the offer a purchase belongs to,
// what a bundle grants, how its contents and header read, and the content badges laid over a
// bundle's picture.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vector.hpp"
#include "run/constants/character_type.hpp"

namespace platform::render {
class Sprite;
}
namespace platform::ui {
class Image;
class RectTransform;
}  // namespace platform::ui

namespace kvo::zeph {

class IAPStoreItemVO;

class BundleUtil {
public:
    BundleUtil() = delete;

    static constexpr const char* BADGE_OBJECT_NAME = "BundleContentBadge";
    static constexpr float MAX_BADGE_SIZE = 0.45f;
    static constexpr const char* INK_ICON_PREFIX = "IAPIconInk";
    static constexpr float CHARACTER_HEAD_WIDTH = 0.9f;
    static constexpr float CLUSTER_BADGE_SIZE = 0.42f;
    static constexpr float CLUSTER_STEP_X = 0.06f;
    static constexpr float CLUSTER_STEP_Y = 0.26f;
    static constexpr float CLUSTER_BOTTOM = 0.02f;

    // SaleOfID when set, else ID.
    static std::string GetBaseID(const IAPStoreItemVO& item);
    // The first catalogue product with that id, without side effects; null for an empty id.
    static std::shared_ptr<IAPStoreItemVO> FindStoreItem(const std::string& id);

    // A one-time item whose base id, or any sale copy of that base, the player bought.
    static bool IsOwned(const IAPStoreItemVO& item);
    static bool OwnsAllCharacterUnlocks(const IAPStoreItemVO& item);
    // Unknown cosmetic ids count as owned; an empty list does not.
    static bool OwnsAllCosmeticUnlocks(const IAPStoreItemVO& item);
    static bool IsSaleActive(const IAPStoreItemVO& item);
    static bool IsEligibleIgnoringDiscounts(const IAPStoreItemVO& item);
    static bool IsDiscountedVersionAvailable(const IAPStoreItemVO& item);
    // Eligible, and no discounted version of it on offer.
    static bool IsOfferEligible(const IAPStoreItemVO& item);
    // Not while its offer is still unseen.
    static bool IsAvailableInStore(const IAPStoreItemVO& item);
    // The offer a purchase of the item belongs to: a sale copy of a special offer gives its base.
    static std::string GetOfferID(const IAPStoreItemVO& item);
    // An eligible sale copy of the offer on sale now, else the offer itself (null when missing).
    static std::shared_ptr<IAPStoreItemVO> GetDisplayVersion(const std::string& offerID);

    // The quantity of the first timed sale entry whose timer is active now.
    static std::optional<int64_t> GetActiveTimedSaleQuantity(const IAPStoreItemVO& item);
    // The Vuzez Edir a purchase grants now: a running timed sale's quantity, else AwardedVuzezEdir.
    static int64_t GetAwardedVuzezEdir(const IAPStoreItemVO& item);

    // Characters, skins, ability slots, abilities, cosmetics and accessory tokens; no currencies.
    static void GrantBundleContents(const IAPStoreItemVO& item);
    static void GrantCosmeticUnlocks(const IAPStoreItemVO& item);

    // One upper-case line per content, the lines after the first in the extra style, then the
    // note when asked; joined by line feeds.
    static std::string GetContentsSummary(const IAPStoreItemVO& item, bool includeNote);
    static std::string GetCharacterShortNameKey(CharacterType character);
    // The discount against the base price ("{0}% OFF!"), or the popular header.
    static std::string GetHeaderText(const IAPStoreItemVO& item);
    // The same upper-cased; none when empty.
    static std::optional<std::string> GetHeader(const IAPStoreItemVO& item);

    // Badges.
    static std::vector<CharacterType> GetBadgeCharacters(const IAPStoreItemVO& item);
    static std::vector<std::shared_ptr<platform::render::Sprite>> GetCharacterSprites(
        const IAPStoreItemVO& item);
    static void AddSprite(std::vector<std::shared_ptr<platform::render::Sprite>>& sprites,
                          const std::string& atlasID, const std::string& spriteName);
    // The characters' UI libraries the badges need, first occurrence order.
    static std::vector<std::string> GetBadgeLibraries(
        const std::vector<std::shared_ptr<IAPStoreItemVO>>& bundles);
    static platform::ui::RectTransform* CreateBadge(platform::ui::Image& previewImage,
                                                    std::shared_ptr<platform::render::Sprite> sprite,
                                                    platform::Vec2 anchorMin, platform::Vec2 anchorMax);
    // Removes the old badges and lays out the item's.
    static void ApplyContentBadges(platform::ui::Image* previewImage, const IAPStoreItemVO* item);
};

}  // namespace kvo::zeph
