// The record as JSON text and as the local and server payloads.
#include <string>
#include <utility>

#include "platform/codec/json/tolerant.hpp"
#include "platform/core/log.hpp"
#include "player/cloud/engine_services_api.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

namespace {

// Keeps the shallow flag raised for one decode, whatever way it ends.
class ShallowScope {
public:
    explicit ShallowScope(bool isShallow) { UserData::SetUseShallowCopy(isShallow); }
    ~ShallowScope() { UserData::SetUseShallowCopy(false); }
    ShallowScope(const ShallowScope&) = delete;
    ShallowScope& operator=(const ShallowScope&) = delete;
};

}  // namespace

std::string UserData::ToJSON() {
    return platform::codec::json::encode(*this);
}

std::shared_ptr<UserData> UserData::FromJSON(std::string_view json, bool isShallow) {
    ShallowScope scope(isShallow);
    // One member of the wrong type costs that member, not the record.
    std::vector<std::string> wrongTyped;
    auto result = platform::codec::json::decodeTolerant<UserData>(json, wrongTyped);
    if (!result.ok()) return nullptr;
    // Only the member's name: its value may be a receipt or an account id.
    for (const std::string& failure : wrongTyped)
        platform::log::warning("[USER DATA] - Member of the wrong type read as absent: " +
                               failure.substr(0, failure.find(": ")));
    return std::make_shared<UserData>(std::move(result).value());
}

std::vector<uint8_t> UserData::GetEncryptedLocalPayload() {
    const std::string json = ToJSON();
    return std::vector<uint8_t>(json.begin(), json.end());
}

std::string UserData::GetEncryptedServerPayload() {
    return ToJSON();
}

std::shared_ptr<UserData> UserData::DecryptFromLocalPayload(std::span<const uint8_t> encryptedBytes,
                                                            bool isShallow) {
    const std::string_view text(reinterpret_cast<const char*>(encryptedBytes.data()), encryptedBytes.size());
    return FromJSON(text, isShallow);
}

std::shared_ptr<UserData> UserData::DecryptFromServerPayload(const OptString& encryptedPayload,
                                                             bool isShallow) {
    if (!encryptedPayload || encryptedPayload->empty()) return std::make_shared<UserData>();
    auto userData = FromJSON(*encryptedPayload, isShallow);
    if (!userData) {
        // The payload holds receipts and account ids: only its size goes to the log.
        platform::log::error("Failed to deserialize UserData from payload: (" +
                             std::to_string(encryptedPayload->size()) + " characters)");
        userData = std::make_shared<UserData>();
    }
    const std::string userId = EngineServicesAPI::GetUserId();
    userData->SetEngineUserId(userId.empty() ? OptString() : OptString(userId));
    return userData;
}

}  // namespace kvo::zeph
