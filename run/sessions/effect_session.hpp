#pragma once
// A pooled visual effect's run state.
#include <memory>
#include <utility>

#include "run/definitions/effect_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class EffectSession : public AbstractActorSession {
public:
    explicit EffectSession(std::shared_ptr<EffectDefinition> definition)
        : AbstractActorSession(std::move(definition)) {}

    // The stored definition as a EffectDefinition, or null.
    std::shared_ptr<EffectDefinition> Definition() const { return DefinitionAs<EffectDefinition>(); }
};

}  // namespace kvo::zeph
