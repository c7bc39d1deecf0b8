#pragma once
// Addresses and keys of the online services. Nothing is built in: each value comes from an
// environment variable of the same name or from "settings.json" in the data root, the environment
// winning. An empty value turns the service off (analytics records nothing, ads are unavailable,
// support reports are not sent).
#include <optional>
#include <string>

namespace kvo::zeph {

class OnlineSettings {
public:
    static constexpr const char* ANALYTICS_URL = "ZEPH_ANALYTICS_URL";
    static constexpr const char* ANALYTICS_KEY = "ZEPH_ANALYTICS_KEY";
    static constexpr const char* ADS_APP_KEY = "ZEPH_ADS_APP_KEY";
    static constexpr const char* ADS_UNIT_ID = "ZEPH_ADS_UNIT_ID";
    static constexpr const char* SUPPORT_URL = "ZEPH_SUPPORT_URL";
    static constexpr const char* SUPPORT_TOKEN = "ZEPH_SUPPORT_TOKEN";
    static constexpr const char* SETTINGS_FILE_NAME = "settings.json";

    // Full batch address, ending in "/v1/batch".
    std::string AnalyticsUrl;
    std::string AnalyticsKey;
    std::string AdsAppKey;
    std::string AdsUnitId;
    // The customer-support relay and its access token; the report goes to the address as given.
    std::string SupportUrl;
    std::string SupportToken;

    bool AnalyticsEnabled() const { return !AnalyticsUrl.empty() && !AnalyticsKey.empty(); }
    bool AdsEnabled() const { return !AdsAppKey.empty() && !AdsUnitId.empty(); }

    // Reads the environment and the current engine's data root. A malformed file is reported with
    // a warning and ignored; the key is never written to the log.
    static OnlineSettings Load();
    // The settings of this run: the test override if set, else loaded once per engine (and again
    // after an in-app restart).
    static const OnlineSettings& Current();
    // Tests only: replaces what Current() gives, across engines and restarts, until called with
    // std::nullopt.
    static void SetForTests(std::optional<OnlineSettings> settings);
};

}  // namespace kvo::zeph
