#pragma once
// Rules of the store's bundles.
#include <memory>
#include <string>
#include <vector>

namespace kvo::zeph {

class IAPStoreItemVO;

class BundleUtil {
public:
    BundleUtil() = delete;

    // The distinct UI asset libraries of the characters whose badges the bundles show. No
    // bundle shows a character badge yet, so the list is empty.
    static std::vector<std::string> GetBadgeLibraries(
        const std::vector<std::shared_ptr<IAPStoreItemVO>>& bundles);
};

}  // namespace kvo::zeph
