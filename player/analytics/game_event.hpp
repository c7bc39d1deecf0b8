#pragma once
// One analytics happening: an event name and its typed parameters, in the order added.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/date_time.hpp"

namespace kvo::zeph {

class RewardData;

class GameEvent {
public:
    explicit GameEvent(std::string eventName = {}) : name(std::move(eventName)) {}

    std::string name;
    // A JSON object; a second value under the same name replaces the first in place.
    nlohmann::ordered_json Params = nlohmann::ordered_json::object();

    // Strings; a null pointer or an empty optional is stored as null.
    GameEvent& AddParam(const std::string& paramName, const std::string& value);
    GameEvent& AddParam(const std::string& paramName, const char* value);
    GameEvent& AddParam(const std::string& paramName, const std::optional<std::string>& value);
    GameEvent& AddParam(const std::string& paramName, bool value);
    GameEvent& AddParam(const std::string& paramName, int32_t value);
    GameEvent& AddParam(const std::string& paramName, int64_t value);
    // Floating values: NaN and the infinities are stored as null. A float keeps its own shortest
    // digits (0.1f is sent as 0.1).
    GameEvent& AddParam(const std::string& paramName, float value);
    GameEvent& AddParam(const std::string& paramName, double value);
    // Converted to UTC and stored as round-trip ISO 8601 text.
    GameEvent& AddParam(const std::string& paramName, platform::base::DateTime value);
    GameEvent& AddParam(const std::string& paramName, const RewardData& value);
    // A null reward is stored as null.
    GameEvent& AddParam(const std::string& paramName, const std::shared_ptr<RewardData>& value);

private:
    GameEvent& Store(const std::string& paramName, nlohmann::ordered_json value);
};

}  // namespace kvo::zeph
