#include "app/copy_constants.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/detail/copy_table.hpp"
#include "app/zeph_application.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"

namespace kvo::zeph {

namespace {

// The refill-ad button's text is a pattern completed with the tickets the ad grants.
constexpr std::string_view AD_ENERGY_REFILL_BUTTON_KEY = "CP_AD_ENERGY_REFILL_BUTTON";
constexpr int AD_ENERGY_REFILL_TICKETS = 2;

}  // namespace

void CopyConstants::InitDefaultCopy() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app == nullptr || app->m_LocaleManager == nullptr) {
        throw std::logic_error("InitDefaultCopy needs a running application with a LocaleManager");
    }
    InitDefaultCopy(*app->m_LocaleManager);
}

void CopyConstants::InitDefaultCopy(velmo::LocaleManager& localeManager) {
    for (const detail::CopyRow& row : detail::DefaultCopyRows()) {
        const std::string text = row.Key == AD_ENERGY_REFILL_BUTTON_KEY
                                     ? platform::base::format(row.Text, AD_ENERGY_REFILL_TICKETS)
                                     : std::string(row.Text);
        localeManager.SetCopy(std::string(row.Key), text);
    }
}

}  // namespace kvo::zeph
