/*
 * Turns the catalogue's purchase items into entries for the platform store and hands them over as
 * one complete list.
 */
#include "ui/store/stock_purchase_store.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/base/decimal.hpp"
#include "platform/services/store_control.hpp"
#include "ui/store/iap_store_item_vo.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph {

void StockPurchaseStore(const StoreData& catalogue) {
    std::vector<platform::services::CatalogueEntry> entries;
    for (const auto& item : catalogue.IAPStoreItems) {
        // Rounding to whole cents removes the float error: 4.99 becomes 499 with two decimal
        // places.
        const platform::base::Decimal price(int64_t(std::lround(double(item->ReferencePriceUSD) * 100.0)), 2);
        // The Google Play id is the key when there is one, otherwise the item's own id.
        entries.push_back({item->GooglePlayProductID.empty() ? item->ID : item->GooglePlayProductID,
                           {"$" + price.toString(), item->TitleKey, "USD", price},
                           true});
    }
    platform::services::StoreControl().setCatalogue(std::move(entries));
}

}  // namespace kvo::zeph
