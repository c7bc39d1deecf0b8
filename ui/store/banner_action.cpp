/*
 * Binds a banner action's type and integer argument to their JSON names.
 */
#include "ui/store/banner_action.hpp"

namespace kvo::zeph {

void BannerAction::describe(platform::codec::json::Schema<BannerAction>& s) {
    s.field("Type", &BannerAction::Type);
    s.field("Data", &BannerAction::Data);
}

}  // namespace kvo::zeph
