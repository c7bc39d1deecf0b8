#pragma once
// A danger's run state.
#include <memory>
#include <utility>

#include "run/definitions/danger_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class DangerSession : public AbstractActorSession {
public:
    explicit DangerSession(std::shared_ptr<DangerDefinition> definition)
        : AbstractActorSession(std::move(definition)) {}

    // The stored definition as a DangerDefinition, or null.
    std::shared_ptr<DangerDefinition> Definition() const { return DefinitionAs<DangerDefinition>(); }
};

}  // namespace kvo::zeph
