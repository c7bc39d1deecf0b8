#include "ui/store/store_data.hpp"

namespace kvo::zeph {

void StoreData::describe(platform::codec::json::Schema<StoreData>& s) {
    s.field("IAPItems", &StoreData::IAPItems);
    s.field("AdItems", &StoreData::AdItems);
}

}  // namespace kvo::zeph
