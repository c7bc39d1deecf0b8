#pragma once
// Tolerant record decoding: a member whose value has the wrong type (or is out of range) is read
// as absent instead of failing the whole record.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/json/json.hpp"

namespace platform::codec::json {

namespace detail {

// The text with the member, list element or map entry removed that a decode failure message
// ("Stats.Coins[2]: expected an integer at offset 41") names; nothing when the message names
// none, the text is not JSON, or nests too deeply.
std::optional<std::string> withoutFailedMember(std::string_view text, const std::string& failure);

}  // namespace detail

// At most this many members are dropped before the record counts as damaged.
inline constexpr int kMaxMembersReadAsAbsent = 64;

// Like decode, but each member that fails is read as absent and its failure ("Coins: expected an
// integer at offset 41") added to readAsAbsent, while the rest decodes. Text that is not JSON still
// fails (and then readAsAbsent is left empty).
template <typename T>
requires Encodable<T> && Record<T> Result<T> decodeTolerant(std::string_view text,
                                                            std::vector<std::string>& readAsAbsent) {
    Result<T> result = decode<T>(text);
    std::string current(text);
    std::vector<std::string> absent;
    while (!result.ok() && int(absent.size()) < kMaxMembersReadAsAbsent) {
        std::optional<std::string> shorter = detail::withoutFailedMember(current, result.error().message);
        if (!shorter) break;
        absent.push_back(result.error().message);
        current = std::move(*shorter);
        result = decode<T>(current);
    }
    if (result.ok()) readAsAbsent.insert(readAsAbsent.end(), absent.begin(), absent.end());
    return result;
}

}  // namespace platform::codec::json
