#include "run/definitions/skin_data_definition.hpp"

namespace kvo::zeph {

void SkinDataDefinition::describe(platform::codec::json::Schema<SkinDataDefinition>& s) {
    using S = SkinDataDefinition;
    s.field("CharacterBonusSkinUnlockLevels", &S::CharacterBonusSkinUnlockLevels);
    s.field("EpisodeSkinUnlockStage", &S::EpisodeSkinUnlockStage);
    s.field("GoldSkinUnlockStat", &S::GoldSkinUnlockStat);
    s.field("DefaultWeaponSet", &S::DefaultWeaponSet);
    s.field("EpisodeWeaponSets", &S::EpisodeWeaponSets).key("WeaponSizeData");
    s.field("WeaponSizeUnlockStages", &S::WeaponSizeUnlockStages);
}

}  // namespace kvo::zeph
