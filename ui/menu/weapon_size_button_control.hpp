#pragma once
// A round button of one weapon size on the customisation's weapons tab: the size's name and the
// icon of the weapon skin the character has equipped for it, reloaded whenever an equipped weapon
// skin changes. The icon stays invisible until its first load completes.
#include <memory>

#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/weapon_size.hpp"
#include "ui/widgets/abstract_round_button_control.hpp"

namespace platform::ui {
class Text;
}
namespace velmo {
class BindingEventArgs;
class BindingHelper;
}  // namespace velmo

namespace kvo::zeph {

class LibraryLoader;
class WeaponDefinition;

class WeaponSizeButtonControl : public AbstractRoundButtonControl {
public:
    static constexpr const char* TEMPLATE_ID = "WeaponSizeButton_VProc.template";
    static constexpr const char* NAME_ERROR = "Failed to get name for weapon size ";

    // Set in the template.
    platform::Ref<platform::ui::Image> m_WeaponIcon;
    platform::Ref<platform::ui::Text> m_SizeText;

    platform::Event<WeaponSizeButtonControl*> OnPress;

    WeaponSize GetWeaponSize() const { return m_WeaponSize; }
    const std::shared_ptr<WeaponDefinition>& ActiveWeapon() const { return m_ActiveWeapon; }

    // Throws NAME_ERROR and the value's name for a size without a label.
    void Init(CharacterType characterType, WeaponSize weaponSize);

    void onCreate() override;
    void onStart() override;

protected:
    void DisposeSelf() override;
    void HandleOnPress() override;

private:
    void UpdateIcon();
    void HandleOnIconLibraryLoaded();
    void HandleOnUserPropertyChanged(void* sender, const velmo::BindingEventArgs& args);

    CharacterType m_CharacterType = CharacterType::NUBBO;
    WeaponSize m_WeaponSize = WeaponSize::SMALL;
    std::shared_ptr<WeaponDefinition> m_ActiveWeapon;
    std::shared_ptr<LibraryLoader> m_IconLibraryLoader;
    std::weak_ptr<velmo::BindingHelper> m_Bindings;
};

}  // namespace kvo::zeph
