#pragma once
// One cache group: its configuration (never written) and its items (the manifest's "Items").
// Held by std::shared_ptr; its items point back at it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/caching/cache_item_vo.hpp"
#include "framework/caching/caching_constants.hpp"
#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/date_time.hpp"
#include "platform/base/ordered_map.hpp"

namespace velmo {

class CacheGroupVO : public VAbstractDataVO, public std::enable_shared_from_this<CacheGroupVO> {
public:
    using ItemTable = platform::base::OrderedMap<std::string, std::shared_ptr<CacheItemVO>>;

    CacheGroupVO() = default;

    std::string ID;
    int64_t MaxBytesTotal = CachingConstants::MAX_BYTES_UNLIMITED;
    platform::base::TimeSpan DefaultExpiry = CachingConstants::NO_EXPIRY;
    bool ExpectsHashVerification = false;

    // The sum of the items' sizes.
    int64_t BytesTotal() const { return m_BytesTotal; }
    void SetBytesTotal(int64_t bytesTotal) { m_BytesTotal = bytesTotal; }
    // One item's size changed; the total saturates instead of overflowing.
    void ReplaceItemBytes(int64_t previousBytes, int64_t bytes);

    bool ContainsItem(const std::string& itemID) const { return m_Items.contains(itemID); }
    // The item, or none.
    std::shared_ptr<CacheItemVO> GetItem(const std::string& itemID) const;
    // Ignored when the id is present; otherwise the item joins: its group, file path and size.
    void AddItem(const std::shared_ptr<CacheItemVO>& itemVO);
    // Only this very item leaves (not another one that took its id later), with its size.
    void RemoveItem(const std::shared_ptr<CacheItemVO>& itemVO);
    // The items by expiry date, earliest first; equal dates keep the table's order.
    std::vector<std::shared_ptr<CacheItemVO>> GetDateSortedItems() const;
    // After the manifest was read: entries that are empty, whose id differs from their key, whose id
    // is no plain file name or whose size is negative are dropped with a warning, the total is
    // recomputed (saturating) and each item gets its group and file path.
    void AfterDecode();

    // A plain file name: not empty, not "." or "..", no separator, no NUL.
    static bool IsValidItemID(const std::string& itemID);
    // Whether the path lies inside this group's folder, compared on the normalised path.
    bool IsInsideGroupFolder(const std::string& path) const;

    const ItemTable& Items() const { return m_Items; }

    static void describe(platform::codec::json::Schema<CacheGroupVO>& s);

private:
    void Attach(CacheItemVO& item);

    int64_t m_BytesTotal = 0;
    ItemTable m_Items;
};

}  // namespace velmo
