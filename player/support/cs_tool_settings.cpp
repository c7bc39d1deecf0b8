#include "player/support/cs_tool_settings.hpp"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/services/browser.hpp"

namespace kvo::zeph {

CSToolSettings CSToolSettings::Load(const std::string& settingsPath, std::string* warning) {
    CSToolSettings settings;
    std::ifstream file(settingsPath, std::ios::binary);
    if (file) {
        std::stringstream text;
        text << file.rdbuf();
        auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
        auto it = parsed.is_object() ? parsed.find(DASHBOARD_URL) : parsed.end();
        if (!parsed.is_object() || (it != parsed.end() && !it->is_string())) {
            if (warning) *warning = settingsPath + " is malformed and was ignored";
        } else if (it != parsed.end()) {
            settings.DashboardUrl = it->get<std::string>();
        }
    }
    if (const char* value = std::getenv(DASHBOARD_URL); value && *value) settings.DashboardUrl = value;
    if (!settings.DashboardUrl.empty() && !platform::services::Browser::isWebAddress(settings.DashboardUrl)) {
        if (warning)
            *warning = std::string(DASHBOARD_URL) + " is not an http or https address and was ignored";
        settings.DashboardUrl.clear();
    }
    return settings;
}

}  // namespace kvo::zeph
