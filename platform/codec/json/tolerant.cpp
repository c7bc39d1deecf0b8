#include "platform/codec/json/tolerant.hpp"

#include <nlohmann/json.hpp>

#include <charconv>

#include "platform/codec/json/nesting_depth.hpp"

namespace platform::codec::json::detail {

namespace {

using Json = nlohmann::ordered_json;

// Deeper text is left to the strict reader's own refusal.
constexpr int kMaxDepth = 256;

// Walks the path (keys joined by '.', indices as "[n]") and erases what it ends at. Keys may hold
// '.' themselves, so at each object the longest key that fits the path is taken.
bool erasePath(Json& node, std::string_view path) {
    if (path.empty()) return false;
    if (node.is_array()) {
        if (path.front() != '[') return false;
        const size_t close = path.find(']');
        if (close == std::string_view::npos) return false;
        size_t index = 0;
        const auto [end, ec] = std::from_chars(path.data() + 1, path.data() + close, index);
        if (ec != std::errc() || end != path.data() + close || index >= node.size()) return false;
        std::string_view rest = path.substr(close + 1);
        if (rest.empty()) {
            node.erase(index);
            return true;
        }
        if (rest.front() == '.') rest.remove_prefix(1);
        return erasePath(node[index], rest);
    }
    if (!node.is_object()) return false;
    const Json::iterator none = node.end();
    Json::iterator best = none;
    size_t bestLength = 0;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() < bestLength || !path.starts_with(key)) continue;
        if (key.size() < path.size() && path[key.size()] != '.' && path[key.size()] != '[') continue;
        best = it;
        bestLength = key.size();
    }
    if (best == none) return false;
    std::string_view rest = path.substr(bestLength);
    if (rest.empty()) {
        node.erase(best);
        return true;
    }
    if (rest.front() == '.') rest.remove_prefix(1);
    return erasePath(best.value(), rest);
}

}  // namespace

std::optional<std::string> withoutFailedMember(std::string_view text, const std::string& failure) {
    const size_t colon = failure.find(": ");
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    if (nestsDeeperThan(text, kMaxDepth)) return std::nullopt;
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    if (!erasePath(doc, std::string_view(failure).substr(0, colon))) return std::nullopt;
    return doc.dump();
}

}  // namespace platform::codec::json::detail
