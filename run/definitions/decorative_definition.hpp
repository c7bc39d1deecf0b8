#pragma once
// A decorative prop of a world; its visual template names the pooled decorative visual.
#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class DecorativeDefinition : public AbstractActorDefinition {
public:
    static void describe(platform::codec::json::Schema<DecorativeDefinition>& s);
};

}  // namespace kvo::zeph
