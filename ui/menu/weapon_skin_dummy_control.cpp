/*
 * Drives the lock icon and the preview label of one weapon skin. SetSkinID sets both for a new
 * skin, and the event subscribed to in onStart repeats just the lock check when a skin is given.
 * The preview state is pushed in from outside through UpdatePreviewAvailableState.
 */
#include "ui/menu/weapon_skin_dummy_control.hpp"

#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"
#include "player/data/user_data.hpp"
#include "ui/menu/customization_rules.hpp"

namespace kvo::zeph {

void WeaponSkinDummyControl::onStart() {
    velmo::VBehaviour::onStart();
    if (m_PreviewUnavailbleLbl)
        m_PreviewUnavailbleLbl->setText(CustomizationRules::Copy("CP_OFFLINE_PREVIEW_UNAVAILABLE"));
    if (std::shared_ptr<velmo::BindingHelper> bindings = CustomizationRules::RecordBindings()) {
        bindings->OnPropertyChanged.add(this, &WeaponSkinDummyControl::HandleOnUserPropertyChanged);
        m_Bindings = bindings;
    }
}

void WeaponSkinDummyControl::SetSkinID(const std::string& skinID) {
    m_SkinID = skinID;
    UpdateLockedState();
    // Each new skin starts as previewable, so report an unavailable preview after SetSkinID; an
    // earlier report would be overwritten here.
    UpdatePreviewAvailableState(true);
}

void WeaponSkinDummyControl::UpdateLockedState() {
    // A skin can be given before this control has an ID; the icon then keeps its current state.
    if (m_SkinID.empty()) return;
    if (platform::Object* icon = m_LockIcon.get())
        icon->setActive(CustomizationRules::IsWeaponSkinLocked(m_SkinID));
}

void WeaponSkinDummyControl::UpdatePreviewAvailableState(bool isAvailable) {
    m_IsAssetPreviewAvailable = isAvailable;
    if (m_PreviewUnavailbleLbl) m_PreviewUnavailbleLbl->object().setActive(!isAvailable);
}

void WeaponSkinDummyControl::DisposeSelf() {
    // Unsubscribes from the bindings stored in onStart, and only while the rules still supply
    // bindings and the stored ones are alive.
    if (CustomizationRules::RecordBindings())
        if (std::shared_ptr<velmo::BindingHelper> bindings = m_Bindings.lock())
            bindings->OnPropertyChanged.remove(this, &WeaponSkinDummyControl::HandleOnUserPropertyChanged);
    m_Bindings.reset();
    velmo::VBehaviour::DisposeSelf();
}

void WeaponSkinDummyControl::HandleOnUserPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    if (args.PropertyName == UserData::BINDING_WEAPON_SKIN_GIVEN) UpdateLockedState();
}

}  // namespace kvo::zeph
