#include "run/templates/run_actor_templates.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "actors/actor_visual.hpp"
#include "actors/beam_weapon.hpp"
#include "actors/beam_weapon_part_visual.hpp"
#include "actors/bomb.hpp"
#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/character_event_actions.hpp"
#include "actors/character_face_animation.hpp"
#include "actors/character_weapon_holding_slot.hpp"
#include "actors/danger.hpp"
#include "actors/decorative_slot.hpp"
#include "actors/decorative_visual.hpp"
#include "actors/effect.hpp"
#include "actors/game_actor.hpp"
#include "actors/minion.hpp"
#include "actors/obstacle.hpp"
#include "actors/pickup.hpp"
#include "actors/platform.hpp"
#include "actors/projectile.hpp"
#include "actors/projectile_weapon.hpp"
#include "actors/segment.hpp"
#include "actors/tertiary_visual.hpp"
#include "actors/weapon.hpp"
#include "effects/complete_on_play_effect.hpp"
#include "effects/effect_templates.hpp"
#include "effects/star_swirl.hpp"
#include "effects/status_effect_particles.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/templates.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/projected_shadow.hpp"
#include "platform/render/shader.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "run/constants/material_constants.hpp"
#include "run/definitions/beam_weapon_definition.hpp"
#include "run/definitions/beam_weapon_part_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/bend_geometry_module.hpp"
#include "run/modules/collision_detector.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/modules/color_add_property.hpp"
#include "run/modules/geometry_bender.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/templates/boss_templates.hpp"
#include "run/templates/character_animation_table.hpp"
#include "run/templates/character_skin_templates.hpp"
#include "run/templates/minion_templates.hpp"
#include "run/templates/projectile_templates.hpp"
#include "run/templates/track_item_templates.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::TemplateContext;
using platform::Vec3;

constexpr const char* MATERIAL_SUFFIX = ".mat";
constexpr const char* FADE_SUFFIX = "_DistanceFade.mat";
constexpr float LANE_HALF_WIDTH = 3.75f;
constexpr float DECORATIVE_SIDE_OFFSET = 6.0f;
constexpr const char* CHARACTER_FACE_MATERIAL = "Character_Face";

enum class VisualKind { Actor, Decorative, Tertiary, BeamPart };

struct VisualSpec {
    VisualKind Kind = VisualKind::Actor;
    ActorType Type = ActorType::GAME_ACTOR;
};

struct SegmentSpec {
    float Length = 0.0f;
    std::vector<std::string> Slots;
};

// ---- Materials ----------------------------------------------------------------------------

std::shared_ptr<platform::render::Shader> ShaderNamed(const char* name, std::vector<std::string> properties) {
    if (auto shader = platform::render::Shader::find(name)) return shader;
    return platform::render::Shader::define(name, std::move(properties));
}

void DefineMaterial(platform::Resources& resources, const std::string& key, const std::string& name,
                    bool fade) {
    resources.defineAsset<platform::render::Material>(key, [name, fade] {
        auto shader = fade ? ShaderNamed(RunActorTemplates::DISTANCE_FADE_SHADER, {"_MainTex"})
                           : ShaderNamed(RunActorTemplates::ACTOR_SHADER,
                                         {"_MainTex", ColorAddProperty::COLOR_ADD_PROP});
        return std::make_shared<platform::render::Material>(shader, name);
    });
}

std::string StripSuffix(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
                   text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0
               ? text.substr(0, text.size() - suffix.size())
               : text;
}

// The original materials of the swap table (named as their fade material, minus its suffix),
// then the fade materials themselves, then the default.
std::vector<std::string> DefineMaterials(platform::Resources& resources) {
    std::vector<std::string> keys;
    for (const auto& [swapKey, fadeKey] : MaterialConstants::MATERIAL_SWAP_TABLE) {
        const std::string name = StripSuffix(fadeKey, FADE_SUFFIX);
        DefineMaterial(resources, name + MATERIAL_SUFFIX, name, false);
        DefineMaterial(resources, fadeKey, StripSuffix(fadeKey, MATERIAL_SUFFIX), true);
        keys.push_back(name + MATERIAL_SUFFIX);
        keys.push_back(fadeKey);
    }
    DefineMaterial(resources, std::string(CHARACTER_FACE_MATERIAL) + MATERIAL_SUFFIX, CHARACTER_FACE_MATERIAL,
                   false);
    keys.push_back(std::string(CHARACTER_FACE_MATERIAL) + MATERIAL_SUFFIX);
    DefineMaterial(resources, RunActorTemplates::DEFAULT_MATERIAL_KEY,
                   StripSuffix(RunActorTemplates::DEFAULT_MATERIAL_KEY, MATERIAL_SUFFIX), false);
    keys.push_back(RunActorTemplates::DEFAULT_MATERIAL_KEY);
    return keys;
}

