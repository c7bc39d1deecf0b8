#include "run/templates/projectile_templates.hpp"

#include "actors/projectile.hpp"
#include "actors/weapon.hpp"
#include "effects/drop_shadow_distance_fade.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/physics/body.hpp"
#include "platform/render/projected_shadow.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::TemplateContext;

// "Position" > "Orientation" > "Visual" under the root, handed to the actor.
template <typename T>
void AddPositionedVisual(T& actor, Object& root) {
    Object* position = platform::createObject("Position", &root.transform());
    Object* orientation = platform::createObject("Orientation", &position->transform());
    actor.Position = &position->transform();
    actor.Orientation = &orientation->transform();
    actor.Visual = &platform::createObject("Visual", &orientation->transform())->transform();
}

}  // namespace

void ProjectileTemplates::Define(platform::Templates& templates) {
    templates.define(GameAssetManager::WEAPON_KEY, [](TemplateContext&, Object& root) {
        Weapon* weapon = root.add<Weapon>();
        root.add<CollisionModule>();
        root.add<platform::physics::Body>();
        root.add<LaneModule>();
        AddPositionedVisual(*weapon, root);
    });
    // The shot's lane gives its ground; its shadow fades in from fully transparent.
    templates.define(GameAssetManager::PROJECTILE_KEY, [](TemplateContext&, Object& root) {
        Projectile* projectile = root.add<Projectile>();
        root.add<CollisionModule>();
        root.add<platform::physics::Body>();
        root.add<ColorAddModule>();
        root.add<LaneModule>();
        AddPositionedVisual(*projectile, root);
        Object* shadow = platform::createObject("DropShadow", &root.transform());
        shadow->add<platform::render::ProjectedShadow>();
        shadow->add<DropShadowDistanceFade>();
    });
}

}  // namespace kvo::zeph
