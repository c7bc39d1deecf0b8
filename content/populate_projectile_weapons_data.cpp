/*
 * Turns a constant table of weapon rows into separately allocated definitions, pushed onto the
 * caller's list in table order. Ids already in the list are not checked. Each visual template here
 * is also used by a row of the projectile table under another id, such as
 * projectile_weapon_car_tire here and projectile_tire there, so renaming a template means changing
 * both tables.
 */
#include "content/populate_projectile_weapons_data.hpp"

namespace kvo::zeph {

namespace {

struct Row {
    const char* id;
    const char* visual;
    // 2.5 for each row but the quill bullet, which has 0.5.
    float length;
};

const Row kRows[] = {
    {"projectile_weapon_car_engine", "Visual_ProjectileWeapon_CarEngine.template", 2.5f},
    {"projectile_weapon_car_tire", "Visual_ProjectileWeapon_CarTire.template", 2.5f},
    {"projectile_weapon_utensil_throwing_fork", "Visual_ProjectileWeapon_ThrowingFork.template", 2.5f},
    {"projectile_weapon_utensil_throwing_knife", "Visual_ProjectileWeapon_ThrowingKnife.template", 2.5f},
    {"projectile_weapon_utensil_throwing_spoon", "Visual_ProjectileWeapon_ThrowingSpoon.template", 2.5f},
    {"projectile_weapon_utensil_smashing_fork", "Visual_ProjectileWeapon_SmashingFork.template", 2.5f},
    {"projectile_weapon_utensil_smashing_knife", "Visual_ProjectileWeapon_SmashingKnife.template", 2.5f},
    {"projectile_weapon_utensil_smashing_spoon", "Visual_ProjectileWeapon_SmashingSpoon.template", 2.5f},
    {"projectile_weapon_quill_bullet", "Visual_ProjectileWeapon_QuillBullet.template", 0.5f},
};

}  // namespace

void PopulateProjectileWeaponsData::Populate(std::vector<std::shared_ptr<ProjectileWeaponDefinition>>& list) {
    for (const Row& row : kRows) {
        auto vo = std::make_shared<ProjectileWeaponDefinition>();
        vo->ID = row.id;
        vo->VisualTemplateID = row.visual;
        vo->Length = row.length;
        list.push_back(vo);
    }
}

}  // namespace kvo::zeph
