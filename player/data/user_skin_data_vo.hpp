#pragma once
// A character's skins: the equipped character skin, the episode skins made available and the
// weapon skin of each weapon size.
#include <optional>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"

namespace kvo::zeph {

class UserSkinDataVO : public velmo::VAbstractDataVO {
public:
    // Absent or empty: the default skin.
    std::optional<std::string> CharacterSkinID;
    std::vector<std::string> AvailableEpisodeSkins;
    // Weapon size id → weapon skin id.
    platform::base::OrderedMap<std::string, std::string> WeaponSkins;

    static void describe(platform::codec::json::Schema<UserSkinDataVO>& s);
};

}  // namespace kvo::zeph
