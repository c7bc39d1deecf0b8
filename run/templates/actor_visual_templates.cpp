/*
 * Builds the visible part of actors: models, colliders and the extra parts that some kinds carry.
 * Define registers one builder per key, which adds the visual component for the kind, derives
 * mesh, world and material names from the key, and then takes one of two paths. A segment gets a
 * flat strip with decorative slots and a bender. Every other visual gets a box model, or a skinned
 * body for a character, followed by the parts of its actor type. The names are worked out by the
 * first build and shared by later ones.
 */
#include "run/templates/actor_visual_templates.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "actors/actor_visual.hpp"
#include "actors/beam_weapon_part_visual.hpp"
#include "actors/character.hpp"
#include "actors/character_event_actions.hpp"
#include "actors/decorative_slot.hpp"
#include "actors/decorative_visual.hpp"
#include "actors/tertiary_visual.hpp"
#include "effects/complete_on_play_effect.hpp"
#include "effects/effect_templates.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/templates.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/projected_shadow.hpp"
#include "run/modules/collision_detector.hpp"
#include "run/modules/geometry_bender.hpp"
#include "run/templates/boss_templates.hpp"
#include "run/templates/character_animation_table.hpp"
#include "run/templates/minion_templates.hpp"
#include "run/templates/run_actor_templates.hpp"
#include "run/templates/track_item_templates.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::TemplateContext;
using platform::Vec3;
using VisualKind = ActorVisualTemplates::VisualKind;
using VisualSpec = ActorVisualTemplates::VisualSpec;

constexpr const char* MATERIAL_SUFFIX = ActorVisualTemplates::MATERIAL_SUFFIX;
// The strip is 7.5 wide, which makes three lanes of 2.5 with vertices at -3.75, -1.25, 1.25 and
// 3.75.
constexpr float LANE_HALF_WIDTH = 3.75f;
// Lies outside the strip's edge at 3.75, so slots stand beside the lanes.
constexpr float DECORATIVE_SIDE_OFFSET = 6.0f;

// The world a track or boss visual belongs to ("City" in "Visual_Segment_City_..."), or empty.
std::string WorldOf(const std::string& key) {
    for (const char* world : {"City", "Pirate", "Junkyard", "Library"}) {
        // The underscores on both sides demand a whole name part: "_City_" matches, while a key
        // that ends in "_City" does not. The first world in the list that matches wins.
        if (key.find(std::string("_") + world + "_") != std::string::npos) return world;
    }
    return {};
}

// The material names of a visual's renderers, one list per renderer.
std::vector<std::vector<std::string>> MaterialsOf(const std::string& key, const VisualSpec& spec) {
    const std::string world = WorldOf(key);
    // A boss with a world gets two renderers: the body, and a second one whose two slots hold the
    // left and right eye for City, or the eyes and the mouth for the other worlds.
    if (spec.Type == ActorType::BOSS && !world.empty()) {
        if (world == "City") return {{"City_Boss_Body"}, {"City_Boss_LeftEye", "City_Boss_RightEye"}};
        return {{world + "_Boss_Body"}, {world + "_Boss_Eyes", world + "_Boss_Mouth"}};
    }
    const bool track = spec.Kind == VisualKind::Decorative || spec.Type == ActorType::SEGMENT;
    if (track && !world.empty()) {
        // Tested before Ship and Bridge, so a Pirate key that holds Beach along with one of them
        // takes the sand materials.
        if (world == "Pirate" && key.find("Beach") != std::string::npos)
            return {{"Pirate_Atlas", "Pirate_Sand"}};
        if (world == "Pirate" &&
            (key.find("Ship") != std::string::npos || key.find("Bridge") != std::string::npos))
            return {{"PIrate_Planks", "Pirate_Lambert"}};
        return {{world + "_Atlas"}};
    }
    // The suffix is stripped because NamesOf appends it to every name returned here; left on, it
    // would appear twice.
    return {{ActorVisualTemplates::StripSuffix(RunActorTemplates::DEFAULT_MATERIAL_KEY, MATERIAL_SUFFIX)}};
}

