#pragma once
// One minion of a summoning attack: its kind, per-spawn modifier and spawn time.
#include <memory>
#include <string>

#include "bosses/minion_modifier_vo.hpp"
#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/minion_type.hpp"

namespace kvo::zeph {

class MinionSpawnDefinition : public velmo::VAbstractDataVO {
public:
    // A new modifier and trigger time 0.
    explicit MinionSpawnDefinition(MinionType selectedMinion);
    MinionSpawnDefinition(MinionType selectedMinion, std::shared_ptr<MinionModifierVO> modifierVO,
                          float triggerTime);
    // A new modifier.
    MinionSpawnDefinition(MinionType selectedMinion, float triggerTime);

    MinionType SelectedMinion = MinionType::WALKER;
    // The minion definition's id, from SelectedMinion.
    std::string MinionID;
    std::shared_ptr<MinionModifierVO> ModifierVO;
    // Seconds after the summoning attack starts.
    float TriggerTime = 0.0f;
};

}  // namespace kvo::zeph
