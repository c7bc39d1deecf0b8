/*
 * Binds a sale's timer id and Ink quantity to their JSON keys.
 */
#include "ui/store/store_item_sale_data.hpp"

namespace kvo::zeph {

void StoreItemSaleData::describe(platform::codec::json::Schema<StoreItemSaleData>& s) {
    s.field("ID", &StoreItemSaleData::ID);
    s.field("Quantity", &StoreItemSaleData::Quantity);
}

}  // namespace kvo::zeph
