#pragma once
// The templates of the content's visuals: a model in the materials of its world, a collider and
// the parts of its kind; a segment visual is a strip over the lanes carrying its decorative slots.
// Also the meshes and material look-ups the run's other templates build with.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector.hpp"
#include "run/constants/actor_type.hpp"

namespace platform {
class Templates;
namespace render {
class Material;
class Mesh;
}  // namespace render
}  // namespace platform

namespace kvo::zeph {

class ActorVisualTemplates {
public:
    enum class VisualKind { Actor, Decorative, Tertiary, BeamPart };

    struct VisualSpec {
        VisualKind Kind = VisualKind::Actor;
        ActorType Type = ActorType::GAME_ACTOR;
    };

    struct SegmentSpec {
        float Length = 0.0f;
        std::vector<std::string> Slots;
    };

    static constexpr const char* MATERIAL_SUFFIX = ".mat";

    // Defines the visual's template under the key; a segment visual takes its layouts' slots.
    static void Define(platform::Templates& templates, const std::string& key, const VisualSpec& spec,
                       const SegmentSpec* segment);

    // A box standing on its base, centred on X and Z.
    static std::shared_ptr<platform::render::Mesh> BoxMesh(const std::string& name, platform::Vec3 size);
    // The model and collider size of an actor kind.
    static platform::Vec3 SizeOf(ActorType type);
    // The material of the name, loaded under the name and ".mat".
    static std::shared_ptr<platform::render::Material> LoadMaterial(const std::string& name);
    static std::string StripSuffix(const std::string& text, const std::string& suffix);

    ActorVisualTemplates() = delete;
};

}  // namespace kvo::zeph
