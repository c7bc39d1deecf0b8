#pragma once
// A platform or ramp placed on the track.
#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class PlatformDefinition : public AbstractActorDefinition {
public:
    static void describe(platform::codec::json::Schema<PlatformDefinition>& s);
};

}  // namespace kvo::zeph
