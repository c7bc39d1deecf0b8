#include "run/definitions/ability_definition.hpp"

#include "run/constants/ability_constants.hpp"

namespace kvo::zeph {

std::string AbilityDefinition::ID() const {
    return AbilityConstants::GetIDForType(Type);
}

}  // namespace kvo::zeph
