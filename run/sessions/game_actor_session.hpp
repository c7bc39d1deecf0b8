#pragma once
// The game actor's run state (boss obstacle mode).
#include <memory>
#include <utility>

#include "run/definitions/game_actor_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class GameActorSession : public AbstractActorSession {
public:
    explicit GameActorSession(std::shared_ptr<GameActorDefinition> definition)
        : AbstractActorSession(std::move(definition)) {}

    // The stored definition as a GameActorDefinition, or null.
    std::shared_ptr<GameActorDefinition> Definition() const { return DefinitionAs<GameActorDefinition>(); }
};

}  // namespace kvo::zeph
