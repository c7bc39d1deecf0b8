/*
 * Registers, under the key of each pooled actor kind, a builder that puts the actor component, its
 * modules and its child transforms on a root object. DefineActor holds the shared recipe, and a
 * ModuleSet and the positioned flag select what a kind gets. The actor's transform pointers are
 * filled in here, so the object names and the pointers have to change together. The camera rig has
 * a deeper chain of transforms and therefore its own builder; track items, projectiles and the
 * boss collision rig are delegated to their own template classes.
 */
#include "run/templates/actor_kind_templates.hpp"

#include <string>
#include <type_traits>

#include "actors/beam_weapon.hpp"
#include "actors/bomb.hpp"
#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "actors/game_actor.hpp"
#include "actors/minion.hpp"
#include "actors/projectile_weapon.hpp"
#include "actors/segment.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/physics/body.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/bend_geometry_module.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/templates/boss_templates.hpp"
#include "run/templates/projectile_templates.hpp"
#include "run/templates/run_actor_templates.hpp"
#include "run/templates/track_item_templates.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::TemplateContext;

// Body: the contacts of the actor's colliders resolve to it through its body. Collision: it also
// reports its own contacts, which only the reporting kinds of the contact rules do.
struct ModuleSet {
    // Every flag is off by default, so a kind lists just the modules it needs, and an empty set
    // gives an actor with no modules at all.
    bool Body = false, Collision = false, BendGeometry = false, Animation = false, ColorAdd = false,
         Gravity = false, Lane = false;
};

// Collision implies a body, so a kind that reports contacts sets Collision alone, as the minion
// does. Setting both flags still adds one body, because the two share a single test.
void AddModules(Object& root, const ModuleSet& m) {
    if (m.Collision) root.add<CollisionModule>();
    if (m.Body || m.Collision) root.add<platform::physics::Body>();
    if (m.BendGeometry) root.add<BendGeometryModule>();
    if (m.Animation) root.add<AnimationModule>();
    if (m.ColorAdd) root.add<ColorAddModule>();
    if (m.Gravity) root.add<GravityModule>();
    if (m.Lane) root.add<LaneModule>();
}

// Root with the actor and its modules; a "Visual" child, below "Position" and "Orientation" for
// the kinds whose templates carry them.
template <typename T>
void DefineActor(platform::Templates& templates, const std::string& key, ModuleSet modules,
                 bool positioned = false) {
    // Both options are captured by value, so the builder keeps nothing that refers to this call's
    // parameters.
    templates.define(key, [modules, positioned](TemplateContext&, Object& root) {
        T* actor = root.add<T>();
        AddModules(root, modules);
        // The Visual child hangs from this transform: the root itself for a plain kind,
        // Orientation for a positioned one.
        platform::Transform* parent = &root.transform();
        if (positioned) {
            Object* position = platform::createObject("Position", parent);
            Object* orientation = platform::createObject("Orientation", &position->transform());
            parent = &orientation->transform();
            // The choice is made at compile time, so a branch that is not taken needs no matching
            // members in T. A new positioned kind has to be added to one of these lists; otherwise
            // its two children exist but the actor gets no pointers to them.
            if constexpr (std::is_same_v<T, Effect> || std::is_same_v<T, Character> ||
                          std::is_same_v<T, Minion> || std::is_same_v<T, BeamWeapon> ||
                          std::is_same_v<T, ProjectileWeapon>) {
                actor->Position = &position->transform();
                actor->Orientation = &orientation->transform();
            } else if constexpr (std::is_same_v<T, Boss>) {
                // The boss receives Orientation alone, although its Position child is created as
                // well.
                actor->Orientation = &orientation->transform();
            }
        }
        actor->Visual = &platform::createObject("Visual", parent)->transform();
    });
}

}  // namespace

void ActorKindTemplates::Define(platform::Templates& templates) {
    using M = ModuleSet;
    using G = GameAssetManager;
    TrackItemTemplates::DefineActors(templates);
    ProjectileTemplates::Define(templates);
    DefineActor<Boss>(templates, G::BOSS_KEY, M{.Body = true, .Animation = true, .ColorAdd = true}, true);
    DefineActor<Minion>(
        templates, G::MINION_KEY,
        M{.Collision = true, .Animation = true, .ColorAdd = true, .Gravity = true, .Lane = true}, true);
    DefineActor<Character>(
        templates, G::CHARACTER_KEY,
        M{.Body = true, .Animation = true, .ColorAdd = true, .Gravity = true, .Lane = true}, true);
    // Not positioned: the segment's Visual sits directly below the root, and so do those of the
    // plain game actor and the bomb.
    DefineActor<Segment>(templates, G::SEGMENT_KEY, M{.BendGeometry = true});
    DefineActor<Effect>(templates, G::EFFECT_KEY, M{.Gravity = true}, true);
    DefineActor<BeamWeapon>(templates, G::BEAM_WEAPON_KEY, M{.Collision = true}, true);
    DefineActor<ProjectileWeapon>(templates, G::PROJECTILE_WEAPON_KEY,
                                  M{.Collision = true, .Animation = true}, true);
    DefineActor<GameActor>(templates, G::GAME_ACTOR_KEY, M{});
    DefineActor<Bomb>(templates, G::BOMB_KEY,
                      M{.Collision = true, .ColorAdd = true, .Gravity = true, .Lane = true});

    // The camera rig's transforms compose as Position > Orientation > Zoom > Shake.
    templates.define(RunActorTemplates::CAMERA_RIG_KEY, [](TemplateContext&, Object& root) {
        CameraRig* rig = root.add<CameraRig>();
        Object* position = platform::createObject("Position", &root.transform());
        Object* orientation = platform::createObject("Orientation", &position->transform());
        Object* zoom = platform::createObject("Zoom", &orientation->transform());
        Object* shake = platform::createObject("Shake", &zoom->transform());
        rig->Position = &position->transform();
        rig->Orientation = &orientation->transform();
        rig->Zoom = &zoom->transform();
        rig->Shake = &shake->transform();
        // The Visual child hangs from the root and not from the chain, so position, orientation,
        // zoom and shake do not move it.
        rig->Visual = &platform::createObject("Visual", &root.transform())->transform();
    });
    BossTemplates::DefineCollisionRig(templates);
}

}  // namespace kvo::zeph