std::shared_ptr<platform::render::Material> LoadMaterial(const std::string& name) {
    return platform::resources().load<platform::render::Material>(name + MATERIAL_SUFFIX);
}

// The world a track or boss visual belongs to ("City" in "Visual_Segment_City_..."), or empty.
std::string WorldOf(const std::string& key) {
    for (const char* world : {"City", "Pirate", "Junkyard", "Library"}) {
        if (key.find(std::string("_") + world + "_") != std::string::npos) return world;
    }
    return {};
}

// The material names of a visual's renderers, one list per renderer.
std::vector<std::vector<std::string>> MaterialsOf(const std::string& key, const VisualSpec& spec) {
    const std::string world = WorldOf(key);
    if (spec.Type == ActorType::BOSS && !world.empty()) {
        if (world == "City") return {{"City_Boss_Body"}, {"City_Boss_LeftEye", "City_Boss_RightEye"}};
        return {{world + "_Boss_Body"}, {world + "_Boss_Eyes", world + "_Boss_Mouth"}};
    }
    const bool track = spec.Kind == VisualKind::Decorative || spec.Type == ActorType::SEGMENT;
    if (track && !world.empty()) {
        if (world == "Pirate" && key.find("Beach") != std::string::npos)
            return {{"Pirate_Atlas", "Pirate_Sand"}};
        if (world == "Pirate" &&
            (key.find("Ship") != std::string::npos || key.find("Bridge") != std::string::npos))
            return {{"PIrate_Planks", "Pirate_Lambert"}};
        return {{world + "_Atlas"}};
    }
    return {{StripSuffix(RunActorTemplates::DEFAULT_MATERIAL_KEY, MATERIAL_SUFFIX)}};
}

// ---- Geometry -----------------------------------------------------------------------------

std::shared_ptr<platform::render::Mesh> BoxMesh(const std::string& name, Vec3 size) {
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> vertices;
    for (float x : {-h.x, h.x})
        for (float y : {0.0f, size.y})
            for (float z : {-h.z, h.z}) vertices.emplace_back(x, y, z);
    auto mesh = std::make_shared<platform::render::Mesh>(name, std::move(vertices));
    mesh->recalculateBounds();
    return mesh;
}

// A flat strip over the three lanes, modelled straight along +Z from 0 to length.
std::shared_ptr<platform::render::Mesh> TrackMesh(const std::string& name, float length) {
    std::vector<Vec3> vertices;
    const int rows = std::max(1, int(std::lround(length / RunActorTemplates::SEGMENT_ROW_SPACING)));
    for (int row = 0; row <= rows; ++row) {
        const float z = length * float(row) / float(rows);
        for (float x : {-LANE_HALF_WIDTH, -LANE_HALF_WIDTH / 3.0f, LANE_HALF_WIDTH / 3.0f, LANE_HALF_WIDTH})
            vertices.emplace_back(x, 0.0f, z);
    }
    auto mesh = std::make_shared<platform::render::Mesh>(name, std::move(vertices));
    mesh->recalculateBounds();
    return mesh;
}

void AddModel(Object& root, const std::string& key, const VisualSpec& spec,
              const std::shared_ptr<platform::render::Mesh>& mesh) {
    const auto materials = MaterialsOf(key, spec);
    for (size_t i = 0; i < materials.size(); ++i) {
        Object* model =
            platform::createObject(i == 0 ? "Model" : "Model_" + std::to_string(i), &root.transform());
        model->add<platform::render::MeshFilter>()->setSharedMesh(mesh);
        std::vector<std::shared_ptr<platform::render::Material>> slots;
        for (const std::string& name : materials[i]) slots.push_back(LoadMaterial(name));
        model->add<platform::render::MeshRenderer>()->setSharedMaterials(std::move(slots));
    }
}

