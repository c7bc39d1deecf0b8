#include "run/templates/run_actor_templates.hpp"

#include <algorithm>
#include <map>
#include <memory>

#include "actors/character.hpp"
#include "actors/character_face_animation.hpp"
#include "actors/character_weapon_holding_slot.hpp"
#include "effects/star_swirl.hpp"
#include "effects/status_effect_particles.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/shader.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "run/constants/material_constants.hpp"
#include "run/definitions/beam_weapon_definition.hpp"
#include "run/definitions/beam_weapon_part_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/modules/color_add_property.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/templates/actor_kind_templates.hpp"
#include "run/templates/actor_visual_templates.hpp"
#include "run/templates/character_animation_table.hpp"
#include "run/templates/character_skin_templates.hpp"
#include "run/templates/track_item_templates.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec3;
using VisualKind = ActorVisualTemplates::VisualKind;
using VisualSpec = ActorVisualTemplates::VisualSpec;
using SegmentSpec = ActorVisualTemplates::SegmentSpec;

constexpr const char* MATERIAL_SUFFIX = ActorVisualTemplates::MATERIAL_SUFFIX;
constexpr const char* FADE_SUFFIX = "_DistanceFade.mat";
constexpr const char* CHARACTER_FACE_MATERIAL = "Character_Face";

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

// The original materials of the swap table (named as their fade material, minus its suffix),
// then the fade materials themselves, then the default.
std::vector<std::string> DefineMaterials(platform::Resources& resources) {
    std::vector<std::string> keys;
    for (const auto& [swapKey, fadeKey] : MaterialConstants::MATERIAL_SWAP_TABLE) {
        const std::string name = ActorVisualTemplates::StripSuffix(fadeKey, FADE_SUFFIX);
        DefineMaterial(resources, name + MATERIAL_SUFFIX, name, false);
        DefineMaterial(resources, fadeKey, ActorVisualTemplates::StripSuffix(fadeKey, MATERIAL_SUFFIX), true);
        keys.push_back(name + MATERIAL_SUFFIX);
        keys.push_back(fadeKey);
    }
    DefineMaterial(resources, std::string(CHARACTER_FACE_MATERIAL) + MATERIAL_SUFFIX, CHARACTER_FACE_MATERIAL,
                   false);
    keys.push_back(std::string(CHARACTER_FACE_MATERIAL) + MATERIAL_SUFFIX);
    DefineMaterial(
        resources, RunActorTemplates::DEFAULT_MATERIAL_KEY,
        ActorVisualTemplates::StripSuffix(RunActorTemplates::DEFAULT_MATERIAL_KEY, MATERIAL_SUFFIX), false);
    keys.push_back(RunActorTemplates::DEFAULT_MATERIAL_KEY);
    return keys;
}

// ---- The character model ------------------------------------------------------------------

constexpr int STAR_COUNT = 5;
constexpr float HEAD_HEIGHT = 1.7f;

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
    face->add<platform::render::MeshFilter>()->setSharedMesh(
        ActorVisualTemplates::BoxMesh("Face", Vec3(0.5f, 0.4f, 0.05f)));
    face->add<platform::render::MeshRenderer>()->setSharedMaterials(
        {ActorVisualTemplates::LoadMaterial(CHARACTER_FACE_MATERIAL)});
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
    renderer->setSharedMesh(
        ActorVisualTemplates::BoxMesh(name, ActorVisualTemplates::SizeOf(ActorType::CHARACTER)));
    renderer->setSharedMaterials({std::move(material)});
}

void RunActorTemplates::DefineActorMaterial(platform::Resources& resources, const std::string& key) {
    DefineMaterial(resources, key, ActorVisualTemplates::StripSuffix(key, MATERIAL_SUFFIX), false);
}

RunActorAssets RunActorTemplates::Register(const GameDefinition& content, platform::Resources& resources,
                                           platform::Templates& templates) {
    RunActorAssets assets;
    assets.MaterialKeys = DefineMaterials(resources);
    for (const std::string& key : TrackItemTemplates::DefineGoldAssets(resources))
        assets.MaterialKeys.push_back(key);
    ActorKindTemplates::Define(templates);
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
                return std::make_shared<platform::render::Material>(
                    ShaderNamed(SKYBOX_SHADER, {"_Tex"}),
                    ActorVisualTemplates::StripSuffix(skybox, MATERIAL_SUFFIX));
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
        ActorVisualTemplates::Define(
            templates, key, spec,
            spec.Type == ActorType::SEGMENT && segment != segments.end() ? &segment->second : nullptr);
        assets.TemplateKeys.push_back(key);
    }
    CharacterSkinTemplates::Register(content, resources, templates, assets);
    return assets;
}

}  // namespace kvo::zeph
