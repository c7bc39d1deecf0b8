#pragma once
// Fills an app data record with the built-in content.
namespace kvo::zeph {

class AppData;

class PopulateAppData {
public:
    static constexpr const char* APP_STORE_URL = "https://play.google.com/store/apps/details?id=com.kvo.zeph";
    static constexpr const char* PRIVACY_POLICY_URL = "https://www.kvo-games.com/privacy";
    static constexpr const char* TOS_URL = "https://www.kvo-games.com/terms";

    // Configuration, empty copy overrides, launch data, timers, banners, the store catalogue,
    // credits, daily rewards, ad contexts and the content model; Version stays as it is.
    static void Populate(AppData& appData);

    PopulateAppData() = delete;
};

}  // namespace kvo::zeph
