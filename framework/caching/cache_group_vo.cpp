#include "framework/caching/cache_group_vo.hpp"

#include <algorithm>

#include "framework/caching/cache_manager.hpp"

namespace velmo {

std::shared_ptr<CacheItemVO> CacheGroupVO::GetItem(const std::string& itemID) const {
    const std::shared_ptr<CacheItemVO>* item = m_Items.find(itemID);
    return item ? *item : nullptr;
}

void CacheGroupVO::AddItem(const std::shared_ptr<CacheItemVO>& itemVO) {
    if (!itemVO || m_Items.contains(itemVO->ID)) return;
    m_Items.set(itemVO->ID, itemVO);
    Attach(*itemVO);
    m_BytesTotal += itemVO->BytesTotal;
}

void CacheGroupVO::RemoveItem(const std::shared_ptr<CacheItemVO>& itemVO) {
    if (!itemVO || GetItem(itemVO->ID) != itemVO) return;
    m_Items.erase(itemVO->ID);
    m_BytesTotal -= itemVO->BytesTotal;
}

std::vector<std::shared_ptr<CacheItemVO>> CacheGroupVO::GetDateSortedItems() const {
    std::vector<std::shared_ptr<CacheItemVO>> items;
    items.reserve(m_Items.size());
    for (const auto& [id, item] : m_Items) items.push_back(item);
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->UTCExpiryDate < b->UTCExpiryDate; });
    return items;
}

void CacheGroupVO::AfterDecode() {
    // An item without its own id would name the group's folder as its file.
    ItemTable kept;
    for (const auto& [id, item] : m_Items) {
        if (item && !item->ID.empty() && item->ID == id) kept.set(id, item);
    }
    m_Items = std::move(kept);
    m_BytesTotal = 0;
    for (const auto& [id, item] : m_Items) {
        m_BytesTotal += item->BytesTotal;
        Attach(*item);
    }
}

void CacheGroupVO::Attach(CacheItemVO& item) {
    item.Group = weak_from_this();
    item.DiskFilePath = CacheManager::sz_CacheFolder + "/" + ID + "/" + item.ID;
}

void CacheGroupVO::describe(platform::codec::json::Schema<CacheGroupVO>& s) {
    s.field("Items", &CacheGroupVO::m_Items);
}

}  // namespace velmo
