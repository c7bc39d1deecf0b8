#include "platform/services/detail/json_text.hpp"

#include <nlohmann/json.hpp>

namespace platform::services::detail {

std::optional<nlohmann::ordered_json> parseJsonText(const std::string& text) {
    auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

}  // namespace platform::services::detail