// ---- Geometry -----------------------------------------------------------------------------

// A flat strip over the three lanes, modelled straight along +Z from 0 to length.
std::shared_ptr<platform::render::Mesh> TrackMesh(const std::string& name, float length) {
    std::vector<Vec3> vertices;
    // The row count is rounded and is at least 1, and the rows are then spread evenly so that the
    // last one ends exactly at length. With a spacing of 4, a length of 10 gives lround(2.5) = 3
    // rows, about 3.33 apart, hence four cross lines of four vertices each.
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

// What a visual template's builds read of its key, worked out by its first build.
struct BuildNames {
    std::string MeshName;
    std::string World;
    // The resource keys of the renderers' materials (LoadMaterial's), one list per renderer.
    std::vector<std::vector<std::string>> MaterialKeys;
};

BuildNames NamesOf(const std::string& key, const VisualSpec& spec) {
    BuildNames names;
    names.MeshName = platform::templateRootName(key);
    names.World = WorldOf(key);
    for (std::vector<std::string>& renderer : MaterialsOf(key, spec)) {
        for (std::string& name : renderer) name += MATERIAL_SUFFIX;
        names.MaterialKeys.push_back(std::move(renderer));
    }
    return names;
}

// Creates one child object per material list, named "Model", "Model_1" and so on. All of them
// share the same mesh and differ in their materials alone, whose slots keep the order of the list.
void AddModel(Object& root, const BuildNames& names, const std::shared_ptr<platform::render::Mesh>& mesh) {
    const auto& materials = names.MaterialKeys;
    for (size_t i = 0; i < materials.size(); ++i) {
        Object* model =
            platform::createObject(i == 0 ? "Model" : "Model_" + std::to_string(i), &root.transform());
        model->add<platform::render::MeshFilter>()->setSharedMesh(mesh);
        std::vector<std::shared_ptr<platform::render::Material>> slots;
        for (const std::string& key : materials[i])
            slots.push_back(platform::resources().load<platform::render::Material>(key));
        model->add<platform::render::MeshRenderer>()->setSharedMaterials(std::move(slots));
    }
}

void AddCollider(Object& root, Vec3 size) {
    Object* collider = platform::createObject("Collider", &root.transform());
    // The centre is raised by half the height so that the box stands on y = 0 like the mesh from
    // BoxMesh: a height of 1.5 puts the centre at 0.75 and spans 0 to 1.5.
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
        // An actor type that is not listed above gets a collider, so a new type without one must
        // be added to the list.
        default:
            return true;
    }
}

// ---- The character model ------------------------------------------------------------------

// The animated body with its event relay and weapon slots, the parts every body model carries,
// the skinned body mesh and the blob shadow.
void AddCharacterParts(Object& root, const std::string& key) {
    Object* body = platform::createObject("Body", &root.transform());
    body->setTag(Character::BODY_TAG);
    body->add<platform::anim::Animator>(CharacterAnimationTable::BodyController());
    body->add<CharacterEventActions>();
    RunActorTemplates::AddCharacterBodyParts(*body, true);
    // LoadMaterial appends the suffix itself, so the default key is passed without it.
    RunActorTemplates::AddCharacterMesh(*body, platform::templateRootName(key),
                                        ActorVisualTemplates::LoadMaterial(ActorVisualTemplates::StripSuffix(
                                            RunActorTemplates::DEFAULT_MATERIAL_KEY, MATERIAL_SUFFIX)));

    Object* shadow = platform::createObject("DropShadow", &root.transform());
    shadow->add<platform::render::ProjectedShadow>();
}

}  // namespace

// ---- Visual templates ---------------------------------------------------------------------

