#pragma once
// A round button showing one ability: its icon and, when the button has a level line, the player's
// level of it. A press raises OnPress with the control. Every ability button starts empty.
#include <memory>

#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "run/constants/ability_type.hpp"
#include "ui/widgets/abstract_round_button_control.hpp"

namespace velmo {
class BindingEventArgs;
class BindingHelper;
}  // namespace velmo

namespace kvo::zeph {

class AbilityDefinition;

class AbilityControl : public AbstractRoundButtonControl {
public:
    static constexpr platform::Color ICON_COLOR_LOCKED{0.75f, 0.75f, 0.75f, 0.5f};
    static constexpr const char* ICON_LOOKUP = "LibraryAbilityIconsUIAssets_VUSpriteLookup.template";

    // Set in the template; the level line may be absent.
    platform::Ref<platform::ui::Image> m_Icon;
    platform::Ref<platform::ui::Text> m_LevelText;

    platform::Event<AbilityControl*> OnPress;

    const std::shared_ptr<AbilityDefinition>& Ability() const { return m_Ability; }
    int32_t Level() const { return m_Level; }

    void onCreate() override;

    // The content's definition of the type.
    void SetAbility(AbilityType abilityType);
    virtual void SetAbility(std::shared_ptr<AbilityDefinition> ability);

protected:
    void DisposeSelf() override;
    void HandleOnStateUpdated() override;
    void HandleOnPress() override;
    virtual void HandleOnUserPropertyChanged(void* sender, const velmo::BindingEventArgs& args);
    virtual void UpdateAbilityDetails();

    void StoreAbility(std::shared_ptr<AbilityDefinition> ability) { m_Ability = std::move(ability); }

private:
    std::shared_ptr<AbilityDefinition> m_Ability;
    int32_t m_Level = 0;
    velmo::SpriteAtlasLookup* m_IconLookup = nullptr;
    std::weak_ptr<velmo::BindingHelper> m_Bindings;
};

}  // namespace kvo::zeph
