/*
 * Copies a boss definition into the shared enemy row: rewards and kill count through SetDetails,
 * the portrait through SetIcon.
 */
#include "ui/run/boss_details_control.hpp"

#include "run/definitions/boss_definition.hpp"

namespace kvo::zeph {

void BossDetailsControl::Init(const BossDefinition& bossDefinition, int32_t killCount, bool showKillCount) {
    SetDetails(bossDefinition.RewardedExperiencePoints, bossDefinition.RewardedVuzezEdir, killCount,
               showKillCount);
    SetIcon(bossDefinition.BossUIAssetLibraryLookup, bossDefinition.BossPortraitIconName);
}

}  // namespace kvo::zeph
