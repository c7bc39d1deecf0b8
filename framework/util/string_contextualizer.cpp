#include "framework/util/string_contextualizer.hpp"

#include <stdexcept>

#include "platform/base/text.hpp"

namespace velmo::util {

std::string StringContextualizer::ParseVars(std::string_view copy, const LookupMap& lookup) {
    std::string builder(copy);
    ParseVars(&builder, lookup);
    return builder;
}

std::string* StringContextualizer::ParseVars(std::string* copy, const LookupMap& lookup) {
    if (!copy) throw std::invalid_argument("copy");
    for (const auto& [key, value] : lookup) {
        std::string placeholder;
        placeholder.reserve(key.size() + 2);
        placeholder += VAR_START;
        placeholder += key;
        placeholder += VAR_STOP;
        if (copy->find(placeholder) == std::string::npos) continue;
        *copy = platform::base::replaceAll(*copy, placeholder, value);
    }
    return copy;
}

}  // namespace velmo::util
