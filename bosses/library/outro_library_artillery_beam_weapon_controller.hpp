#pragma once
// A falling ink beam of the Library artillery.
#include <memory>
#include <utility>

#include "bosses/common/outro_artillery_beam_weapon_controller.hpp"
#include "bosses/library/outro_library_artillery_beam_weapon_vo.hpp"

namespace kvo::zeph {

class OutroLibraryArtilleryBeamWeaponController : public OutroArtilleryBeamWeaponController {
public:
    static constexpr const char* INK_IMPACT_SFX = "FolianAttackArtilleryInkImpact.asset";

    OutroLibraryArtilleryBeamWeaponController(OutroLibraryArtilleryBeamWeaponVO outroBeamWeaponVo,
                                              std::shared_ptr<kvo::zeph::BeamWeaponSession> beamWeaponSession,
                                              kvo::zeph::Boss* boss, float spawnDelay)
        : OutroArtilleryBeamWeaponController(INK_IMPACT_SFX, outroBeamWeaponVo, std::move(beamWeaponSession),
                                             boss, spawnDelay) {}
};

}  // namespace kvo::zeph
