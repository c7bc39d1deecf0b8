/*
 * Keeps a character's button in step with the player's record. SetCharacter looks up the
 * definition and draws portrait and label once; after that, property changes from the user data's
 * binding helper redraw just the part they concern. The subscription is made in onStart and undone
 * in DisposeSelf, and both drawing methods do nothing until a character has been set.
 */
#include "ui/menu/character_button_control.hpp"

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/ui/text.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/xp_definition.hpp"
#include "util/character_portrait_util.hpp"

namespace kvo::zeph {

void CharacterButtonControl::onStart() {
    AbstractRoundButtonControl::onStart();
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Without an application or user data the button stays unsubscribed and m_Bindings stays
    // empty, which DisposeSelf copes with by testing the lock.
    if (!app || !app->UserDataIsInitialized()) return;
    if (std::shared_ptr<velmo::BindingHelper> bindings = app->UserData()->Bindings()) {
        bindings->OnPropertyChanged.add(this, &CharacterButtonControl::HandleOnUserPropertyChanged);
        // Held weakly, so the button does not keep the helper alive, yet DisposeSelf can
        // unsubscribe from the very helper it subscribed to.
        m_Bindings = bindings;
    }
}

void CharacterButtonControl::DisposeSelf() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->UserDataIsInitialized())
        if (std::shared_ptr<velmo::BindingHelper> bindings = m_Bindings.lock())
            bindings->OnPropertyChanged.remove(this, &CharacterButtonControl::HandleOnUserPropertyChanged);
    OnPress.clear();
    AbstractRoundButtonControl::DisposeSelf();
}

void CharacterButtonControl::SetCharacter(CharacterType characterType) {
    // The application and its game definition must be up before this call, as the pointers are
    // followed without a test.
    m_Character =
        ZEPHApplication::Instance()->AppData()->GameDefinition->GetCharacterDefinitionByType(characterType);
    UpdatePortrait();
    UpdateText();
}

void CharacterButtonControl::UpdatePortrait() {
    if (!m_Character || !m_Icon) return;
    m_Icon->setEnabled(true);
    CharacterPortraitUtil::AssignPortraitSprite(m_Icon.get(), m_Character->Type,
                                                CharacterPortraitType::DEFAULT);
}

void CharacterButtonControl::UpdateText() {
    if (!m_Character || !m_LevelText) return;
    ZEPHApplication* app = ZEPHApplication::Instance();
    const velmo::LocaleManager& locale = *app->m_LocaleManager;
    std::shared_ptr<UserData> record = app->UserData();
    const int32_t level = record->GetCharacterLevel(m_Character->Type);
    // The lock is tested first, so a locked character does not show its level. With a
    // CharacterMaxLevel of 10, level 9 is put into CP_LEVEL, while 10 and above give CP_MAX_LEVEL.
    if (!record->IsCharacterUnlocked(m_Character->Type))
        m_LevelText->setText(locale.GetCopy("CP_PREVIEW"));
    else if (level < app->AppData()->GameDefinition->XPDefinition->CharacterMaxLevel)
        m_LevelText->setText(platform::base::format(locale.GetCopy("CP_LEVEL"), level));
    else
        m_LevelText->setText(locale.GetCopy("CP_MAX_LEVEL"));
}

void CharacterButtonControl::HandleOnPress() {
    velmo::ActionExtensions::Dispatch(OnPress, this);
}

void CharacterButtonControl::HandleOnUserPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    // Just the property name is compared, so a level change of another character redraws this
    // label too, with the same text.
    if (args.PropertyName == UserData::BINDING_CHARACTER_LEVEL)
        UpdateText();
    else if (args.PropertyName == UserData::BINDING_ACTIVE_CHARACTER_SKIN)
        UpdatePortrait();
}

}  // namespace kvo::zeph
