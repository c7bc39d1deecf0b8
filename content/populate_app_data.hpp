#pragma once
// Fills an app data record with the built-in content.
namespace kvo::zeph {

class AppData;

class PopulateAppData {
public:
    // Addresses of our own: the store page of the app, and the maker's privacy and terms pages.
    static constexpr const char* APP_STORE_URL = "https://store.kvo-games.com/apps/details?id=com.kvo.zeph";
    static constexpr const char* PRIVACY_POLICY_URL = "https://www.kvo-games.com/privacy";
    static constexpr const char* TOS_URL = "https://www.kvo-games.com/terms";
    static constexpr const char* GAME_WEBSITE_URL = "https://www.kvo-games.com/zeph";
    static constexpr const char* DELETE_ACCOUNT_URL = "https://www.kvo-games.com/account/delete";

    // Configuration, empty copy overrides, launch data, empty timers and banners, the store
    // catalogue, credits, daily rewards, ad contexts and the content model, in that order, ending
    // with the content model's lookups and reference check; Version stays as it is. A content
    // error throws naming the list, the index and the field; the record is then half filled and
    // must not be kept.
    static void Populate(AppData& target);

    PopulateAppData() = delete;
};

}  // namespace kvo::zeph
