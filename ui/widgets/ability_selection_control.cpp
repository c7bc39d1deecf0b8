/*
 * Shows an ability in the selection list with its cost and its equipped, locked and selected
 * marks. SetAbility and UpdateSelectedAbility both go through UpdateState, which reads the
 * player's record and ends in SetIsLocked; that call repaints the marks through
 * HandleOnStateUpdated.
 */
#include "ui/widgets/ability_selection_control.hpp"

#include <algorithm>

#include "app/zeph_application.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/ability_definition.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

void AbilitySelectionControl::onCreate() {
    AbilityControl::onCreate();
    // Has to follow the base call, which sets an empty ability and so locks the entry and switches
    // the lock object on.
    if (m_RemoveRoot) m_RemoveRoot->setActive(false);
    if (m_LockedRoot) m_LockedRoot->setActive(false);
}

void AbilitySelectionControl::SetAbility(std::shared_ptr<AbilityDefinition> ability) {
    StoreAbility(std::move(ability));
    UpdateAbilityDetails();
    if (m_CostText)
        m_CostText->setText(Ability() ? QuantityUtil::FormatQuantityShortForm(Ability()->Cost, 1) : "");
    UpdateState();
}

void AbilitySelectionControl::UpdateState() {
    if (!Ability()) {
        m_IsEquipped = false;
        SetIsLocked(true);
        return;
    }
    std::shared_ptr<UserData> record = ZEPHApplication::Instance()->UserData();
    const auto loadout = record->GetAbilityLoadout();
    // Set before SetIsLocked, because the repaint that call triggers reads this flag.
    m_IsEquipped = std::find(loadout.begin(), loadout.end(), Ability()->Type) != loadout.end();
    SetIsLocked(!record->IsAbilityUnlocked(Ability()->Type));
}

void AbilitySelectionControl::UpdateSelectedAbility(std::optional<AbilityType> selectedAbilityType) {
    m_SelectedAbilityType = selectedAbilityType;
    UpdateState();
}

void AbilitySelectionControl::HandleOnStateUpdated() {
    AbilityControl::HandleOnStateUpdated();
    if (m_EquippedOverlay) m_EquippedOverlay->setActive(m_IsEquipped);
    if (m_LockedRoot) m_LockedRoot->setActive(IsLocked());
    if (m_LevelText) m_LevelText->setEnabled(!IsLocked());
    // Without a selected type, or without an ability, the remove mark stays off.
    if (m_RemoveRoot)
        m_RemoveRoot->setActive(m_SelectedAbilityType && Ability() &&
                                *m_SelectedAbilityType == Ability()->Type);
}

}  // namespace kvo::zeph
