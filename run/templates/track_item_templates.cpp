#include "run/templates/track_item_templates.hpp"

#include <vector>

#include "actors/danger.hpp"
#include "actors/junkyard_obstacle_visual.hpp"
#include "actors/library_obstacle_visual.hpp"
#include "actors/obstacle.hpp"
#include "actors/obstacle_event_sfx.hpp"
#include "actors/pickup.hpp"
#include "actors/platform.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/templates.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/shader.hpp"
#include "platform/render/texture.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/collision_detector.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/modules/color_add_property.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/templates/run_actor_templates.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::TemplateContext;
using platform::Vec3;

constexpr float OBSTACLE_WIDTH = 2.0f;
constexpr float OBSTACLE_DEPTH = 1.0f;
constexpr float SMALL_OBSTACLE_HEIGHT = 0.75f;
constexpr float MEDIUM_OBSTACLE_HEIGHT = 1.5f;
constexpr float LARGE_OBSTACLE_HEIGHT = 3.0f;
constexpr int GOLD_CUBE_MAP_SIZE = 4;

std::shared_ptr<platform::render::Shader> FindOrDefineShader(const char* name,
                                                             std::vector<std::string> properties) {
    if (auto shader = platform::render::Shader::find(name)) return shader;
    return platform::render::Shader::define(name, std::move(properties));
}

// A box volume standing on the ground, with its contact reporter.
Object* AddColliderObject(Object& parent, const std::string& name, Vec3 size) {
    Object* collider = platform::createObject(name, &parent.transform());
    collider->add<platform::physics::BoxCollider>(Vec3(0.0f, size.y * 0.5f, 0.0f), size);
    collider->add<CollisionDetector>();
    return collider;
}

platform::Transform* AddChild(Object& parent, const std::string& name) {
    return &platform::createObject(name, &parent.transform())->transform();
}

// Root "Position" > "Orientation" > "Visual".
template <typename T>
T* AddPositionedActor(Object& root) {
    T* actor = root.add<T>();
    platform::Transform* position = AddChild(root, "Position");
    platform::Transform* orientation = AddChild(position->object(), "Orientation");
    actor->Position = position;
    actor->Orientation = orientation;
    actor->Visual = AddChild(orientation->object(), "Visual");
    return actor;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::vector<Object*> Models(Object& root) {
    std::vector<Object*> models;
    for (platform::Transform* child : root.transform().children())
        if (child && StartsWith(child->object().name(), "Model")) models.push_back(&child->object());
    return models;
}

// Root > "Idle" (tilted once) > "Motion" (the moving part, carrying T) > the models.
template <typename T>
T* AddIdleMotion(Object& root) {
    const std::vector<Object*> models = Models(root);
    Object* pivot = platform::createObject(TrackItemTemplates::IDLE_PIVOT_NAME, &root.transform());
    Object* motion = platform::createObject("Motion", &pivot->transform());
    for (Object* model : models) model->transform().setParent(&motion->transform(), false);
    return motion->add<T>();
}

}  // namespace

Vec3 TrackItemTemplates::ColliderSize(ObstacleSize size) {
    switch (size) {
        case ObstacleSize::SMALL:
            return Vec3(OBSTACLE_WIDTH, SMALL_OBSTACLE_HEIGHT, OBSTACLE_DEPTH);
        case ObstacleSize::LARGE:
            return Vec3(OBSTACLE_WIDTH, LARGE_OBSTACLE_HEIGHT, OBSTACLE_DEPTH);
        case ObstacleSize::MEDIUM:
        default:
            return Vec3(OBSTACLE_WIDTH, MEDIUM_OBSTACLE_HEIGHT, OBSTACLE_DEPTH);
    }
}