void AddCollider(Object& root, Vec3 size) {
    Object* collider = platform::createObject("Collider", &root.transform());
    collider->add<platform::physics::BoxCollider>(Vec3(0.0f, size.y * 0.5f, 0.0f), size);
    collider->add<CollisionDetector>();
}

bool Collides(ActorType type) {
    switch (type) {
        case ActorType::SEGMENT:
        case ActorType::EFFECT:
        case ActorType::OBSTACLE:  // its volumes are part of its own template
        case ActorType::GAME_ACTOR:
        case ActorType::CAMERA_RIG:
            return false;
        default:
            return true;
    }
}

Vec3 SizeOf(ActorType type) {
    switch (type) {
        case ActorType::BOSS:
            return Vec3(4.0f, 4.0f, 4.0f);
        case ActorType::OBSTACLE:
            return Vec3(2.0f, 1.5f, 1.0f);
        case ActorType::PLATFORM:
            return Vec3(2.5f, 1.0f, 2.5f);
        case ActorType::DANGER:
            return Vec3(2.5f, 0.5f, 1.0f);
        case ActorType::CHARACTER:
        case ActorType::MINION:
            return Vec3(1.0f, 1.5f, 1.0f);
        default:
            return Vec3(0.75f, 0.75f, 0.75f);
    }
}

// ---- The character model ------------------------------------------------------------------

constexpr int STAR_COUNT = 5;
constexpr float HEAD_HEIGHT = 1.7f;

// The animated body with its event relay and weapon slots, the parts every body model carries,
// the skinned body mesh and the blob shadow.
void AddCharacterParts(Object& root, const std::string& key) {
    Object* body = platform::createObject("Body", &root.transform());
    body->setTag(Character::BODY_TAG);
    body->add<platform::anim::Animator>(CharacterAnimationTable::BodyController());
    body->add<CharacterEventActions>();
    RunActorTemplates::AddCharacterBodyParts(*body, true);
    RunActorTemplates::AddCharacterMesh(
        *body, platform::templateRootName(key),
        LoadMaterial(StripSuffix(RunActorTemplates::DEFAULT_MATERIAL_KEY, MATERIAL_SUFFIX)));

    Object* shadow = platform::createObject("DropShadow", &root.transform());
    shadow->add<platform::render::ProjectedShadow>();
}

// ---- Visual templates ---------------------------------------------------------------------

void DefineVisual(platform::Templates& templates, const std::string& key, const VisualSpec& spec,
                  const SegmentSpec* segment) {
    templates.define(key, [key, spec,
                           segment = segment ? std::optional<SegmentSpec>(*segment) : std::nullopt](
                              TemplateContext&, Object& root) {
        switch (spec.Kind) {
            case VisualKind::Decorative:
                root.add<DecorativeVisual>();
                break;
            case VisualKind::Tertiary:
                root.add<TertiaryVisual>();
                break;
            case VisualKind::BeamPart:
                root.add<BeamWeaponPartVisual>();
                break;
            case VisualKind::Actor:
                root.add<ActorVisual>();
                break;
        }
        const std::string meshName = platform::templateRootName(key);
        if (segment) {
            AddModel(root, key, spec, TrackMesh(meshName, segment->Length));
            Object* slots = platform::createObject("Decoratives", &root.transform());
            const size_t perSide = (segment->Slots.size() + 1) / 2;
            for (size_t i = 0; i < segment->Slots.size(); ++i) {
                Object* slot = platform::createObject(segment->Slots[i], &slots->transform());
                const float side = i % 2 == 0 ? -DECORATIVE_SIDE_OFFSET : DECORATIVE_SIDE_OFFSET;
                const float z = segment->Length * (float(i / 2) + 0.5f) / float(std::max<size_t>(1, perSide));
                slot->transform().setLocalPosition(Vec3(side, 0.0f, z));
                slot->add<DecorativeSlot>();
            }
            root.add<GeometryBender>();
            return;
        }
        const Vec3 size = spec.Kind == VisualKind::Actor ? SizeOf(spec.Type) : Vec3(1.0f);
        const bool character = spec.Kind == VisualKind::Actor && spec.Type == ActorType::CHARACTER;
        // A character's model is the skinned mesh of its body, so that a skin can replace it.
        if (!character) AddModel(root, key, spec, BoxMesh(meshName, size));
        if (spec.Kind == VisualKind::Actor && Collides(spec.Type)) AddCollider(root, size);
        if (spec.Kind == VisualKind::Actor) TrackItemTemplates::AddVisualParts(root, spec.Type, key);
        if (spec.Kind == VisualKind::Actor && spec.Type == ActorType::EFFECT &&
            !EffectTemplates::AddEffect(root, key))
            root.add<CompleteOnPlayEffect>();
        if (character) AddCharacterParts(root, key);
        if (spec.Kind == VisualKind::Actor && spec.Type == ActorType::BOSS)
            BossTemplates::AddBossParts(root, WorldOf(key));
        if (spec.Kind == VisualKind::Actor && spec.Type == ActorType::MINION) MinionTemplates::AddParts(root);
    });
}

