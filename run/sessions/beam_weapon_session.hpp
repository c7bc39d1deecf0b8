#pragma once
// A boss beam's run state: its lengths and speeds, filled by the attack that makes it, and the
// callbacks that aim it.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/math/vector.hpp"
#include "run/definitions/beam_weapon_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class BeamWeaponSession : public AbstractActorSession {
public:
    using PointCallback = std::function<platform::Vec3()>;
    using VirtualZCallback = std::function<float()>;

    // Empty callbacks: a beam treats a callback like these as absent.
    static inline const PointCallback DEFAULT_GET_SPAWNPOINT;
    static inline const PointCallback DEFAULT_GET_TARGETPOINT;
    static inline const VirtualZCallback DEFAULT_GET_VIRTUAL_Z;

    BeamWeaponSession(std::shared_ptr<BeamWeaponDefinition> definition, PointCallback getSpawnPoint,
                      PointCallback getTargetPoint, VirtualZCallback getVirtualZ)
        : AbstractActorSession(std::move(definition)),
          GetSpawnPoint(std::move(getSpawnPoint)),
          GetTargetPoint(std::move(getTargetPoint)),
          GetVirtualZ(std::move(getVirtualZ)) {}

    // The stored definition as a BeamWeaponDefinition, or null.
    std::shared_ptr<BeamWeaponDefinition> Definition() const { return DefinitionAs<BeamWeaponDefinition>(); }

    float LifetimeLengthTarget = 0.0f;
    float VisibleLengthTarget = 0.0f;
    float CullingLengthTarget = 0.0f;
    float BeamSpeed = 0.0f;
    std::string WeaponSpawnID;
    float RotationZSpeedDegreesPerSecond = 0.0f;

    PointCallback GetSpawnPoint;
    PointCallback GetTargetPoint;
    VirtualZCallback GetVirtualZ;
};

}  // namespace kvo::zeph
