#pragma once
// Authored reward items by id. Dormant: granting does nothing; the application grants rewards.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/reward_constants.hpp"
#include "platform/core/resources.hpp"

namespace platform::render {
class Sprite;
}

namespace kvo::zeph {

struct RewardItemEntry {
    std::string id;
    std::string displayName;
    std::shared_ptr<platform::render::Sprite> sprite;
};

class RewardDatabase : public platform::Asset {
public:
    std::vector<RewardItemEntry> rewardItemInfo;

    void GrantReward(RewardConstants::RewardType /*rewardType*/, const std::string& /*rewardId*/,
                     int32_t /*amount*/, const std::string& /*source*/) {}
};

}  // namespace kvo::zeph
