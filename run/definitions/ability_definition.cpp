#include "run/definitions/ability_definition.hpp"

#include "run/constants/ability_constants.hpp"

namespace kvo::zeph {

std::string AbilityDefinition::ID() const {
    return AbilityConstants::GetIDForType(Type);
}

void AbilityDefinition::describe(platform::codec::json::Schema<AbilityDefinition>& s) {
    using A = AbilityDefinition;
    s.field("Type", &A::Type).key("ID");
    s.field("IconName", &A::IconName);
    s.field("Cost", &A::Cost);
    s.field("TitleKey", &A::TitleKey);
    s.field("DescriptionKey", &A::DescriptionKey);
    s.field("StatType", &A::StatType);
    s.field("CostMultiplier", &A::CostMultiplier);
    s.field("StatInitial", &A::StatInitial);
    s.field("StatIncrease", &A::StatIncrease);
    s.field("CoolDownInitial", &A::CoolDownInitial);
    s.field("CoolDownDecrease", &A::CoolDownDecrease);
}

}  // namespace kvo::zeph
