#pragma once
// One level of a character ability; part of the model, held by no content.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class CharacterAbilityLevelDefinition : public velmo::VAbstractDataVO {
public:
    std::string ID;

    static void describe(platform::codec::json::Schema<CharacterAbilityLevelDefinition>& s);
};

}  // namespace kvo::zeph
