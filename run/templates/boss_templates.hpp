#pragma once
// The boss's parts of the run's templates: the collision rig with its six hit volumes, and the
// parts every boss model carries (body and face animators with their relays, stars, status
// effect and the weapon spawn slots of its world's attacks).
#include <string>
#include <vector>

#include "platform/math/vector.hpp"

namespace platform {
class Object;
class Templates;
}  // namespace platform

namespace kvo::zeph {

class BossTemplates {
public:
    BossTemplates() = delete;

    // Each hit volume's box, standing on its node.
    static constexpr platform::Vec3 VOLUME_SIZE = platform::Vec3(2.0f, 2.0f, 1.0f);
    static constexpr const char* BODY_NODE = "Body";
    static constexpr const char* FACE_NODE = "Face";

    // The rig under RunActorTemplates::BOSS_COLLISION_RIG_KEY.
    static void DefineCollisionRig(platform::Templates& templates);
    // Adds the boss parts to a boss visual of the world ("City", "Pirate", "Junkyard", "Library").
    static void AddBossParts(platform::Object& root, const std::string& world);
    // The weapon spawn slot names of a world's boss; every boss also has the throwable's.
    static std::vector<std::string> WeaponSpawnSlots(const std::string& world);
};

}  // namespace kvo::zeph
