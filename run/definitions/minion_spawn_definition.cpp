#include "run/definitions/minion_spawn_definition.hpp"

#include <utility>

#include "run/constants/minion_constants.hpp"

namespace kvo::zeph {

MinionSpawnDefinition::MinionSpawnDefinition(MinionType selectedMinion)
    : MinionSpawnDefinition(selectedMinion, std::make_shared<MinionModifierVO>(), 0.0f) {}

MinionSpawnDefinition::MinionSpawnDefinition(MinionType selectedMinion,
                                             std::shared_ptr<MinionModifierVO> modifierVO, float triggerTime)
    : SelectedMinion(selectedMinion),
      MinionID(MinionConstants::ConvertMinionEnumToConstant(selectedMinion)),
      ModifierVO(std::move(modifierVO)),
      TriggerTime(triggerTime) {}

MinionSpawnDefinition::MinionSpawnDefinition(MinionType selectedMinion, float triggerTime)
    : MinionSpawnDefinition(selectedMinion, std::make_shared<MinionModifierVO>(), triggerTime) {}

}  // namespace kvo::zeph