void ActorVisualTemplates::Define(platform::Templates& templates, const std::string& key,
                                  const VisualSpec& spec, const SegmentSpec* segment) {
    // The builder owns copies of the key, the spec and the segment data, so the caller's segment
    // pointer need not outlive this call. The name cache sits behind a shared pointer, which lets
    // the builder fill it although its captures are const, and copies of the builder share one
    // cache.
    templates.define(key, [key, spec, segment = segment ? std::optional<SegmentSpec>(*segment) : std::nullopt,
                           known = std::make_shared<std::optional<BuildNames>>()](TemplateContext&,
                                                                                  Object& root) {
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
        // Key and spec are fixed for a template, so the names are computed once and reused.
        if (!*known) *known = NamesOf(key, spec);
        const BuildNames& names = **known;
        // Having segment data decides this path, whatever the spec's kind, and it returns early:
        // no collider and no parts for an actor type are added.
        if (segment) {
            AddModel(root, names, TrackMesh(names.MeshName, segment->Length));
            Object* slots = platform::createObject("Decoratives", &root.transform());
            // Slots alternate left and right, in pairs at the same z. Five slots on a length of 30
            // give perSide = 3: the left ones stand at z 5, 15 and 25, the right ones at 5 and 15.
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
        // Kinds other than Actor get a unit cube as their model and no collider.
        const Vec3 size = spec.Kind == VisualKind::Actor ? SizeOf(spec.Type) : Vec3(1.0f);
        const bool character = spec.Kind == VisualKind::Actor && spec.Type == ActorType::CHARACTER;
        // A character's model is the skinned mesh of its body, so that a skin can replace it.
        if (!character) AddModel(root, names, BoxMesh(names.MeshName, size));
        if (spec.Kind == VisualKind::Actor && Collides(spec.Type)) AddCollider(root, size);
        if (spec.Kind == VisualKind::Actor) TrackItemTemplates::AddVisualParts(root, spec.Type, key);
        // AddEffect runs for effects alone, since it is tested last; when it returns false,
        // CompleteOnPlayEffect is added instead.
        if (spec.Kind == VisualKind::Actor && spec.Type == ActorType::EFFECT &&
            !EffectTemplates::AddEffect(root, key))
            root.add<CompleteOnPlayEffect>();
        if (character) AddCharacterParts(root, key);
        if (spec.Kind == VisualKind::Actor && spec.Type == ActorType::BOSS)
            BossTemplates::AddBossParts(root, names.World);
        if (spec.Kind == VisualKind::Actor && spec.Type == ActorType::MINION) MinionTemplates::AddParts(root);
    });
}

// Emits the eight corners of a box that is centred on x and z but rises from y = 0, so a visual at
// ground height stands on the ground.
std::shared_ptr<platform::render::Mesh> ActorVisualTemplates::BoxMesh(const std::string& name, Vec3 size) {
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> vertices;
    for (float x : {-h.x, h.x})
        for (float y : {0.0f, size.y})
            for (float z : {-h.z, h.z}) vertices.emplace_back(x, y, z);
    auto mesh = std::make_shared<platform::render::Mesh>(name, std::move(vertices));
    mesh->recalculateBounds();
    return mesh;
}

// Full extents, not half. Both the box model and its collider take their size from here, so a
// change alters what is seen and what is hit together. Types without a case of their own share the
// small cube.
Vec3 ActorVisualTemplates::SizeOf(ActorType type) {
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

std::shared_ptr<platform::render::Material> ActorVisualTemplates::LoadMaterial(const std::string& name) {
    return platform::resources().load<platform::render::Material>(name + MATERIAL_SUFFIX);
}

// Text that does not end in the suffix comes back unchanged. The length test has to come first, as
// the unsigned subtraction would wrap for a text shorter than the suffix. For example, "Stone_X"
// with the suffix "_X" gives "Stone".
std::string ActorVisualTemplates::StripSuffix(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
                   text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0
               ? text.substr(0, text.size() - suffix.size())
               : text;
}

}  // namespace kvo::zeph
