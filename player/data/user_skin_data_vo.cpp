/*
 * Lists the skin fields for JSON without calling key(), unlike the schemas that shorten their
 * names.
 */
#include "player/data/user_skin_data_vo.hpp"

namespace kvo::zeph {

void UserSkinDataVO::describe(platform::codec::json::Schema<UserSkinDataVO>& s) {
    s.field("CharacterSkinID", &UserSkinDataVO::CharacterSkinID);
    s.field("AvailableEpisodeSkins", &UserSkinDataVO::AvailableEpisodeSkins);
    s.field("WeaponSkins", &UserSkinDataVO::WeaponSkins);
}

}  // namespace kvo::zeph
