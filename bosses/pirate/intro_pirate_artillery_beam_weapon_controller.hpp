#pragma once
// A rising gold pillar of the Pirate artillery, straight up out of its weapon slot.
#include <memory>
#include <utility>

#include "bosses/common/intro_artillery_beam_weapon_controller.hpp"

namespace kvo::zeph {

class IntroPirateArtilleryBeamWeaponController : public IntroArtilleryBeamWeaponController {
public:
    IntroPirateArtilleryBeamWeaponController(std::shared_ptr<kvo::zeph::BeamWeaponSession> beamWeaponSession,
                                             kvo::zeph::Boss* boss, float spawnDelay)
        : IntroArtilleryBeamWeaponController(std::move(beamWeaponSession), boss, spawnDelay, Aim::WORLD_UP) {}
};

}  // namespace kvo::zeph
