#pragma once
// One round button of the character select: the character's portrait and a label with its level
// ("PREVIEW" while locked, "MAX" at the top level). A press raises OnPress with the button.
#include <memory>

#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "run/constants/character_type.hpp"
#include "ui/widgets/abstract_round_button_control.hpp"

namespace platform::ui {
class Text;
}
namespace velmo {
class BindingEventArgs;
class BindingHelper;
}  // namespace velmo

namespace kvo::zeph {

class CharacterDefinition;

class CharacterButtonControl : public AbstractRoundButtonControl {
public:
    static constexpr const char* TEMPLATE_ID = "CharacterSelectButton_VProc.template";

    // Set in the template.
    platform::Ref<platform::ui::Image> m_Icon;
    platform::Ref<platform::ui::Text> m_LevelText;

    platform::Event<CharacterButtonControl*> OnPress;

    const std::shared_ptr<CharacterDefinition>& Character() const { return m_Character; }

    void SetCharacter(CharacterType characterType);
    void UpdatePortrait();
    void UpdateText();

    void onStart() override;

protected:
    void DisposeSelf() override;
    void HandleOnPress() override;

private:
    void HandleOnUserPropertyChanged(void* sender, const velmo::BindingEventArgs& args);

    std::shared_ptr<CharacterDefinition> m_Character;
    std::weak_ptr<velmo::BindingHelper> m_Bindings;
};

}  // namespace kvo::zeph
