/*
 * Builds the settings in two passes over one table of names and members: first the JSON file, then
 * the environment on top. Current() keeps the first result until the engine reset clears it. The
 * test override is held apart from that cache and is not touched by the reset.
 */
#include "player/online_settings.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"

namespace kvo::zeph {

namespace {

std::optional<OnlineSettings> s_Current;
std::optional<OnlineSettings> s_Override;

PLATFORM_RESET_HOOK(zeph_online_settings) {
    s_Current.reset();
}

// getenv gives null for an unset variable, which must not reach the string constructor; unset and
// empty thus look the same to Load.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

OnlineSettings OnlineSettings::Load() {
    OnlineSettings settings;
    struct Entry {
        const char* name;
        std::string OnlineSettings::*member;
    };
    const Entry entries[] = {
        {ANALYTICS_URL, &OnlineSettings::AnalyticsUrl}, {ANALYTICS_KEY, &OnlineSettings::AnalyticsKey},
        {ADS_APP_KEY, &OnlineSettings::AdsAppKey},      {ADS_UNIT_ID, &OnlineSettings::AdsUnitId},
        {SUPPORT_URL, &OnlineSettings::SupportUrl},     {SUPPORT_TOKEN, &OnlineSettings::SupportToken}};

    const std::string path = platform::io::paths().dataRoot() + "/" + SETTINGS_FILE_NAME;
    auto& files = platform::io::files();
    if (files.exists(path)) {
        auto text = files.readAllText(path);
        if (!text.ok()) {
            platform::log::warning("Online settings: cannot read " + path + ": " + text.error().message);
        } else {
            // With exceptions turned off, a syntax error yields a discarded value, which is not an
            // object and so fails the next check.
            auto parsed = nlohmann::json::parse(text.value(), nullptr, false);
            bool valid = parsed.is_object();
            if (valid) {
                // All known names are checked before any is copied, so one number where a string
                // belongs rejects the whole file instead of applying half of it. Unknown names are
                // ignored.
                for (const auto& entry : entries) {
                    auto it = parsed.find(entry.name);
                    if (it != parsed.end() && !it->is_string()) valid = false;
                }
            }
            if (!valid) {
                platform::log::warning("Online settings: " + path + " is malformed and was ignored");
            } else {
                for (const auto& entry : entries) {
                    auto it = parsed.find(entry.name);
                    if (it != parsed.end()) settings.*entry.member = it->get<std::string>();
                }
            }
        }
    }
    for (const auto& entry : entries) {
        std::string value = Environment(entry.name);
        // An empty variable does not blank a file value: file "a" with environment "b" gives "b",
        // but with an empty variable it stays "a".
        if (!value.empty()) settings.*entry.member = std::move(value);
    }
    return settings;
}

// The reference points into the override or the cache, so it must not be kept across a reset or a
// SetForTests call.
const OnlineSettings& OnlineSettings::Current() {
    if (s_Override) return *s_Override;
    if (!s_Current) s_Current = Load();
    return *s_Current;
}

void OnlineSettings::SetForTests(std::optional<OnlineSettings> settings) {
    s_Override = std::move(settings);
}

}  // namespace kvo::zeph
