#pragma once
// The founders skin reward prompt's template reference: its card.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "ui/store/founders_skin_reward_card.hpp"

namespace kvo::zeph {

class PromptFoundersSkinRewardContent : public AbstractZEPHContent {
public:
    platform::Ref<FoundersSkinRewardCard> FoundersSkinReward;
};

}  // namespace kvo::zeph
