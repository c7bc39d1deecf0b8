#pragma once
// Settings of the customer-service tool, read like the online settings: an environment variable
// of the same name wins over the key in a "settings.json" file.
#include <string>

namespace kvo::zeph {

class CSToolSettings {
public:
    // The dashboard page that lists player data; a player's page is this + "/" + the player id.
    static constexpr const char* DASHBOARD_URL = "ZEPH_CS_DASHBOARD_URL";
    static constexpr const char* SETTINGS_FILE_NAME = "settings.json";

    std::string DashboardUrl;

    // Reads the environment and the settings file at settingsPath (a missing file is fine). A
    // malformed file, and a dashboard address that is not http or https, are ignored and
    // described in *warning when given.
    static CSToolSettings Load(const std::string& settingsPath, std::string* warning = nullptr);
};

}  // namespace kvo::zeph
