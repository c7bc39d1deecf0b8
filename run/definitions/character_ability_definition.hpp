#pragma once
// A character ability with its levels; part of the model, held by no content.
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/definitions/character_ability_level_definition.hpp"

namespace kvo::zeph {

class CharacterAbilityDefinition : public velmo::VAbstractDataVO {
public:
    std::string ID;
    std::string TitleKey;
    std::string DescriptionKey;
    std::vector<std::shared_ptr<CharacterAbilityLevelDefinition>> Levels;

    static void describe(platform::codec::json::Schema<CharacterAbilityDefinition>& s);
};

}  // namespace kvo::zeph