// ---- Actor templates ----------------------------------------------------------------------

struct ModuleSet {
    bool Collision = false, BendGeometry = false, Animation = false, ColorAdd = false, Gravity = false,
         Lane = false;
};

void AddModules(Object& root, const ModuleSet& m) {
    if (m.Collision) {
        root.add<CollisionModule>();
        // The contacts of the actor's colliders resolve to it through its body.
        root.add<platform::physics::Body>();
    }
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
    templates.define(key, [modules, positioned](TemplateContext&, Object& root) {
        T* actor = root.add<T>();
        AddModules(root, modules);
        platform::Transform* parent = &root.transform();
        if (positioned) {
            Object* position = platform::createObject("Position", parent);
            Object* orientation = platform::createObject("Orientation", &position->transform());
            parent = &orientation->transform();
            if constexpr (std::is_same_v<T, Effect> || std::is_same_v<T, Character> ||
                          std::is_same_v<T, Minion> || std::is_same_v<T, BeamWeapon> ||
                          std::is_same_v<T, ProjectileWeapon>) {
                actor->Position = &position->transform();
                actor->Orientation = &orientation->transform();
            } else if constexpr (std::is_same_v<T, Boss>) {
                actor->Orientation = &orientation->transform();
            }
        }
        actor->Visual = &platform::createObject("Visual", parent)->transform();
    });
}

void DefineActors(platform::Templates& templates) {
    using M = ModuleSet;
    using G = GameAssetManager;
    TrackItemTemplates::DefineActors(templates);
    ProjectileTemplates::Define(templates);
    DefineActor<Boss>(templates, G::BOSS_KEY, M{.Collision = true, .Animation = true, .ColorAdd = true},
                      true);
    DefineActor<Minion>(
        templates, G::MINION_KEY,
        M{.Collision = true, .Animation = true, .ColorAdd = true, .Gravity = true, .Lane = true}, true);
    DefineActor<Character>(
        templates, G::CHARACTER_KEY,
        M{.Collision = true, .Animation = true, .ColorAdd = true, .Gravity = true, .Lane = true}, true);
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
        rig->Visual = &platform::createObject("Visual", &root.transform())->transform();
    });
    BossTemplates::DefineCollisionRig(templates);
}

// ---- The content's visual keys ------------------------------------------------------------

class VisualKeys {
public:
    void Add(const std::string& key, VisualSpec spec) {
        if (key.empty()) return;
        m_Specs.try_emplace(key, spec);
    }
    template <typename List>
    void AddActors(const List& list, ActorType type) {
        for (const auto& definition : list) {
            if (definition) Add(definition->VisualTemplateID, {VisualKind::Actor, type});
        }
    }
    const std::map<std::string, VisualSpec>& Specs() const { return m_Specs; }

private:
    std::map<std::string, VisualSpec> m_Specs;
};

}  // namespace

