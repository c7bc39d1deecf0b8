#pragma once
// The abilities-used row of the end-of-run statistics: one icon and use count per cell.
#include <utility>
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "run/constants/ability_type.hpp"

namespace kvo::zeph {

class AbilityStatsControl : public velmo::VBehaviour {
public:
    // One cell, set up in the template.
    struct AbilityStatSlot {
        platform::Ref<platform::ui::Image> Icon;
        platform::Ref<platform::ui::Text> CountText;

        void Show(AbilityType abilityType, int32_t count);
        void Hide();
    };

    // Set in the template.
    platform::Ref<platform::ui::Text> m_TitleText;
    std::vector<AbilityStatSlot> m_AbilityStatSlots;

    // One cell per pair, in order; cells beyond the pairs are hidden, pairs beyond the cells dropped.
    void Init(const std::vector<std::pair<AbilityType, int32_t>>& abilityUses);
};

}  // namespace kvo::zeph
