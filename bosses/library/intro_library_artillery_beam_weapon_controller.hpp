#pragma once
// The Library artillery's upward ink beam, out of its weapon slot along the slot's up axis.
#include <memory>
#include <utility>

#include "bosses/common/intro_artillery_beam_weapon_controller.hpp"

namespace kvo::zeph {

class IntroLibraryArtilleryBeamWeaponController : public IntroArtilleryBeamWeaponController {
public:
    IntroLibraryArtilleryBeamWeaponController(std::shared_ptr<kvo::zeph::BeamWeaponSession> beamWeaponSession,
                                              kvo::zeph::Boss* boss, float spawnDelay)
        : IntroArtilleryBeamWeaponController(std::move(beamWeaponSession), boss, spawnDelay, Aim::SLOT_UP) {}
};

}  // namespace kvo::zeph