void RunActorTemplates::AddCharacterBodyParts(Object& body, bool withWeaponSlots) {
    Object* face = platform::createObject("Face", &body.transform());
    face->setTag(Character::FACE_TAG);
    face->transform().setLocalPosition(Vec3(0.0f, HEAD_HEIGHT * 0.85f, 0.5f));
    face->add<platform::render::MeshFilter>()->setSharedMesh(BoxMesh("Face", Vec3(0.5f, 0.4f, 0.05f)));
    face->add<platform::render::MeshRenderer>()->setSharedMaterials({LoadMaterial(CHARACTER_FACE_MATERIAL)});
    face->add<platform::anim::Animator>(CharacterAnimationTable::FaceController());
    CharacterFaceAnimation* animation = face->add<CharacterFaceAnimation>();
    animation->m_NumberOfCols = CharacterAnimationTable::FACE_SHEET_COLS;
    animation->m_NumberOfRows = CharacterAnimationTable::FACE_SHEET_ROWS;
    animation->m_BlinkingFrame = CharacterAnimationTable::FACE_BLINKING_FRAME;
    animation->m_CurrentFrame = CharacterAnimationTable::FACE_BLINKING_FRAME;
    animation->m_FaceMaterialToUse = CHARACTER_FACE_MATERIAL;

    if (withWeaponSlots) {
        for (const char* slot : {"cws_small", "cws_medium", "cws_large"}) {
            Object* holder = platform::createObject(slot, &body.transform());
            holder->transform().setLocalPosition(Vec3(0.45f, 0.8f, 0.2f));
            holder->add<CharacterWeaponHoldingSlot>();
        }
    }

    Object* stars = platform::createObject("StarSwirl", &body.transform());
    stars->transform().setLocalPosition(Vec3(0.0f, HEAD_HEIGHT, 0.0f));
    for (int i = 0; i < STAR_COUNT; ++i)
        platform::createObject("Star_" + std::to_string(i), &stars->transform())
            ->add<platform::render::SpriteRenderer>();
    stars->add<StarSwirl>();

    Object* badge = platform::createObject("StatusEffectParticles", &body.transform());
    badge->transform().setLocalPosition(Vec3(0.0f, HEAD_HEIGHT + 0.4f, 0.0f));
    badge->add<platform::render::ParticleSystem>()->setPlayOnAwake(false);
    badge->add<StatusEffectParticles>();
}

void RunActorTemplates::AddCharacterMesh(Object& body, const std::string& name,
                                         std::shared_ptr<platform::render::Material> material) {
    Object* mesh = platform::createObject(CHARACTER_MESH_NAME, &body.transform());
    auto* renderer = mesh->add<platform::render::SkinnedRenderer>();
    renderer->setSharedMesh(BoxMesh(name, SizeOf(ActorType::CHARACTER)));
    renderer->setSharedMaterials({std::move(material)});
}

void RunActorTemplates::DefineActorMaterial(platform::Resources& resources, const std::string& key) {
    DefineMaterial(resources, key, StripSuffix(key, MATERIAL_SUFFIX), false);
}

