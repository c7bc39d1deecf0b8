/*
 * Maps the promotion, special offer and timed sale fields of a store record to their JSON names,
 * after inheriting those of the base item.
 */
#include "ui/store/abstract_promotable_store_item_vo.hpp"

namespace kvo::zeph {

void AbstractPromotableStoreItemVO::describe(
    platform::codec::json::Schema<AbstractPromotableStoreItemVO>& s) {
    using P = AbstractPromotableStoreItemVO;
    s.inherit<AbstractStoreItemVO>();
    s.field("IsPromotion", &P::IsPromotion);
    s.field("PromotionKey", &P::PromotionKey);
    s.field("IsSpecialOffer", &P::IsSpecialOffer);
    s.field("StoreItemSaleData", &P::StoreItemSaleData);
}

}  // namespace kvo::zeph
