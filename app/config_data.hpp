#pragma once
// App-wide configuration: the store and merchandise page addresses, the login upsell rhythm and the
// cross-promotion settings.
#include <cstdint>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class ConfigData : public velmo::VAbstractDataVO {
private:
    std::string m_AppStoreURLiOS;
    std::string m_AppStoreURLAndroid;

public:
    int32_t LoginUpsellFrequencyByWins = 0;
    int32_t LoginUpsellFrequenceByReturns = 0;
    int32_t CrossPromoIntervalDays = 0;
    // True turns the cross-promotion check off.
    bool CrossPromoKillSwitch = false;
    // The maker's merchandise shop page for this game; none is built in.
    std::string MerchShopURL;
    // The game's web page and the account provider's account-deletion page.
    std::string GameWebsiteURL;
    std::string DeleteAccountURL;

    // The store page of this build's platform.
    const std::string& AppStoreURL() const { return m_AppStoreURLAndroid; }
    void SetAppStoreURL(std::string url) { m_AppStoreURLAndroid = std::move(url); }

    static void describe(platform::codec::json::Schema<ConfigData>& s);
};

}  // namespace kvo::zeph
