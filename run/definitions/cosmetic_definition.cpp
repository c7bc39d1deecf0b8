#include "run/definitions/cosmetic_definition.hpp"

#include <algorithm>

namespace kvo::zeph {

bool CosmeticDefinition::SupportsCharacter(CharacterType type) const {
    return SupportedCharacters.empty() || std::find(SupportedCharacters.begin(), SupportedCharacters.end(),
                                                    type) != SupportedCharacters.end();
}

}  // namespace kvo::zeph
