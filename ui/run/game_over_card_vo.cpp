/*
 * Maps a card's kind to the template it is built from.
 */
#include "ui/run/game_over_card_vo.hpp"

#include <stdexcept>

#include "run/constants/enum_member_name.hpp"

namespace kvo::zeph {

std::string GameOverCardVO::GetTemplateID() const {
    // There is no default case, so a compiler with switch warnings can point out a kind that was
    // added but not handled. The strings repeat the TEMPLATE_ID constants of the card classes, for
    // example GameOverIAPCard's, and must change with them.
    switch (Type) {
        case GameOverCardType::WIN:
            return "GameOverWinCard_VProc.template";
        case GameOverCardType::LOSE:
            return "GameOverLoseCard_VProc.template";
        case GameOverCardType::NIGHTMARE:
            return "GameOverNightmareCard_VProc.template";
        case GameOverCardType::KILLS:
            return "GameOverKillsCard_VProc.template";
        case GameOverCardType::PROGRESS:
            return "GameOverProgressCard_VProc.template";
        case GameOverCardType::UNLOCK_CHARACTER_SKIN:
        case GameOverCardType::UNLOCK_WEAPON_SKIN:
            return "GameOverUnlockCard_VProc.template";
        case GameOverCardType::STATS:
            return "GameOverStatsCard_VProc.template";
        case GameOverCardType::IAP:
            return "GameOverIAPCard_VProc.template";
        case GameOverCardType::LOGIN:
            return "GameOverLoginUpsellCard_VProc.template";
        case GameOverCardType::EARN_ENERGY:
            return "GameOverEarnEnergyCard_VProc.template";
    }
    // Reached by a number outside the enum, such as 11 cast to the type.
    throw std::invalid_argument("Failed to get template ID for game over card type " + EnumMemberName(Type));
}

}  // namespace kvo::zeph
