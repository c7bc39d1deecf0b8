#include "content/populate_ads_data.hpp"

#include <memory>

#include "run/definitions/ads_definition.hpp"

namespace kvo::zeph {

namespace {

std::shared_ptr<AdContextVO> Context(float cooldownSeconds, int32_t minSecondsSinceStart) {
    auto context = std::make_shared<AdContextVO>();
    context->Enabled = true;
    context->CooldownSeconds = cooldownSeconds;
    context->MinSecondsSinceStart = minSecondsSinceStart;
    return context;
}

}  // namespace

void PopulateAdsData::Populate(AdsDefinition& target) {
    target.InterstitialAds.set("post_game_ad", Context(60.0f, 300));
    target.RewardedAds.set("daily_reward", Context(0.0f, 0));
    target.RewardedAds.set("energy_refill", Context(0.0f, 0));
    target.RewardedAds.set("pre_game_boost", Context(0.0f, 0));
    target.RewardedAds.set("second_chance_single", Context(300.0f, 0));
    target.RewardedAds.set("store_single", Context(0.0f, 0));
    target.RewardedAds.set("store_super", Context(0.0f, 0));
    target.RewardedAds.set("store_ink", Context(0.0f, 0));
}

}  // namespace kvo::zeph
