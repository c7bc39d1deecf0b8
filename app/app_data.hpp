#pragma once
// The root of everything the game knows that is not the player's: the content model, the store
// catalogue, launch and configuration settings, credits, copy overrides, daily rewards, ad
// contexts, timers and banners. Its payload form (also the local file "la.dat") is the record's
// compact JSON as UTF-8 bytes, without header or cipher.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/config_data.hpp"
#include "app/launch_data.hpp"
#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"
#include "run/definitions/ads_definition.hpp"
#include "run/definitions/daily_rewards_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "ui/menu/credits_data.hpp"
#include "ui/store/banner_data.hpp"
#include "ui/store/store_data.hpp"
#include "ui/store/timer_data.hpp"

namespace kvo::zeph {

class AppData : public velmo::VAbstractDataVO {
public:
    template <typename V>
    using Map = platform::base::OrderedMap<std::string, V>;

    // Every member stays empty until a builder or the decoder fills it.
    AppData() = default;

    int32_t Version = 0;
    std::shared_ptr<LaunchData> Launch;
    std::shared_ptr<ConfigData> Config;
    std::shared_ptr<StoreData> Store;
    std::shared_ptr<CreditsData> Credits;
    std::shared_ptr<kvo::zeph::GameDefinition> GameDefinition;
    // Copy key → text, laid over the built-in copy.
    std::optional<Map<std::string>> Copy;
    std::shared_ptr<DailyRewardsDefinition> DailyRewards;
    // May be null.
    std::shared_ptr<AdsDefinition> Ads;
    std::optional<Map<std::shared_ptr<TimerData>>> Timers;
    std::optional<Map<std::shared_ptr<BannerData>>> Banners;

    // The record's compact JSON as UTF-8 bytes: the contents of "la.dat".
    std::vector<uint8_t> GetEncryptedLocalPayload();
    // The same JSON as text.
    std::string GetEncryptedServerPayload();
    // A byte-order mark is skipped. Null (and an error logged) when the payload is not an app
    // data record, including when a nested record's after-decode check refuses it.
    static std::shared_ptr<AppData> DecryptFromLocalPayload(std::span<const uint8_t> bytes);
    static std::shared_ptr<AppData> DecryptFromServerPayload(std::string_view payload);
    // The built-in record passed through its JSON once, so every after-decode hook has run on it.
    static std::shared_ptr<AppData> GenerateFirstRunData();

    static void describe(platform::codec::json::Schema<AppData>& s);
};

}  // namespace kvo::zeph
