#pragma once
// The thirty character skins: per character four episode skins, four bonus skins, a gold skin and a
// studio-glow material skin.
#include <memory>
#include <vector>

namespace kvo::zeph {

class CharacterSkinDefinition;

class PopulateCharacterSkinData {
public:
    // Appends them character by character, Nubbo, Grumo, Veska.
    static void Populate(std::vector<std::shared_ptr<CharacterSkinDefinition>>& target);

    PopulateCharacterSkinData() = delete;
};

}  // namespace kvo::zeph
