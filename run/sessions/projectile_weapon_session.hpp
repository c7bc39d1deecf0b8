#pragma once
// A boss projectile weapon's run state: its speed and the callbacks that aim it.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/math/vector.hpp"
#include "run/definitions/projectile_weapon_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class ProjectileWeaponSession : public AbstractActorSession {
public:
    using PointCallback = std::function<platform::Vec3()>;
    using VirtualZCallback = std::function<float()>;

    // Empty callbacks: a weapon treats a callback like these as absent.
    static inline const PointCallback DEFAULT_GET_SPAWNPOINT;
    static inline const PointCallback DEFAULT_GET_TARGETPOINT;
    static inline const VirtualZCallback DEFAULT_GET_VIRTUAL_Z;

    ProjectileWeaponSession(std::shared_ptr<ProjectileWeaponDefinition> definition,
                            PointCallback getSpawnPoint, PointCallback getTargetPoint,
                            VirtualZCallback getVirtualZ)
        : AbstractActorSession(std::move(definition)),
          GetSpawnPoint(std::move(getSpawnPoint)),
          GetTargetPoint(std::move(getTargetPoint)),
          GetVirtualZ(std::move(getVirtualZ)) {}

    // The stored definition as a ProjectileWeaponDefinition, or null.
    std::shared_ptr<ProjectileWeaponDefinition> Definition() const {
        return DefinitionAs<ProjectileWeaponDefinition>();
    }

    float ProjectileSpeed = 0.0f;
    std::string WeaponSpawnID;

    PointCallback GetSpawnPoint;
    PointCallback GetTargetPoint;
    VirtualZCallback GetVirtualZ;
};

}  // namespace kvo::zeph
