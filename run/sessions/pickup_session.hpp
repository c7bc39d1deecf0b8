#pragma once
// A pickup's run state: how many it counts for (always 1).
#include <cstdint>
#include <memory>
#include <utility>

#include "run/definitions/pickup_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class PickupSession : public AbstractActorSession {
public:
    explicit PickupSession(std::shared_ptr<PickupDefinition> definition)
        : AbstractActorSession(std::move(definition)) {}

    // The stored definition as a PickupDefinition, or null.
    std::shared_ptr<PickupDefinition> Definition() const { return DefinitionAs<PickupDefinition>(); }

    int32_t Quantity = 1;
};

}  // namespace kvo::zeph
