#pragma once
// A store item that can carry a promotion label, be a special offer and have timed Ink sales.
#include <memory>
#include <string>
#include <vector>

#include "ui/store/abstract_store_item_vo.hpp"
#include "ui/store/store_item_sale_data.hpp"

namespace kvo::zeph {

class AbstractPromotableStoreItemVO : public AbstractStoreItemVO {
public:
    bool IsPromotion = false;
    // Shown as written.
    std::string PromotionKey;
    // Listed only while unlocked for the player; locked again once bought.
    bool IsSpecialOffer = false;
    std::vector<std::shared_ptr<kvo::zeph::StoreItemSaleData>> StoreItemSaleData;

    static void describe(platform::codec::json::Schema<AbstractPromotableStoreItemVO>& s);
};

}  // namespace kvo::zeph
