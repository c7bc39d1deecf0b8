#pragma once
// The distance-fade material swap: its threshold and the fade material of each swappable material.
#include <string>

#include "platform/base/ordered_map.hpp"

namespace kvo::zeph {

class MaterialConstants {
public:
    MaterialConstants() = delete;

    // An actor further than this behind the camera along the track uses its fade materials.
    static constexpr float MATERIAL_VIRTUALZ_SWAP_THRESHOLD = 50.0f;

    // Material key (the name without the engine's instance suffix, lower case) → fade material.
    static inline const platform::base::OrderedMap<std::string, std::string> MATERIAL_SWAP_TABLE = {
        {"pirate_atlas", "Pirate_Atlas_DistanceFade.mat"},
        {"pirate_sand", "Pirate_Sand_DistanceFade.mat"},
        {"pirate_planks", "PIrate_Planks_DistanceFade.mat"},  // spelt as the asset is named
        {"pirate_lambert", "Pirate_Lambert_DistanceFade.mat"},
        {"city_atlas", "City_Atlas_DistanceFade.mat"},
        {"junkyard_atlas", "Junkyard_Atlas_DistanceFade.mat"},
        {"library_atlas", "Library_Atlas_DistanceFade.mat"},
        {"pirate_boss_body", "Pirate_Boss_Body_DistanceFade.mat"},
        {"pirate_boss_eyes", "Pirate_Boss_Eyes_DistanceFade.mat"},
        {"pirate_boss_mouth", "Pirate_Boss_Mouth_DistanceFade.mat"},
        {"city_boss_body", "City_Boss_Body_DistanceFade.mat"},
        {"city_boss_lefteye", "City_Boss_LeftEye_DistanceFade.mat"},
        {"city_boss_righteye", "City_Boss_RightEye_DistanceFade.mat"},
        {"junkyard_boss_body", "Junkyard_Boss_Body_DistanceFade.mat"},
        {"junkyard_boss_eyes", "Junkyard_Boss_Eyes_DistanceFade.mat"},
        {"junkyard_boss_mouth", "Junkyard_Boss_Mouth_DistanceFade.mat"},
        {"library_boss_body", "Library_Boss_Body_DistanceFade.mat"},
        {"library_boss_eyes", "Library_Boss_Eyes_DistanceFade.mat"},
        {"library_boss_mouth", "Library_Boss_Mouth_DistanceFade.mat"},
    };
};

}  // namespace kvo::zeph
