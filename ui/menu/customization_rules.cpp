/*
 * Answers the customisation lists' questions from the application singleton and keeps no state of
 * its own. Copy and RecordBindings cope with an application that is not there yet, while the
 * definition and lock lookups dereference what they fetch and so need a running application with
 * its data loaded.
 */
#include "ui/menu/customization_rules.hpp"

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/data/binding_helper.hpp"
#include "framework/locale/locale_manager.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/character_skin_definition_extensions.hpp"
#include "run/definitions/game_definition.hpp"
#include "util/cosmetic_util.hpp"

namespace kvo::zeph {

std::string CustomizationRules::Copy(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

const GameDefinition& CustomizationRules::Definitions() {
    return *ZEPHApplication::Instance()->AppData()->GameDefinition;
}

bool CustomizationRules::IsCostumeLocked(CharacterType character, bool cosmeticMode,
                                         const CosmeticDefinition* cosmetic, const std::string& skinID) {
    // The character's lock outranks the item's: even an owned skin reads as locked while its
    // character is.
    if (!ZEPHApplication::Instance()->UserData()->IsCharacterUnlocked(character)) return true;
    if (cosmeticMode) return CosmeticUtil::IsLocked(character, cosmetic);
    // The default look has no definition, so it must return before the next line dereferences the
    // one found by ID.
    if (skinID.empty()) return false;
    return CharacterSkinDefinitionExtensions::IsLocked(*Definitions().GetCharacterSkinDefinitionByID(skinID));
}

bool CustomizationRules::IsWeaponSkinLocked(const std::string& skinID) {
    const std::shared_ptr<UserData> record = ZEPHApplication::Instance()->UserData();
    return !record->IsWeaponSkinOwned(skinID) && !record->IsWeaponSkinAvailable(skinID);
}

std::shared_ptr<velmo::BindingHelper> CustomizationRules::RecordBindings() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Callers must handle null by not subscribing yet.
    if (!app || !app->UserDataIsInitialized()) return nullptr;
    return app->UserData()->Bindings();
}

}  // namespace kvo::zeph
