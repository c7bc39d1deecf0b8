/*
 * Derives a loadout slot's locked and empty flags and shows the matching prompt, lock or overlay.
 * UpdateState feeds the flags to the base class, whose state update comes back through
 * HandleOnStateUpdated to switch the slot's objects. Init supplies the index that the lock depends
 * on, so it belongs before the SetAbility or UpdateState call that should count.
 */
#include "ui/widgets/ability_loadout_control.hpp"

#include "app/zeph_application.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/locale/locale_manager.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/ability_constants.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

void AbilityLoadoutControl::Init(int32_t slotIndex) {
    m_Index = slotIndex;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (m_AddAbilityText)
        m_AddAbilityText->setText(app->m_LocaleManager->GetCopy("CP_ABILITY_ADD_ABILITY_BUTTON"));
    if (m_UnlockCostText)
        m_UnlockCostText->setText(
            QuantityUtil::FormatQuantityShortForm(AbilityConstants::GetCostForSlot(m_Index), 1));
}

void AbilityLoadoutControl::SetAbility(std::shared_ptr<AbilityDefinition> ability) {
    StoreAbility(std::move(ability));
    UpdateAbilityDetails();
    UpdateState();
}

void AbilityLoadoutControl::UpdateState() {
    // Indexes start at 0: with two unlocked slots, 0 and 1 are open and 2 is locked. Each setter
    // repaints, so the second one settles the look with both flags current.
    SetIsLocked(m_Index >= ZEPHApplication::Instance()->UserData()->UnlockedAbilitySlotCount());
    SetIsEmpty(Ability() == nullptr);
}

void AbilityLoadoutControl::HandleOnUserPropertyChanged(void* sender, const velmo::BindingEventArgs& args) {
    AbilityControl::HandleOnUserPropertyChanged(sender, args);
    if (args.PropertyName == UserData::BINDING_ABILITY_SLOT) UpdateState();
}

void AbilityLoadoutControl::HandleOnStateUpdated() {
    AbilityControl::HandleOnStateUpdated();
    // A selected empty slot hides the prompt but keeps the overlay below.
    if (m_EmptySlotRoot) m_EmptySlotRoot->setActive(IsEmpty() && !IsLocked() && !IsSelected());
    if (m_LockedSlotRoot) m_LockedSlotRoot->setActive(IsLocked());
    if (m_EmptyOverlay) {
        m_EmptyOverlay->object().setActive(IsLocked() || IsEmpty());
        m_EmptyOverlay->setColor(BACKGROUND_COLOR_LOCKED);
    }
}

}  // namespace kvo::zeph
