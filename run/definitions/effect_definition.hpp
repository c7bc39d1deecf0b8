#pragma once
// A pooled visual effect.
#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class EffectDefinition : public AbstractActorDefinition {
public:
    static void describe(platform::codec::json::Schema<EffectDefinition>& s);
};

}  // namespace kvo::zeph
