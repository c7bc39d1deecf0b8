/*
 * Turns a JSON object body into an ordered list of members, strings kept as their text and other
 * values as JSON text, and finds members by name.
 */
#include "tests/game/ui/menu/support_report.hpp"

#include <nlohmann/json.hpp>

namespace kvo::zeph::test {

SupportReport SupportReport::Parse(const std::string& body) {
    SupportReport report;
    if (body.empty()) return report;
    // ordered_json keeps the body's own key order; plain nlohmann::json would hand the members
    // back sorted.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(body);
    if (!json.is_object()) return report;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const bool isString = it.value().is_string();
        report.m_Members.push_back(
            {it.key(), isString, isString ? it.value().get<std::string>() : it.value().dump()});
    }
    return report;
}

std::optional<std::string> SupportReport::operator[](const std::string& name) const {
    for (const Member& member : m_Members)
        if (member.Name == name)
            return member.IsString ? std::optional<std::string>(member.Value) : std::nullopt;
    return std::nullopt;
}

}  // namespace kvo::zeph::test
