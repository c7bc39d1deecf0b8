#include "run/definitions/minion_definition.hpp"

namespace kvo::zeph {

void MinionDefinition::describe(platform::codec::json::Schema<MinionDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
    s.field("TotalHitPoints", &MinionDefinition::TotalHitPoints);
    s.field("ContactDamage", &MinionDefinition::ContactDamage);
    s.field("SpeedModifierRelativeToCharacter", &MinionDefinition::SpeedModifierRelativeToCharacter);
    s.field("RewardedExperiencePoints", &MinionDefinition::RewardedExperiencePoints);
    s.field("RewardedVuzezEdir", &MinionDefinition::RewardedVuzezEdir);
}

}  // namespace kvo::zeph
