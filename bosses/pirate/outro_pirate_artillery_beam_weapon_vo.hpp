#pragma once
// What a falling gold pillar aims at.
#include "bosses/common/outro_artillery_beam_weapon_vo.hpp"

namespace kvo::zeph {

using OutroPirateArtilleryBeamWeaponVO = OutroArtilleryBeamWeaponVO;

}  // namespace kvo::zeph
