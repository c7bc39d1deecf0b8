#include "run/definitions/decorative_definition.hpp"

namespace kvo::zeph {

void DecorativeDefinition::describe(platform::codec::json::Schema<DecorativeDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
}

}  // namespace kvo::zeph
