#include "ui/store/bundle_util.hpp"

#include "ui/store/iap_store_item_vo.hpp"

namespace kvo::zeph {

std::vector<std::string> BundleUtil::GetBadgeLibraries(const std::vector<std::shared_ptr<IAPStoreItemVO>>&) {
    return {};
}

}  // namespace kvo::zeph
