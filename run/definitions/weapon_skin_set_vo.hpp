#pragma once
// A weapon skin for each weapon size.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"

namespace kvo::zeph {

class WeaponSkinSetVO : public velmo::VAbstractDataVO {
public:
    // Weapon size id ("weapon_size_small", ...) → weapon id.
    platform::base::OrderedMap<std::string, std::string> SizeMap;

    static void describe(platform::codec::json::Schema<WeaponSkinSetVO>& s);
};

}  // namespace kvo::zeph
