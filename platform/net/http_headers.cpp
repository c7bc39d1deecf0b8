#include "platform/net/http_headers.hpp"

#include <algorithm>

namespace platform::net {

namespace {
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
}  // namespace

bool HttpHeaders::sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

void HttpHeaders::set(const std::string& name, std::string value) {
    remove(name);
    add(name, std::move(value));
}

bool HttpHeaders::remove(std::string_view name) {
    auto end = std::remove_if(fields_.begin(), fields_.end(),
                              [&](const Field& f) { return sameName(f.first, name); });
    bool found = end != fields_.end();
    fields_.erase(end, fields_.end());
    return found;
}

bool HttpHeaders::has(std::string_view name) const {
    return std::any_of(fields_.begin(), fields_.end(),
                       [&](const Field& f) { return sameName(f.first, name); });
}

std::optional<std::string> HttpHeaders::get(std::string_view name) const {
    std::optional<std::string> out;
    for (const Field& f : fields_) {
        if (!sameName(f.first, name)) continue;
        if (out) {
            *out += ", ";
            *out += f.second;
        } else {
            out = f.second;
        }
    }
    return out;
}

std::string HttpHeaders::getOr(std::string_view name, std::string fallback) const {
    auto v = get(name);
    return v ? *v : std::move(fallback);
}

}  // namespace platform::net
