#pragma once
// An obstacle's run state.
#include <memory>
#include <utility>

#include "run/definitions/obstacle_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class ObstacleSession : public AbstractActorSession {
public:
    explicit ObstacleSession(std::shared_ptr<ObstacleDefinition> definition)
        : AbstractActorSession(std::move(definition)) {}

    // The stored definition as a ObstacleDefinition, or null.
    std::shared_ptr<ObstacleDefinition> Definition() const { return DefinitionAs<ObstacleDefinition>(); }
};

}  // namespace kvo::zeph
