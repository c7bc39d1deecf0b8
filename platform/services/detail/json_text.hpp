#pragma once
// JSON text to a document. Kept apart from json_file: the parser is the largest code nlohmann
// generates, and it is compiled here once.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform::services::detail {

// The document, or nothing when the text is not JSON.
std::optional<nlohmann::ordered_json> parseJsonText(const std::string& text);

}  // namespace platform::services::detail
