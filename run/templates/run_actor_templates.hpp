#pragma once
// The object templates of the run's actors, rigs and visuals, and the materials they use. Every
// visual key the content names gets a template of its kind; segment visuals carry a decorative
// slot for every slot id of the segment layouts that use them. The episodes' skybox materials
// come with them.
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Object;
class Resources;
class Templates;
namespace render {
class Material;
}
}  // namespace platform

namespace kvo::zeph {

class GameDefinition;

struct RunActorAssets {
    std::vector<std::string> TemplateKeys;
    std::vector<std::string> MaterialKeys;
};

class RunActorTemplates {
public:
    static constexpr const char* CAMERA_RIG_KEY = "CameraRig_VProc.template";
    static constexpr const char* BOSS_COLLISION_RIG_KEY = "BossCollisionRig_VProc.template";
    // The shader of the actors' own materials declares the tint; the fade materials' does not.
    static constexpr const char* ACTOR_SHADER = "ZEPH/Actor";
    static constexpr const char* DISTANCE_FADE_SHADER = "ZEPH/DistanceFade";
    static constexpr const char* SKYBOX_SHADER = "ZEPH/Skybox";
    static constexpr const char* DEFAULT_MATERIAL_KEY = "Actor_Default.mat";
    // Track units between two vertex rows of a segment model.
    static constexpr float SEGMENT_ROW_SPACING = 0.625f;

    // Defines the templates and materials; returns the asset keys a package must list.
    static RunActorAssets Register(const GameDefinition& content, platform::Resources& resources,
                                   platform::Templates& templates);

    static constexpr const char* CHARACTER_MESH_NAME = "BodyMesh";
    // The face, stars and status badge under a character body (and its weapon slots when asked).
    static void AddCharacterBodyParts(platform::Object& body, bool withWeaponSlots);
    // The body's skinned mesh, drawn in one material.
    static void AddCharacterMesh(platform::Object& body, const std::string& name,
                                 std::shared_ptr<platform::render::Material> material);
    // An actor material under the key, named as the key without ".mat".
    static void DefineActorMaterial(platform::Resources& resources, const std::string& key);

    RunActorTemplates() = delete;
};

}  // namespace kvo::zeph
