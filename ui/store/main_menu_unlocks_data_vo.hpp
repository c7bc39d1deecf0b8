#pragma once
// The main-menu unlocks prompt's argument: the unseen offers to show and whether to add the
// sign-in upsell (the prompt reads only these two), with the daily reward state beside them.
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/date_time.hpp"

namespace kvo::zeph {

class DailyRewardsDefinition;
class UserDailyRewardVO;

class MainMenuUnlocksDataVO : public velmo::VAbstractDataVO {
public:
    std::vector<std::string> UnseenIAPUnlockIDs;
    bool ShouldShowLoginUpsell = false;
    bool ShouldShowDailyReward = false;
    platform::base::DateTime ServerTimeUTC;
    std::shared_ptr<kvo::zeph::UserDailyRewardVO> UserDailyRewardVO;
    std::shared_ptr<kvo::zeph::DailyRewardsDefinition> DailyRewardDefinition;
};

}  // namespace kvo::zeph
