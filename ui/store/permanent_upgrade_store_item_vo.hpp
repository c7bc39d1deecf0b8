#pragma once
// A one-time upgrade of the store catalogue, bought with Vuzez Edir.
#include <cstdint>
#include <string>

#include "ui/store/abstract_store_item_vo.hpp"

namespace kvo::zeph {

class PermanentUpgradeStoreItemVO : public AbstractStoreItemVO {
public:
    std::string DescriptionKey;
    int64_t VuzezEdirCost = 0;
    std::string IconSpriteID;
    std::string IconSpriteAtlasID;

    static void describe(platform::codec::json::Schema<PermanentUpgradeStoreItemVO>& s);
};

}  // namespace kvo::zeph