RunActorAssets RunActorTemplates::Register(const GameDefinition& content, platform::Resources& resources,
                                           platform::Templates& templates) {
    RunActorAssets assets;
    assets.MaterialKeys = DefineMaterials(resources);
    for (const std::string& key : TrackItemTemplates::DefineGoldAssets(resources))
        assets.MaterialKeys.push_back(key);
    DefineActors(templates);
    for (const char* key :
         {GameAssetManager::PICKUP_KEY, GameAssetManager::OBSTACLE_KEY, GameAssetManager::PLATFORM_KEY,
          GameAssetManager::DANGER_KEY, GameAssetManager::WEAPON_KEY, GameAssetManager::BOSS_KEY,
          GameAssetManager::MINION_KEY, GameAssetManager::CHARACTER_KEY, GameAssetManager::SEGMENT_KEY,
          GameAssetManager::EFFECT_KEY, GameAssetManager::BEAM_WEAPON_KEY,
          GameAssetManager::PROJECTILE_WEAPON_KEY, GameAssetManager::PROJECTILE_KEY,
          GameAssetManager::GAME_ACTOR_KEY, GameAssetManager::BOMB_KEY, CAMERA_RIG_KEY,
          BOSS_COLLISION_RIG_KEY})
        assets.TemplateKeys.emplace_back(key);

    VisualKeys keys;
    keys.AddActors(content.CharacterDefinitions, ActorType::CHARACTER);
    keys.AddActors(content.BossDefinitions, ActorType::BOSS);
    keys.AddActors(content.MinionDefinitions, ActorType::MINION);
    keys.AddActors(content.PickupCollectableDefinitions, ActorType::PICKUP);
    keys.AddActors(content.PickupWeaponDefinitions, ActorType::PICKUP);
    keys.AddActors(content.ObstacleDefinitions, ActorType::OBSTACLE);
    keys.AddActors(content.PlatformDefinitions, ActorType::PLATFORM);
    keys.AddActors(content.DangerDefinitions, ActorType::DANGER);
    keys.AddActors(content.WeaponDefinitions, ActorType::WEAPON);
    keys.AddActors(content.ProjectileDefinitions, ActorType::PROJECTILE);
    keys.AddActors(content.ProjectileWeaponDefinitions, ActorType::BOSS_PROJECTILE_WEAPON);
    keys.AddActors(content.EffectDefinitions, ActorType::EFFECT);
    keys.AddActors(content.GameActorDefinitions, ActorType::GAME_ACTOR);
    keys.AddActors(content.SegmentDefinitions, ActorType::SEGMENT);
    if (content.BombDefinition)
        keys.Add(content.BombDefinition->VisualTemplateID, {VisualKind::Actor, ActorType::BOMB});
    keys.Add(GameAssetManager::BOMB_VISUAL_KEY, {VisualKind::Actor, ActorType::BOMB});
    keys.Add(GameAssetManager::BOMB_EXPLOSION_VISUAL_KEY, {VisualKind::Actor, ActorType::EFFECT});
    for (const auto& weapon : content.WeaponDefinitions) {
        if (weapon) keys.Add(weapon->HoldingWeaponTemplateID, {VisualKind::Tertiary});
        // The menus show the weapon as a visual of its own.
        if (weapon) keys.Add(weapon->DisplayTemplateID, {VisualKind::Actor, ActorType::WEAPON});
    }
    for (const auto& beam : content.BeamWeaponDefinitions) {
        if (!beam) continue;
        for (const auto& part : {beam->Start, beam->Middle, beam->End}) {
            if (part) keys.Add(part->AssetKey, {VisualKind::BeamPart});
        }
    }
    for (const auto& episode : content.EpisodeDefinitions) {
        if (!episode) continue;
        for (const std::string& skybox : {episode->SkyboxAssetKey, episode->SkyboxNightmareAssetKey}) {
            if (skybox.empty()) continue;
            resources.defineAsset<platform::render::Material>(skybox, [skybox] {
                return std::make_shared<platform::render::Material>(ShaderNamed(SKYBOX_SHADER, {"_Tex"}),
                                                                    StripSuffix(skybox, MATERIAL_SUFFIX));
            });
            assets.MaterialKeys.push_back(skybox);
        }
        for (const auto& decorative : episode->DecorativeDefinitions) {
            if (decorative) keys.Add(decorative->VisualTemplateID, {VisualKind::Decorative});
        }
    }

    // A segment visual holds the slots of every layout drawn with it.
    std::map<std::string, SegmentSpec> segments;
    for (const auto& definition : content.SegmentDefinitions) {
        if (!definition || definition->VisualTemplateID.empty()) continue;
        SegmentSpec& spec = segments[definition->VisualTemplateID];
        spec.Length = std::max(spec.Length, definition->VirtualLength);
        for (const auto& [slotID, slot] : definition->DecorativeSlots) {
            if (std::find(spec.Slots.begin(), spec.Slots.end(), slotID) == spec.Slots.end())
                spec.Slots.push_back(slotID);
        }
    }

    for (const auto& [key, spec] : keys.Specs()) {
        auto segment = segments.find(key);
        DefineVisual(
            templates, key, spec,
            spec.Type == ActorType::SEGMENT && segment != segments.end() ? &segment->second : nullptr);
        assets.TemplateKeys.push_back(key);
    }
    CharacterSkinTemplates::Register(content, resources, templates, assets);
    return assets;
}

}  // namespace kvo::zeph
