#include "framework/caching/cache_group_vo.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "framework/caching/cache_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"

namespace velmo {

namespace {

int64_t SaturatingAdd(int64_t total, int64_t bytes) {
    if (bytes > 0 && total > std::numeric_limits<int64_t>::max() - bytes) {
        return std::numeric_limits<int64_t>::max();
    }
    return total + bytes;
}

}  // namespace

bool CacheGroupVO::IsValidItemID(const std::string& itemID) {
    if (itemID.empty() || itemID == "." || itemID == "..") return false;
    return itemID.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool CacheGroupVO::IsInsideGroupFolder(const std::string& path) const {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(CacheManager::sz_CacheFolder + "/" + ID + "/").lexically_normal();
    const fs::path file = fs::path(path).lexically_normal();
    if (file.parent_path() != folder.parent_path()) return false;
    const std::string name = file.filename().string();
    return !name.empty() && name != "." && name != "..";
}

std::shared_ptr<CacheItemVO> CacheGroupVO::GetItem(const std::string& itemID) const {
    const std::shared_ptr<CacheItemVO>* item = m_Items.find(itemID);
    return item ? *item : nullptr;
}

void CacheGroupVO::AddItem(const std::shared_ptr<CacheItemVO>& itemVO) {
    if (!itemVO || m_Items.contains(itemVO->ID)) return;
    m_Items.set(itemVO->ID, itemVO);
    Attach(*itemVO);
    m_BytesTotal = SaturatingAdd(m_BytesTotal, itemVO->BytesTotal);
}

void CacheGroupVO::ReplaceItemBytes(int64_t previousBytes, int64_t bytes) {
    m_BytesTotal = SaturatingAdd(std::max<int64_t>(0, m_BytesTotal - previousBytes), bytes);
}

void CacheGroupVO::RemoveItem(const std::shared_ptr<CacheItemVO>& itemVO) {
    if (!itemVO || GetItem(itemVO->ID) != itemVO) return;
    m_Items.erase(itemVO->ID);
    m_BytesTotal = std::max<int64_t>(0, m_BytesTotal - itemVO->BytesTotal);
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
        if (!item || item->ID.empty() || item->ID != id) continue;
        if (!IsValidItemID(id) || item->BytesTotal < 0) {
            platform::log::warning(platform::base::format(
                "[Cache Manager] - Dropped an invalid item of Group {0}: ID \"{1}\", BytesTotal {2}", ID,
                std::string_view(id.data(), std::min(id.find('\0'), id.size())), item->BytesTotal));
            continue;
        }
        kept.set(id, item);
    }
    m_Items = std::move(kept);
    m_BytesTotal = 0;
    for (const auto& [id, item] : m_Items) {
        m_BytesTotal = SaturatingAdd(m_BytesTotal, item->BytesTotal);
        Attach(*item);
    }
}

void CacheGroupVO::Attach(CacheItemVO& item) {
    item.Group = weak_from_this();
    item.DiskFilePath = CacheManager::sz_CacheFolder + "/" + ID + "/" + item.ID;
    // No file operation of the item may reach outside the group's folder.
    if (!IsValidItemID(item.ID) || !IsInsideGroupFolder(item.DiskFilePath)) item.DiskFilePath.clear();
}

void CacheGroupVO::describe(platform::codec::json::Schema<CacheGroupVO>& s) {
    s.field("Items", &CacheGroupVO::m_Items);
}

}  // namespace velmo
