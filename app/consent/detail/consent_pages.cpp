/*
 * Gives the consent screens one way to look up copy and open web pages. The policy and terms
 * addresses are read from the launch data at each tap, then go through OpenWebPage, which checks
 * the address before the browser gets it.
 */
#include "app/consent/detail/consent_pages.hpp"

#include "app/app_data.hpp"
#include "app/launch_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/services/browser.hpp"
#include "platform/services/services_system.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph::detail {

namespace {

// The result is a borrowed pointer into the app data and is null when any link of the chain is
// missing. Use it at once and do not store it, as it keeps nothing alive.
const LaunchData* Launch() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return nullptr;
    std::shared_ptr<kvo::zeph::AppData> appData = app->AppData();
    return appData ? appData->Launch.get() : nullptr;
}

}  // namespace

std::string ConsentCopy(const std::string& copyKey) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->m_LocaleManager) return app->m_LocaleManager->GetCopy(copyKey);
    return copyKey;
}

void SetConsentCopy(platform::ui::Text* text, const std::string& copyKey) {
    if (text) text->setText(ConsentCopy(copyKey));
}

bool OpenWebPage(const std::string& url, const char* what) {
    if (!platform::services::Browser::isWebAddress(url)) {
        // The text in what serves the log alone; it names the page whose address was refused.
        platform::log::warning(std::string("[ZEPH] - The ") + what +
                               " address is not an http or https address: \"" + url + "\"");
        return false;
    }
    return platform::services::browser().open(url);
}

bool OpenPrivacyPolicy() {
    const LaunchData* launch = Launch();
    // Missing launch data becomes an empty address, so the decision stays with the check in
    // OpenWebPage.
    return OpenWebPage(launch ? launch->PrivacyPolicyURL : std::string(), "privacy policy");
}

bool OpenTermsOfService() {
    const LaunchData* launch = Launch();
    return OpenWebPage(launch ? launch->TOSURL : std::string(), "terms of service");
}

}  // namespace kvo::zeph::detail
