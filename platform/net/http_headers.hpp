#pragma once
// An ordered list of HTTP header fields with case-insensitive lookup.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Field> fields) : fields_(fields) {}

    // Appends a field; repeated names are kept as separate fields.
    void add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
    // Replaces every field of that name with one field (appended when there was none).
    void set(const std::string& name, std::string value);
    bool remove(std::string_view name);
    void clear() { fields_.clear(); }

    bool has(std::string_view name) const;
    // The value of the field (case-insensitive name); repeated fields are joined with ", ".
    std::optional<std::string> get(std::string_view name) const;
    std::string getOr(std::string_view name, std::string fallback) const;

    const std::vector<Field>& fields() const { return fields_; }
    size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }

    static bool sameName(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields_;
};

}  // namespace platform::net
