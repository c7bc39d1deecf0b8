/*
 * Turns the gifts record into rewards, once: each gift's kind is parsed from text, valid gifts go
 * to the host, and the record is then emptied. The JSON mapping at the end ties the same three
 * fields to the stored record.
 */
#include "player/cloud/server_gifts.hpp"

#include <charconv>
#include <exception>

#include "platform/core/log.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

std::optional<RewardConstants::RewardType> ServerGifts::ParseRewardType(const std::string& text) {
    using RewardType = RewardConstants::RewardType;
    // The name is tried first, the number only when no member has that name.
    if (auto named = platform::codec::json::enumFromName<RewardType>(text)) return named;
    int32_t number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // The whole text has to be a number that fits: "12" passes, while "12x" stops early and is
    // refused, as are empty text and an overflowing value.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    // Only the number of a declared member is accepted, so no out-of-range enum value gets out.
    for (const auto& entry : platform::codec::json::enumEntries<RewardType>())
        if (static_cast<int32_t>(entry.value) == number) return entry.value;
    return std::nullopt;
}

bool ServerGifts::ConsumeGifts() {
    if (!HasGifts()) return false;
    PlayerHost* app = PlayerHost::Current();
    for (const auto& gift : *m_Gifts) {
        // The list holds pointers, and a null entry is passed over.
        if (!gift) continue;
        auto type = ParseRewardType(gift->RewardType());
        if (!type) {
            platform::log::warning("[SERVER GIFTS] - Skipped a gift of unknown type " + gift->RewardType());
            continue;
        }
        if (gift->Amount() < 0) {
            platform::log::warning("[SERVER GIFTS] - Skipped a gift of " + gift->RewardId() +
                                   " with amount " + std::to_string(gift->Amount()));
            continue;
        }
        if (!app) continue;
        try {
            app->GrantReward(*type, gift->RewardId(), gift->Amount(), "SERVER");
        } catch (const std::exception& e) {
            platform::log::error("[SERVER GIFTS] - Granting " + gift->RewardId() + " failed: " + e.what());
        }
    }
    // Cleared after the loop, whatever became of the single gifts, so a second call returns false
    // and grants nothing twice.
    m_Gifts.reset();
    m_Title.reset();
    m_Message.reset();
    return true;
}

void ServerGifts::describe(platform::codec::json::Schema<ServerGifts>& s) {
    s.field("m_Gifts", &ServerGifts::m_Gifts).key("Gifts");
    // The title and message are stored under "Override" keys, unlike their member names.
    s.field("m_Title", &ServerGifts::m_Title).key("OverrideTitle");
    s.field("m_Message", &ServerGifts::m_Message).key("OverrideMessage");
}

}  // namespace kvo::zeph
