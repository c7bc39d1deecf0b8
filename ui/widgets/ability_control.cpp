/*
 * Keeps an ability button's icon and level line in step with its ability and the player's record.
 * The overload taking a type looks up the definition and passes it to the virtual one, which
 * stores it and has UpdateAbilityDetails redraw from it. A level change in the user data reaches
 * the same redraw through the bindings event. Creation reads the application and its user data, so
 * both must exist by then.
 */
#include "ui/widgets/ability_control.hpp"

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"

namespace kvo::zeph {

void AbilityControl::onCreate() {
    AbstractRoundButtonControl::onCreate();
    m_IconLookup =
        velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(ICON_LOOKUP);
    // The call is virtual, so a subclass's override already runs here, ahead of whatever its own
    // onCreate does after calling this one. Overrides therefore have to cope with an empty
    // ability.
    SetAbility(std::shared_ptr<AbilityDefinition>());
    if (std::shared_ptr<velmo::BindingHelper> bindings =
            ZEPHApplication::Instance()->UserData()->Bindings()) {
        bindings->OnPropertyChanged.add(this, &AbilityControl::HandleOnUserPropertyChanged);
        m_Bindings = bindings;
    }
}

void AbilityControl::DisposeSelf() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->UserDataIsInitialized()) {
        // The helper is held weakly: if it was destroyed before the button, the lock fails and
        // there is nothing left to unsubscribe from.
        if (std::shared_ptr<velmo::BindingHelper> bindings = m_Bindings.lock())
            bindings->OnPropertyChanged.remove(this, &AbilityControl::HandleOnUserPropertyChanged);
    }
    AbstractRoundButtonControl::DisposeSelf();
}

void AbilityControl::SetAbility(AbilityType abilityType) {
    SetAbility(
        ZEPHApplication::Instance()->AppData()->GameDefinition->GetAbilityDefinitionByType(abilityType));
}

void AbilityControl::SetAbility(std::shared_ptr<AbilityDefinition> ability) {
    StoreAbility(std::move(ability));
    UpdateAbilityDetails();
}

void AbilityControl::UpdateAbilityDetails() {
    // An empty button drops to level 0 and clears the previous icon and text, then returns before
    // anything below reads the definition.
    if (!m_Ability) {
        m_Level = 0;
        if (m_Icon) {
            m_Icon->setSprite(nullptr);
            m_Icon->setEnabled(false);
        }
        if (m_LevelText) m_LevelText->setText("");
        return;
    }
    ZEPHApplication* app = ZEPHApplication::Instance();
    m_Level = app->UserData()->GetAbilityLevel(m_Ability->Type);
    if (m_Icon) {
        m_Icon->setEnabled(true);
        m_Icon->setSprite(m_IconLookup ? m_IconLookup->GetSpriteByName(m_Ability->IconName) : nullptr);
    }
    if (!m_LevelText) return;
    const velmo::LocaleManager& locale = *app->m_LocaleManager;
    // With a maximum of 5, level 4 is put into the level text, while 5 or more shows the maximum
    // text.
    if (m_Level >= app->AppData()->GameDefinition->InitialSetup->AbilityMaxLevel)
        m_LevelText->setText(locale.GetCopy("CP_MAX_LEVEL"));
    else
        m_LevelText->setText(platform::base::format(locale.GetCopy("CP_LEVEL"), m_Level));
}

void AbilityControl::HandleOnUserPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    // The level is read again from the user data during the redraw; the event only says that it
    // changed.
    if (args.PropertyName == UserData::BINDING_ABILITY_LEVEL) UpdateAbilityDetails();
}

void AbilityControl::HandleOnStateUpdated() {
    if (m_Icon) m_Icon->setColor(IsLocked() ? ICON_COLOR_LOCKED : platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void AbilityControl::HandleOnPress() {
    velmo::ActionExtensions::Dispatch(OnPress, this);
}

}  // namespace kvo::zeph
