/*
 * Turns typed C++ values into JSON for one event's parameters. The AddParam overloads convert
 * their argument to a JSON value, using null for what has no JSON form, and pass it to Store,
 * which writes it to Params and returns the event so that calls can be chained. A parameter keeps
 * the place where its name was first added, even when a later call replaces its value.
 */
#include "player/analytics/game_event.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/base/parse.hpp"
#include "platform/core/clock.hpp"
#include "player/analytics/reward_data.hpp"

namespace kvo::zeph {

GameEvent& GameEvent::Store(const std::string& paramName, nlohmann::ordered_json value) {
    // operator[] keeps the position of an existing key.
    Params[paramName] = std::move(value);
    return *this;
}

GameEvent& GameEvent::AddParam(const std::string& paramName, const std::string& value) {
    return Store(paramName, value);
}

// This overload is needed for string literals: without it a const char* would convert to bool
// ahead of std::string, and "DAILY" would be stored as true. The null test comes first because
// building a std::string from a null pointer is undefined.
GameEvent& GameEvent::AddParam(const std::string& paramName, const char* value) {
    return value ? Store(paramName, std::string(value)) : Store(paramName, nullptr);
}

GameEvent& GameEvent::AddParam(const std::string& paramName, const std::optional<std::string>& value) {
    return value ? Store(paramName, *value) : Store(paramName, nullptr);
}

GameEvent& GameEvent::AddParam(const std::string& paramName, bool value) {
    return Store(paramName, value);
}

GameEvent& GameEvent::AddParam(const std::string& paramName, int32_t value) {
    return Store(paramName, value);
}

GameEvent& GameEvent::AddParam(const std::string& paramName, int64_t value) {
    return Store(paramName, value);
}

// Casting 0.1f straight to double gives 0.10000000149011612; going through the text "0.1" gives
// the double that prints as 0.1.
GameEvent& GameEvent::AddParam(const std::string& paramName, float value) {
    if (!std::isfinite(value)) return Store(paramName, nullptr);
    // The JSON value holds a double: take the double nearest to the float's shortest decimal form,
    // so that the writer prints the float's own digits.
    char text[32];
    // to_chars without a precision writes the shortest text that reads back as the same float,
    // which fits easily in 32 characters. It adds no terminator, so the length comes from
    // result.ptr.
    auto result = std::to_chars(text, text + sizeof(text), value);
    auto nearest = platform::base::parseDouble(std::string_view(text, size_t(result.ptr - text)));
    // Should the text not parse, the plain widened value is stored, so the parameter is still
    // present.
    return Store(paramName, nearest ? *nearest : double(value));
}

GameEvent& GameEvent::AddParam(const std::string& paramName, double value) {
    if (!std::isfinite(value)) return Store(paramName, nullptr);
    return Store(paramName, value);
}

GameEvent& GameEvent::AddParam(const std::string& paramName, platform::base::DateTime value) {
    using platform::base::DateTimeKind;
    // A time of unspecified kind counts as local time.
    platform::base::DateTime utc = value.kind() == DateTimeKind::Utc
                                       ? value
                                       : platform::clock().toUtc(value).withKind(DateTimeKind::Utc);
    return Store(paramName, utc.toRoundTrip());
}

GameEvent& GameEvent::AddParam(const std::string& paramName, const RewardData& value) {
    return Store(paramName, value.ToDictionary());
}

GameEvent& GameEvent::AddParam(const std::string& paramName, const std::shared_ptr<RewardData>& value) {
    return value ? Store(paramName, value->ToDictionary()) : Store(paramName, nullptr);
}

}  // namespace kvo::zeph
