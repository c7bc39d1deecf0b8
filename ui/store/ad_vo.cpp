/*
 * Maps an ad request's two strings to JSON, after the inherited store item fields.
 */
#include "ui/store/ad_vo.hpp"

namespace kvo::zeph {

void AdVO::describe(platform::codec::json::Schema<AdVO>& s) {
    s.inherit<AbstractStoreItemVO>();
    s.field("Placement", &AdVO::Placement);
    s.field("Context", &AdVO::Context);
}

}  // namespace kvo::zeph
