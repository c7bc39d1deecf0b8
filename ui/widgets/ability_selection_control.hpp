#pragma once
// One entry of the ability list: the ability with its unlock price, marked while it is in the
// player's loadout and while it is still locked.
#include <optional>

#include "platform/core/object.hpp"
#include "ui/widgets/ability_control.hpp"

namespace kvo::zeph {

class AbilitySelectionControl : public AbilityControl {
public:
    // Set in the template; the level line must exist.
    platform::Ref<platform::Object> m_RemoveRoot;
    platform::Ref<platform::Object> m_LockedRoot;
    platform::Ref<platform::ui::Text> m_CostText;
    platform::Ref<platform::Object> m_EquippedOverlay;

    bool IsEquipped() const { return m_IsEquipped; }

    void onCreate() override;
    using AbilityControl::SetAbility;
    void SetAbility(std::shared_ptr<AbilityDefinition> ability) override;
    // Equipped and locked from the player's record; without an ability locked and not equipped.
    void UpdateState();
    void UpdateSelectedAbility(std::optional<AbilityType> selectedAbilityType);

protected:
    void HandleOnStateUpdated() override;

private:
    std::optional<AbilityType> m_SelectedAbilityType;
    bool m_IsEquipped = false;
};

}  // namespace kvo::zeph
