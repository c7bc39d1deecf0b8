/*
 * Turns the app data record into JSON and back. Both writers share one encoding, and both readers
 * end in DecryptFromServerPayload, so checks placed there cover local and server payloads alike.
 * GenerateFirstRunData sends the built-in record through the same pair.
 */
#include "app/app_data.hpp"

#include <stdexcept>

#include "content/populate_app_data.hpp"
#include "platform/core/log.hpp"

namespace kvo::zeph {

// These strings are the keys in stored payloads; renaming one cuts it off from data already
// written under the old key.
void AppData::describe(platform::codec::json::Schema<AppData>& s) {
    s.field("Version", &AppData::Version);
    s.field("Launch", &AppData::Launch);
    s.field("Config", &AppData::Config);
    s.field("Store", &AppData::Store);
    s.field("Credits", &AppData::Credits);
    s.field("GameDefinition", &AppData::GameDefinition);
    s.field("Copy", &AppData::Copy);
    s.field("DailyRewards", &AppData::DailyRewards);
    s.field("Ads", &AppData::Ads);
    s.field("Timers", &AppData::Timers);
    s.field("Banners", &AppData::Banners);
}

std::vector<uint8_t> AppData::GetEncryptedLocalPayload() {
    const std::string text = platform::codec::json::encode(*this);
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string AppData::GetEncryptedServerPayload() {
    const std::vector<uint8_t> bytes = GetEncryptedLocalPayload();
    return std::string(bytes.begin(), bytes.end());
}

std::shared_ptr<AppData> AppData::DecryptFromLocalPayload(std::span<const uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The mark is three bytes long, and dropping it just narrows the view. Left in place, it would
    // fail the opening brace test.
    if (text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);
    return DecryptFromServerPayload(text);
}

std::shared_ptr<AppData> AppData::DecryptFromServerPayload(std::string_view payload) {
    // Empty or blank text gives npos and is refused here, as is a payload such as "[1]", whose
    // first visible character is not a brace.
    const size_t first = payload.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || payload[first] != '{') {
        platform::log::error("[AppData] The payload is not an app data record");
        return nullptr;
    }
    auto decoded = platform::codec::json::decode<AppData>(payload);
    if (!decoded) {
        platform::log::error("[AppData] The payload does not decode: " + decoded.error().message);
        return nullptr;
    }
    return std::make_shared<AppData>(std::move(decoded).value());
}

std::shared_ptr<AppData> AppData::GenerateFirstRunData() {
    AppData built;
    PopulateAppData::Populate(built);
    auto decoded = DecryptFromServerPayload(built.GetEncryptedServerPayload());
    // Unreadable outside data gives null, but a failure here means the built-in content itself is
    // broken, so it throws.
    if (!decoded) throw std::logic_error("[AppData] The built-in app data does not read back");
    return decoded;
}

}  // namespace kvo::zeph
