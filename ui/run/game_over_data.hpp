#pragma once
// The run record of the game-over cards: the run, the prompt's Vuzez Edir counter, the values
// before the run's rewards were paid and what the run unlocked. Filled by the prompt's reward
// processing, read by every card; never saved.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "run/constants/episode_goal.hpp"

namespace kvo::zeph {

class GameSession;

struct GameOverData {
    std::shared_ptr<kvo::zeph::GameSession> GameSession;
    platform::Ref<platform::ui::CanvasGroup> VuzezEdirControl;
    platform::Ref<platform::ui::Text> VuzezEdirText;
    int64_t PreviousVuzezEdir = 0;
    int32_t PreviousLevel = 0;
    int32_t PreviousXP = 0;
    // Pickups, kills and the nightmare bonus; goal rewards are not included.
    int32_t TotalVuzezEdir = 0;
    // Nightmare bonus included.
    int32_t TotalXP = 0;
    // Set in nightmare stages only.
    int64_t PreviousNightmareRecord = 0;
    // First completions of this run, in completion order.
    std::vector<EpisodeGoal> CompletedGoals;
    // The episode skin first, then the level bonus skins by level.
    std::vector<std::string> UnlockedCharacterSkins;
    std::vector<std::string> UnlockedWeaponSkins;
    std::string UnlockedGoldSkinID;
    std::vector<std::string> UnlockedIAP;
    bool ShouldShowLoginUpsell = false;
};

}  // namespace kvo::zeph
