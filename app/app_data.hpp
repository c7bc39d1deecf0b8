#pragma once
// The app content and configuration root: the content model, the daily rewards, the ad
// contexts and the store catalogue.
#include <memory>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/definitions/ads_definition.hpp"
#include "run/definitions/daily_rewards_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph {

class AppData : public velmo::VAbstractDataVO {
public:
    std::shared_ptr<kvo::zeph::GameDefinition> GameDefinition;
    std::shared_ptr<DailyRewardsDefinition> DailyRewards;
    // May be null.
    std::shared_ptr<AdsDefinition> Ads;
    std::shared_ptr<StoreData> Store = std::make_shared<StoreData>();
};

}  // namespace kvo::zeph
