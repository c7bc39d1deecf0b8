#pragma once
// What a falling ink beam aims at.
#include "bosses/common/outro_artillery_beam_weapon_vo.hpp"

namespace kvo::zeph {

using OutroLibraryArtilleryBeamWeaponVO = OutroArtilleryBeamWeaponVO;

}  // namespace kvo::zeph
