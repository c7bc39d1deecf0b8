#pragma once
// Replaces {NAME} placeholders in copy texts from a key-value lookup (such as "CV_BUILD_NUMBER").
#include <string>
#include <string_view>

#include "platform/base/ordered_map.hpp"

namespace velmo::util {

class StringContextualizer {
public:
    using LookupMap = platform::base::OrderedMap<std::string, std::string>;

    static constexpr char VAR_START = '{';
    static constexpr char VAR_STOP = '}';

    // For each pair in the lookup's order, every "{key}" (exact, case-sensitive) becomes the value.
    // Placeholders of keys not in the lookup stay as they are; a value holding the placeholder of a
    // later key is expanded by that later pass.
    static std::string ParseVars(std::string_view copy, const LookupMap& lookup);
    // The builder form: edits the text in place and returns the same text.
    static std::string* ParseVars(std::string* copy, const LookupMap& lookup);

    explicit StringContextualizer(LookupMap lookup) : m_Lookup(std::move(lookup)) {}

    const LookupMap& Lookup() const { return m_Lookup; }

    std::string Parse(std::string_view copy) const { return ParseVars(copy, m_Lookup); }
    std::string* Parse(std::string* copy) const { return ParseVars(copy, m_Lookup); }

private:
    LookupMap m_Lookup;
};

}  // namespace velmo::util
