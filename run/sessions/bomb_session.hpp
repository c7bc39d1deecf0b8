#pragma once
// The ability bomb's run state; its definition is read through the base.
#include <memory>
#include <utility>

#include "run/definitions/bomb_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class BombSession : public AbstractActorSession {
public:
    explicit BombSession(std::shared_ptr<BombDefinition> definition)
        : AbstractActorSession(std::move(definition)) {}
};

}  // namespace kvo::zeph
