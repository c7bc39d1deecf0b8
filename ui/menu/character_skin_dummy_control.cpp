/*
 * Tracks whether one list entry is locked and whether its preview can be shown, and mirrors both
 * in an icon and a label. Init and InitCosmetic store the entry, refresh both states and subscribe
 * to the player record. From then on record changes recompute the lock, while preview availability
 * is set from outside.
 */
#include "ui/menu/character_skin_dummy_control.hpp"

#include "app/zeph_application.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"
#include "player/data/user_data.hpp"
#include "ui/menu/customization_rules.hpp"

namespace kvo::zeph {

void CharacterSkinDummyControl::Init(CharacterType characterType, const std::string& skinID) {
    m_CharacterType = characterType;
    m_SkinID = skinID;
    UpdateLockedState();
    // A placeholder that is initialised again starts with the label hidden, whatever was reported
    // for its last entry.
    UpdatePreviewAvailableState(true);
    if (m_PreviewUnavailbleLbl)
        m_PreviewUnavailbleLbl->setText(CustomizationRules::Copy("CP_OFFLINE_PREVIEW_UNAVAILABLE"));
    // A live helper means the handler is already attached, so repeated Init calls do not add it
    // twice.
    if (m_Bindings.lock()) return;
    if (std::shared_ptr<velmo::BindingHelper> bindings = CustomizationRules::RecordBindings()) {
        bindings->OnPropertyChanged.add(this, &CharacterSkinDummyControl::HandleOnUserPropertyChanged);
        m_Bindings = bindings;
    }
}

void CharacterSkinDummyControl::InitCosmetic(CharacterType characterType,
                                             std::shared_ptr<CosmeticDefinition> cosmetic) {
    // Both fields are set before Init, whose lock check reads them.
    m_Cosmetic = std::move(cosmetic);
    m_IsCosmeticMode = true;
    Init(characterType, ZEPHApplication::Instance()->UserData()->GetActiveCharacterSkin(characterType));
}

void CharacterSkinDummyControl::UpdateLockedState() {
    const bool locked =
        CustomizationRules::IsCostumeLocked(m_CharacterType, m_IsCosmeticMode, m_Cosmetic.get(), m_SkinID);
    if (platform::Object* icon = m_LockIcon.get()) icon->setActive(locked);
}

void CharacterSkinDummyControl::UpdatePreviewAvailableState(bool isAvailable) {
    m_IsAssetPreviewAvailable = isAvailable;
    if (m_PreviewUnavailbleLbl) m_PreviewUnavailbleLbl->object().setActive(!isAvailable);
}

void CharacterSkinDummyControl::DisposeSelf() {
    // The handler is taken off the remembered helper, provided a record and that helper still
    // exist.
    if (CustomizationRules::RecordBindings())
        if (std::shared_ptr<velmo::BindingHelper> bindings = m_Bindings.lock())
            bindings->OnPropertyChanged.remove(this, &CharacterSkinDummyControl::HandleOnUserPropertyChanged);
    m_Bindings.reset();
    velmo::VBehaviour::DisposeSelf();
}

void CharacterSkinDummyControl::HandleOnUserPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    if (args.PropertyName == UserData::BINDING_CHARACTER_SKIN_GIVEN ||
        args.PropertyName == UserData::BINDING_COSMETIC_GIVEN)
        UpdateLockedState();
}

}  // namespace kvo::zeph
