#pragma once
// One slot of the player's ability loadout: the equipped ability, an add-ability prompt when the
// slot is free, or a lock with the slot's price. It follows the player's slot count by itself.
#include "platform/core/object.hpp"
#include "ui/widgets/ability_control.hpp"

namespace kvo::zeph {

class AbilityLoadoutControl : public AbilityControl {
public:
    // Set in the template.
    platform::Ref<platform::ui::Image> m_EmptyOverlay;
    platform::Ref<platform::Object> m_EmptySlotRoot;
    platform::Ref<platform::ui::Text> m_AddAbilityText;
    platform::Ref<platform::Object> m_LockedSlotRoot;
    platform::Ref<platform::ui::Text> m_UnlockCostText;

    int32_t Index() const { return m_Index; }

    // The slot's position, prompt text and unlock price; the state is not re-derived.
    void Init(int32_t slotIndex);
    using AbilityControl::SetAbility;
    void SetAbility(std::shared_ptr<AbilityDefinition> ability) override;
    // Locked from the player's unlocked slot count, empty without an ability.
    void UpdateState();

protected:
    void HandleOnStateUpdated() override;
    void HandleOnUserPropertyChanged(void* sender, const velmo::BindingEventArgs& args) override;

private:
    int32_t m_Index = 0;
};

}  // namespace kvo::zeph
