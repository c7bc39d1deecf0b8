#pragma once
// The three playable characters, Nubbo, Grumo and Veska.
#include <memory>
#include <vector>

namespace kvo::zeph {

class CharacterDefinition;

class PopulateCharacterData {
public:
    // Appends them in that order.
    static void Populate(std::vector<std::shared_ptr<CharacterDefinition>>& target);

    PopulateCharacterData() = delete;
};

}  // namespace kvo::zeph
