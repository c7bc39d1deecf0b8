#include "run/definitions/weapon_skin_set_vo.hpp"

namespace kvo::zeph {

void WeaponSkinSetVO::describe(platform::codec::json::Schema<WeaponSkinSetVO>& s) {
    s.field("SizeMap", &WeaponSkinSetVO::SizeMap);
}

}  // namespace kvo::zeph
