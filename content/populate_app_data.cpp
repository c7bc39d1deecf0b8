#include "content/populate_app_data.hpp"

#include <memory>

#include "app/app_data.hpp"
#include "content/populate_ads_data.hpp"
#include "content/populate_credits_data.hpp"
#include "content/populate_daily_rewards_data.hpp"
#include "content/populate_store_data.hpp"
#include "run/definitions/ads_definition.hpp"
#include "run/definitions/daily_rewards_definition.hpp"
#include "ui/menu/credits_data.hpp"
#include "ui/store/store_data.hpp"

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
    // Each record is filled aside and stored once complete.
    auto store = std::make_shared<StoreData>();
    PopulateStoreData::Populate(*store);
    appData.Store = store;
    auto credits = std::make_shared<CreditsData>();
    PopulateCreditsData::Populate(*credits);
    appData.Credits = credits;
    auto dailyRewards = std::make_shared<DailyRewardsDefinition>();
    PopulateDailyRewardsData::Populate(*dailyRewards);
    appData.DailyRewards = dailyRewards;
    auto ads = std::make_shared<AdsDefinition>();
    PopulateAdsData::Populate(*ads);
    appData.Ads = ads;
    appData.GameDefinition = BuiltInGameDefinition();
}

}  // namespace kvo::zeph
