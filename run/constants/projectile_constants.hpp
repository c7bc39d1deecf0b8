#pragma once
// The ids of the projectile records.

namespace kvo::zeph {

class ProjectileConstants {
public:
    ProjectileConstants() = delete;

    static constexpr const char* ID_PROJECTILE_FLYER_MINION_SHOT = "projectile_flyer_minion_shot";
    static constexpr const char* ID_PROJECTILE_TENTACLE_WAVE = "projectile_tentacle_wave";
    static constexpr const char* ID_PROJECTILE_GOLD_SHOT = "projectile_gold_shot";
    static constexpr const char* ID_PROJECTILE_PIRATE_BARREL = "projectile_pirate_barrel";
    static constexpr const char* ID_PROJECTILE_ENGINE = "projectile_engine";
    static constexpr const char* ID_PROJECTILE_TIRE = "projectile_tire";
    static constexpr const char* ID_PROJECTILE_CITY_BARREL = "projectile_city_barrel";
    static constexpr const char* ID_PROJECTILE_SPOON = "projectile_spoon";
    static constexpr const char* ID_PROJECTILE_FORK = "projectile_fork";
    static constexpr const char* ID_PROJECTILE_KNIFE = "projectile_knife";
    static constexpr const char* ID_PROJECTILE_HELD_SPOON = "projectile_held_spoon";
    static constexpr const char* ID_PROJECTILE_HELD_FORK = "projectile_held_fork";
    static constexpr const char* ID_PROJECTILE_HELD_KNIFE = "projectile_held_knife";
    static constexpr const char* ID_PROJECTILE_SMASH_WAVE = "projectile_smash_wave";
    static constexpr const char* ID_PROJECTILE_JUNKYARD_BARREL = "projectile_junkyard_barrel";
    static constexpr const char* ID_PROJECTILE_PEN_WAVE = "projectile_pen_wave";
    static constexpr const char* ID_PROJECTILE_QUILL_BULLET = "projectile_quill_bullet";
    static constexpr const char* ID_PROJECTILE_LIBRARY_BARREL = "projectile_library_barrel";
};

}  // namespace kvo::zeph
