#pragma once
// An artillery beam fired upward out of the boss's weapon slot named by its session: it leaves
// the slot along the slot's own up axis or straight up, and travels with the boss.
#include <memory>

#include "bosses/common/base_artillery_beam_weapon_controller.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class IntroArtilleryBeamWeaponController : public BaseArtilleryBeamWeaponController {
public:
    enum class Aim { SLOT_UP, WORLD_UP };

    IntroArtilleryBeamWeaponController(std::shared_ptr<kvo::zeph::BeamWeaponSession> beamWeaponSession,
                                       kvo::zeph::Boss* boss, float spawnDelay, Aim aim)
        : BaseArtilleryBeamWeaponController(std::move(beamWeaponSession), boss, spawnDelay), m_Aim(aim) {}

protected:
    platform::Vec3 GetSpawnPoint() override;
    platform::Vec3 GetTargetPoint() override;
    float GetVirtualZ() override;
    // The boss's slot of the session's weapon spawn id; an unknown id throws std::out_of_range
    // naming it.
    void UpdateTargeting() override;

private:
    Aim m_Aim;
    platform::Ref<platform::Transform> m_IntroSpawnTransform;
};

}  // namespace kvo::zeph
