#pragma once
// The installed application context and its content, for the content rules; both must exist.
#include <stdexcept>
#include <string>

#include "run/definitions/definition_context.hpp"
#include "run/definitions/game_definition.hpp"

namespace kvo::zeph::detail {

inline DefinitionContext& RequireContext(const char* caller) {
    DefinitionContext* context = DefinitionContext::Current();
    if (!context) throw std::logic_error(std::string("[") + caller + "] - no application is installed");
    return *context;
}

inline GameDefinition& RequireGameDefinition(const char* caller) {
    auto definition = RequireContext(caller).GetGameDefinition();
    if (!definition)
        throw std::logic_error(std::string("[") + caller + "] - the application has no GameDefinition");
    return *definition;
}

// A single record of the content (XPDefinition, SkinDataDefinition, ...), which must be set.
template <typename T>
T& RequireRecord(const std::shared_ptr<T>& record, const char* caller, const char* name) {
    if (!record) throw std::logic_error(std::string("[") + caller + "] - the GameDefinition has no " + name);
    return *record;
}

}  // namespace kvo::zeph::detail
