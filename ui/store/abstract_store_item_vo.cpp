/*
 * Maps the id and title that store records inherit to their JSON names.
 */
#include "ui/store/abstract_store_item_vo.hpp"

namespace kvo::zeph {

void AbstractStoreItemVO::describe(platform::codec::json::Schema<AbstractStoreItemVO>& s) {
    s.field("ID", &AbstractStoreItemVO::ID);
    s.field("TitleKey", &AbstractStoreItemVO::TitleKey);
}

}  // namespace kvo::zeph
