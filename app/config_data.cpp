/*
 * Describes the configuration's fields to the JSON codec, binding each name to the member that
 * holds its value.
 */
#include "app/config_data.hpp"

namespace kvo::zeph {

void ConfigData::describe(platform::codec::json::Schema<ConfigData>& s) {
    // The two private members are given an explicit key without the m_ prefix: "AppStoreURLiOS"
    // belongs to m_AppStoreURLiOS. The other fields are described by their member name alone.
    s.field("m_AppStoreURLiOS", &ConfigData::m_AppStoreURLiOS).key("AppStoreURLiOS");
    s.field("m_AppStoreURLAndroid", &ConfigData::m_AppStoreURLAndroid).key("AppStoreURLAndroid");
    s.field("LoginUpsellFrequencyByWins", &ConfigData::LoginUpsellFrequencyByWins);
    s.field("LoginUpsellFrequenceByReturns", &ConfigData::LoginUpsellFrequenceByReturns);
    s.field("CrossPromoIntervalDays", &ConfigData::CrossPromoIntervalDays);
    s.field("CrossPromoKillSwitch", &ConfigData::CrossPromoKillSwitch);
    s.field("MerchShopURL", &ConfigData::MerchShopURL);
    s.field("GameWebsiteURL", &ConfigData::GameWebsiteURL);
    s.field("DeleteAccountURL", &ConfigData::DeleteAccountURL);
}

}  // namespace kvo::zeph
