/*
 * Fills a row for one minion type by looking up its definition for the rewards and its fixed
 * portrait name for the icon, then passing both to the base class.
 */
#include "ui/run/minion_details_control.hpp"

#include <stdexcept>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/minion_constants.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/minion_definition.hpp"

namespace kvo::zeph {

std::string MinionDetailsControl::GetPortraitName(MinionType minionType) {
    switch (minionType) {
        case MinionType::WALKER:
            return "MinionPortrait1";
        case MinionType::FLYER:
            return "MinionPortrait2";
        case MinionType::JUMPER:
            return "MinionPortrait3";
    }
    // Reached only by a value outside the cases above. A new minion type needs its own case here,
    // or Init throws when it sets the icon.
    throw std::invalid_argument("Failed to get portrait name for minion type " + EnumMemberName(minionType));
}

void MinionDetailsControl::Init(MinionType minionType, int32_t killCount) {
    // The application, its data and the game definitions must be loaded before this call, as the
    // chain is dereferenced directly.
    const GameDefinition& definitions = *ZEPHApplication::Instance()->AppData()->GameDefinition;
    const std::shared_ptr<MinionDefinition>& minion =
        definitions.GetMinionDefinitionByID(MinionConstants::ConvertMinionEnumToConstant(minionType));
    SetDetails(minion->RewardedExperiencePoints, minion->RewardedVuzezEdir, killCount, true);
    SetIcon(SPRITE_LOOKUP_ID, GetPortraitName(minionType));
}

}  // namespace kvo::zeph
