#pragma once
// A thrown weapon's run state: the weapon skin it was made from.
#include <memory>
#include <utility>

#include "run/definitions/weapon_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class WeaponSession : public AbstractActorSession {
public:
    explicit WeaponSession(std::shared_ptr<WeaponDefinition> definition)
        : AbstractActorSession(std::move(definition)) {}

    // The stored definition as a WeaponDefinition, or null.
    std::shared_ptr<WeaponDefinition> Definition() const { return DefinitionAs<WeaponDefinition>(); }
};

}  // namespace kvo::zeph
