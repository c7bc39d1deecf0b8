/*
 * Labels a button with its weapon size and keeps its icon in step with the equipped skin. Init
 * stores the character and size and starts the first load; later loads come from the property
 * event hooked up in onStart. UpdateIcon finds the weapon definition and loads its library, then
 * HandleOnIconLibraryLoaded sets the sprite from m_ActiveWeapon. User data and the game definition
 * must be ready before Init.
 */
#include "ui/menu/weapon_size_button_control.hpp"

#include <stdexcept>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "util/library_loader.hpp"

namespace kvo::zeph {

namespace {

// A value outside the three cases reaches the final nullptr, which Init turns into an exception.
const char* SizeName(WeaponSize size) {
    switch (size) {
        case WeaponSize::SMALL:
            return "SMALL";
        case WeaponSize::MEDIUM:
            return "MEDIUM";
        case WeaponSize::LARGE:
            return "LARGE";
    }
    return nullptr;
}

}  // namespace

void WeaponSizeButtonControl::onCreate() {
    AbstractRoundButtonControl::onCreate();
    // Hidden through zero alpha, so the object itself stays active; the opaque white set after a
    // load shows the sprite in its own colours.
    if (m_WeaponIcon) m_WeaponIcon->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

void WeaponSizeButtonControl::onStart() {
    AbstractRoundButtonControl::onStart();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->UserDataIsInitialized()) return;
    if (std::shared_ptr<velmo::BindingHelper> bindings = app->UserData()->Bindings()) {
        bindings->OnPropertyChanged.add(this, &WeaponSizeButtonControl::HandleOnUserPropertyChanged);
        // Kept weakly, so the button does not prolong the life of the bindings, yet DisposeSelf
        // can still find the very object it subscribed to.
        m_Bindings = bindings;
    }
}

void WeaponSizeButtonControl::DisposeSelf() {
    // The loader goes first because its completion callback captures this button as a raw pointer.
    if (m_IconLibraryLoader) m_IconLibraryLoader->Dispose();
    m_IconLibraryLoader = nullptr;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->UserDataIsInitialized())
        if (std::shared_ptr<velmo::BindingHelper> bindings = m_Bindings.lock())
            bindings->OnPropertyChanged.remove(this, &WeaponSizeButtonControl::HandleOnUserPropertyChanged);
    OnPress.clear();
    AbstractRoundButtonControl::DisposeSelf();
}

void WeaponSizeButtonControl::Init(CharacterType characterType, WeaponSize weaponSize) {
    const char* name = SizeName(weaponSize);
    // Checked before anything is stored, so a rejected size leaves the earlier character, size and
    // label as they were.
    if (!name) throw std::invalid_argument(NAME_ERROR + EnumMemberName(weaponSize));
    m_CharacterType = characterType;
    m_WeaponSize = weaponSize;
    if (m_SizeText) m_SizeText->setText(name);
    UpdateIcon();
}

void WeaponSizeButtonControl::HandleOnPress() {
    velmo::ActionExtensions::Dispatch(OnPress, this);
}

void WeaponSizeButtonControl::UpdateIcon() {
    // The old loader goes before m_ActiveWeapon changes: the completion handler reads that field,
    // so a late completion would pair the old library with the new weapon.
    if (m_IconLibraryLoader) m_IconLibraryLoader->Dispose();
    m_IconLibraryLoader = nullptr;
    ZEPHApplication* app = ZEPHApplication::Instance();
    const std::string skinID = app->UserData()->GetActiveWeaponSkin(m_CharacterType, m_WeaponSize);
    m_ActiveWeapon = app->AppData()->GameDefinition->GetWeaponDefinitionByID(skinID);
    auto loader = std::make_shared<LibraryLoader>(std::vector<std::string>{m_ActiveWeapon->AssetLibrary});
    loader->OnLoadComplete.add([this] { HandleOnIconLibraryLoaded(); });
    // Stored before Load, so a load that completes at once already finds the loader in place.
    m_IconLibraryLoader = loader;
    loader->Load();
}

void WeaponSizeButtonControl::HandleOnIconLibraryLoaded() {
    if (IsDisposed() || !m_ActiveWeapon || !m_WeaponIcon) return;
    auto* lookup = velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(
        m_ActiveWeapon->IconLookup);
    if (lookup) m_WeaponIcon->setSprite(lookup->GetSpriteByName(m_ActiveWeapon->IconName));
    m_WeaponIcon->setColor(platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void WeaponSizeButtonControl::HandleOnUserPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    // Only the property name is compared, so a skin change for another size or character also
    // reloads this icon.
    if (args.PropertyName == UserData::BINDING_ACTIVE_WEAPON_SKIN) UpdateIcon();
}

}  // namespace kvo::zeph
