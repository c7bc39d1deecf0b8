#include "content/populate_app_data.hpp"

#include <memory>

#include "app/app_data.hpp"
#include "run/definitions/daily_reward_day_bacon_vo.hpp"
#include "run/definitions/daily_rewards_definition.hpp"

namespace kvo::zeph {

namespace {

std::shared_ptr<ConfigData> BuiltInConfig() {
    auto config = std::make_shared<ConfigData>();
    config->SetAppStoreURL(PopulateAppData::APP_STORE_URL);
    config->LoginUpsellFrequencyByWins = 10;
    config->LoginUpsellFrequenceByReturns = 7;
    config->CrossPromoIntervalDays = 2;
    config->CrossPromoKillSwitch = true;
    return config;
}

std::shared_ptr<LaunchData> BuiltInLaunch() {
    auto launch = std::make_shared<LaunchData>();
    launch->RequiredAppVersion = "0.1.0";
    launch->RecommendedAppVersion = "0.1.0";
    launch->PrivacyPolicyURL = PopulateAppData::PRIVACY_POLICY_URL;
    launch->TOSURL = PopulateAppData::TOS_URL;
    launch->AggregateLibrariesVO = std::make_shared<velmo::AggregateLibrariesVO>();
    return launch;
}

std::shared_ptr<StoreData> BuiltInStore() {
    auto store = std::make_shared<StoreData>();
    // Two tickets, at most once every four hours.
    auto energy = std::make_shared<AdStoreItemVO>();
    energy->ID = PopulateAppData::ENERGY_AD_ITEM_ID;
    energy->RewardsEnergy = true;
    energy->ThresholdUntilNextWatch = 4.0 * 60.0 * 60.0;
    store->AdItems.push_back(energy);
    return store;
}

// The seven-day Vuzez Edir streak; an ad pays one and a half times the day's reward.
std::shared_ptr<DailyRewardsDefinition> BuiltInDailyRewards() {
    auto rewards = std::make_shared<DailyRewardsDefinition>();
    rewards->AdRewardMultiplier = 1.5f;
    for (int32_t day = 1; day <= 7; ++day) {
        auto entry = std::make_shared<DailyRewardDayBaconVO>();
        entry->Day = day;
        entry->SetQuantity(day * 100);
        rewards->StreakDayReward.push_back(entry);
    }
    return rewards;
}

std::shared_ptr<GameDefinition> BuiltInGameDefinition() {
    auto definition = std::make_shared<GameDefinition>();
    auto initialSetup = std::make_shared<InitialSetupDefinition>();
    initialSetup->StartingInk = 10;
    definition->InitialSetup = initialSetup;
    definition->HandleAfterJSONDecode();
    return definition;
}

}  // namespace

void PopulateAppData::Populate(AppData& appData) {
    appData.Config = BuiltInConfig();
    appData.Copy.emplace();
    appData.Launch = BuiltInLaunch();
    appData.Timers.emplace();
    appData.Banners.emplace();
    appData.Store = BuiltInStore();
    appData.Credits = std::make_shared<CreditsData>();
    appData.DailyRewards = BuiltInDailyRewards();
    appData.Ads = std::make_shared<AdsDefinition>();
    appData.GameDefinition = BuiltInGameDefinition();
}

}  // namespace kvo::zeph
