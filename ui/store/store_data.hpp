#pragma once
// The store catalogue: in-app purchase items and rewarded-ad items, looked up by id.
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/core/log.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/iap_store_item_vo.hpp"

namespace kvo::zeph {

class StoreData : public velmo::VAbstractDataVO {
public:
    std::vector<std::shared_ptr<IAPStoreItemVO>> IAPItems;
    std::vector<std::shared_ptr<AdStoreItemVO>> AdItems;

    // The item with that id, or null.
    std::shared_ptr<IAPStoreItemVO> GetIAPStoreItemByID(const std::string& id) const {
        for (const auto& item : IAPItems)
            if (item && item->ID == id) return item;
        return nullptr;
    }
    // Null, with an error logged, for an id the catalogue does not hold.
    std::shared_ptr<AdStoreItemVO> GetAdStoreItemByID(const std::string& id) const {
        for (const auto& item : AdItems)
            if (item && item->ID == id) return item;
        platform::log::error("[StoreData] failed to get AdStoreItem " + id);
        return nullptr;
    }

    static void describe(platform::codec::json::Schema<StoreData>& s);
};

}  // namespace kvo::zeph
