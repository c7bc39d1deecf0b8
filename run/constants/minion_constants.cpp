#include "run/constants/minion_constants.hpp"

#include <stdexcept>

#include "platform/base/ordered_map.hpp"
#include "platform/core/reset.hpp"
#include "run/constants/enum_member_name.hpp"

namespace kvo::zeph {
namespace {

// Built on the first conversion.
platform::base::OrderedMap<MinionType, std::string> m_MinionEnumToStringConst;

}  // namespace

PLATFORM_RESET_HOOK(kvo_zeph_MinionConstants) {
    m_MinionEnumToStringConst.clear();
}

void MinionConstants::InitConverter() {
    m_MinionEnumToStringConst.set(MinionType::WALKER, ID_WALKER);
    m_MinionEnumToStringConst.set(MinionType::FLYER, ID_FLYER);
    m_MinionEnumToStringConst.set(MinionType::JUMPER, ID_JUMPER);
}

std::string MinionConstants::ConvertMinionEnumToConstant(MinionType type) {
    if (m_MinionEnumToStringConst.empty()) InitConverter();
    if (const std::string* id = m_MinionEnumToStringConst.find(type)) return *id;
    throw std::out_of_range("The given key '" + EnumMemberName(type) +
                            "' was not present in the dictionary.");
}

}  // namespace kvo::zeph
