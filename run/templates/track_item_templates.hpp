#pragma once
// The object templates of the track items (pickups, obstacles, platforms and dangers) and the
// parts their visuals carry beyond the model: the renderers that turn gold on Vuzez Edir pickups
// and the idle motions of the Junkyard and Library obstacles.
#include <string>
#include <vector>

#include "platform/math/vector.hpp"
#include "run/constants/actor_type.hpp"
#include "run/constants/obstacle_size.hpp"

namespace platform {
class Object;
class Resources;
class Templates;
}  // namespace platform

namespace kvo::zeph {

class TrackItemTemplates {
public:
    static constexpr const char* GROUND_PORTAL_NAME = "GroundPortal";
    static constexpr const char* SFX_EVENTS_NAME = "SFXEvents";
    static constexpr const char* IDLE_PIVOT_NAME = "Idle";
    static constexpr const char* VUZEZ_EDIR_VISUAL_PREFIX = "Visual_Pickup_VuzezEdir";

    // The contact volume of an obstacle of a size.
    static platform::Vec3 ColliderSize(ObstacleSize size);

    // The assets the run's gold Vuzez Edir material is built from; returns their keys.
    static std::vector<std::string> DefineGoldAssets(platform::Resources& resources);
    // The pickup, obstacle, platform and danger actor templates.
    static void DefineActors(platform::Templates& templates);
    // Dresses a visual of a track item after its models were added under the root; does nothing
    // for other kinds.
    static void AddVisualParts(platform::Object& root, ActorType type, const std::string& key);

    TrackItemTemplates() = delete;
};

}  // namespace kvo::zeph
