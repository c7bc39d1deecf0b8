/*
 * Keeps the built-in projectiles as a constant table and turns each row into its own
 * heap-allocated definition. Populate walks the table from top to bottom, copies the fields one by
 * one and pushes the result onto the caller's list. Nothing is cleared and no id is compared, so a
 * second call on the same list adds the same ids again.
 */
#include "content/populate_projectile_data.hpp"

#include <cstdint>

namespace kvo::zeph {

namespace {

struct Row {
    const char* id;
    const char* visual;
    int32_t damage;
    // Stored as a modifier relative to the character, not as an absolute speed.
    float speed;
    ActorType origin;
};

// Origin of each row but the last, which belongs to a minion.
constexpr ActorType kBoss = ActorType::BOSS;

// The three held utensils carry damage 0 and speed 1, while their thrown counterparts deal 4 at
// speed 3.
const Row kRows[] = {
    {"projectile_tentacle_wave", "Visual_Projectile_TentacleWave.template", 4, 4.0f, kBoss},
    {"projectile_gold_shot", "Visual_Projectile_GoldShot.template", 4, 4.0f, kBoss},
    {"projectile_pirate_barrel", "Visual_Projectile_Pirate_Barrel.template", 4, 2.0f, kBoss},
    {"projectile_engine", "Visual_ProjectileWeapon_CarEngine.template", 4, 5.0f, kBoss},
    {"projectile_tire", "Visual_ProjectileWeapon_CarTire.template", 4, 4.0f, kBoss},
    {"projectile_city_barrel", "Visual_Projectile_City_Barrel.template", 4, 2.0f, kBoss},
    {"projectile_spoon", "Visual_ProjectileWeapon_ThrowingSpoon.template", 4, 3.0f, kBoss},
    {"projectile_fork", "Visual_ProjectileWeapon_ThrowingFork.template", 4, 3.0f, kBoss},
    {"projectile_knife", "Visual_ProjectileWeapon_ThrowingKnife.template", 4, 3.0f, kBoss},
    {"projectile_held_spoon", "Visual_ProjectileWeapon_SmashingSpoon.template", 0, 1.0f, kBoss},
    {"projectile_held_fork", "Visual_ProjectileWeapon_SmashingFork.template", 0, 1.0f, kBoss},
    {"projectile_held_knife", "Visual_ProjectileWeapon_SmashingKnife.template", 0, 1.0f, kBoss},
    {"projectile_smash_wave", "Visual_Projectile_SmashWave.template", 4, 4.0f, kBoss},
    {"projectile_junkyard_barrel", "Visual_Projectile_Junkyard_Barrel.template", 4, 2.0f, kBoss},
    {"projectile_pen_wave", "Visual_Projectile_PenWave.template", 4, 4.0f, kBoss},
    {"projectile_quill_bullet", "Visual_ProjectileWeapon_QuillBullet.template", 4, 9.0f, kBoss},
    {"projectile_library_barrel", "Visual_Projectile_Library_Barrel.template", 4, 2.0f, kBoss},
    {"projectile_flyer_minion_shot", "Visual_Flyer_Minion_Shot.template", 2, 5.0f, ActorType::MINION},
};

}  // namespace

void PopulateProjectileData::Populate(std::vector<std::shared_ptr<ProjectileDefinition>>& list) {
    for (const Row& row : kRows) {
        // Allocated inside the loop, so that each list entry has separate values instead of
        // sharing the last row's.
        auto vo = std::make_shared<ProjectileDefinition>();
        vo->ID = row.id;
        vo->VisualTemplateID = row.visual;
        vo->Damage = row.damage;
        vo->SpeedModifierRelativeToCharacter = row.speed;
        vo->OriginatingActorType = row.origin;
        list.push_back(vo);
    }
}

}  // namespace kvo::zeph
