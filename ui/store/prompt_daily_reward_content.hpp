#pragma once
// The daily reward prompt's template reference: its card.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "ui/store/daily_reward_card.hpp"

namespace kvo::zeph {

class PromptDailyRewardContent : public AbstractZEPHContent {
public:
    platform::Ref<DailyRewardCard> DailyReward;
};

}  // namespace kvo::zeph