std::vector<std::string> TrackItemTemplates::DefineGoldAssets(platform::Resources& resources) {
    FindOrDefineShader(GameSession::GOLD_SHADER, {"_MainTex", GameSession::GOLD_CUBE_MAP_PROPERTY});
    resources.defineAsset<platform::render::Texture>(GameSession::GOLD_CUBE_MAP, [] {
        return std::make_shared<platform::render::Texture>(GOLD_CUBE_MAP_SIZE, GOLD_CUBE_MAP_SIZE);
    });
    resources.defineAsset<platform::render::Material>(GameSession::GOLD_BASE_MATERIAL, [] {
        const std::string key = GameSession::GOLD_BASE_MATERIAL;
        return std::make_shared<platform::render::Material>(
            FindOrDefineShader(RunActorTemplates::ACTOR_SHADER,
                               {"_MainTex", ColorAddProperty::COLOR_ADD_PROP}),
            key.substr(0, key.rfind('.')));
    });
    return {GameSession::GOLD_CUBE_MAP, GameSession::GOLD_BASE_MATERIAL};
}

void TrackItemTemplates::DefineActors(platform::Templates& templates) {
    using G = GameAssetManager;
    templates.define(G::PICKUP_KEY, [](TemplateContext&, Object& root) {
        AddPositionedActor<Pickup>(root);
        root.add<CollisionModule>();
        root.add<platform::physics::Body>();
        root.add<ColorAddModule>();
    });
    // The obstacle's contacts come from its own volumes, one object per size; the director picks
    // the size (medium until then).
    templates.define(G::OBSTACLE_KEY, [](TemplateContext&, Object& root) {
        Obstacle* obstacle = root.add<Obstacle>();
        root.add<CollisionModule>();
        root.add<platform::physics::Body>();
        root.add<AnimationModule>();
        obstacle->m_GroundPortal = AddChild(root, GROUND_PORTAL_NAME);
        obstacle->m_ColliderSmall =
            AddColliderObject(root, "ColliderSmall", ColliderSize(ObstacleSize::SMALL));
        obstacle->m_ColliderMedium =
            AddColliderObject(root, "ColliderMedium", ColliderSize(ObstacleSize::MEDIUM));
        obstacle->m_ColliderLarge =
            AddColliderObject(root, "ColliderLarge", ColliderSize(ObstacleSize::LARGE));
        obstacle->m_ColliderSmall->setActive(false);
        obstacle->m_ColliderLarge->setActive(false);
        platform::createObject(SFX_EVENTS_NAME, &root.transform())->add<ObstacleEventSFX>();
        obstacle->Visual = AddChild(root, "Visual");
    });
    templates.define(G::PLATFORM_KEY, [](TemplateContext&, Object& root) {
        Platform* platform = root.add<Platform>();
        root.add<CollisionModule>();
        root.add<platform::physics::Body>();
        platform->Visual = AddChild(root, "Visual");
    });
    templates.define(G::DANGER_KEY, [](TemplateContext&, Object& root) {
        AddPositionedActor<Danger>(root);
        root.add<CollisionModule>();
        root.add<platform::physics::Body>();
    });
}

void TrackItemTemplates::AddVisualParts(Object& root, ActorType type, const std::string& key) {
    if (type == ActorType::PICKUP && StartsWith(key, VUZEZ_EDIR_VISUAL_PREFIX)) {
        for (Object* model : Models(root)) model->setName(Pickup::VUZEZ_EDIR_MESH_RENDERER_NAME);
    } else if (type == ActorType::OBSTACLE && Contains(key, "_Junkyard_")) {
        AddIdleMotion<JunkyardObstacleVisual>(root);
    } else if (type == ActorType::OBSTACLE && Contains(key, "_Library_")) {
        // The medium one turns; the others poke.
        AddIdleMotion<LibraryObstacleVisual>(root)->m_AnimType =
            Contains(key, "_Medium") ? LibraryObstacleVisual::EAnimType::Rotate
                                     : LibraryObstacleVisual::EAnimType::Poke;
    }
}

}  // namespace kvo::zeph
