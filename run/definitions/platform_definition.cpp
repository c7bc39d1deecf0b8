#include "run/definitions/platform_definition.hpp"

namespace kvo::zeph {

void PlatformDefinition::describe(platform::codec::json::Schema<PlatformDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
}

}  // namespace kvo::zeph
