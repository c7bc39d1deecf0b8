#pragma once
// The main-menu panel where abilities are bought, equipped and upgraded: one selection button per
// ability and the details of the chosen one (level, stat and cool-down bars, the next level's
// gain). Equipping is left to the owner through OnToggleAbilityEquipped; the upgrade animation
// holds the interaction lock until its bounce ends.
#include <memory>
#include <vector>

#include "app/screens/abstract_zeph_sub_view.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/color.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/ability_type.hpp"

namespace platform {
class Object;
class Templates;
}  // namespace platform
namespace platform::ui {
class Image;
class RectTransform;
class Text;
}  // namespace platform::ui

namespace kvo::zeph {

class AbilityDefinition;
class AbilitySelectionControl;
class AbilityControl;
class SFXButton;
class UserData;

class AbilityUpgradeControl : public AbstractZEPHSubView {
public:
    static constexpr const char* TEMPLATE_ID = "AbilityUpgrade_VProc.template";
    static constexpr const char* SELECTION_TEMPLATE_ID = "AbilitySelectionControl_VProc.template";
    static constexpr const char* STAT_ICON_LOOKUP = "LibraryMetaGameUIAssets_VUSpriteLookup.template";
    static constexpr const char* UPGRADE_BODY = "Would you like to upgrade this ability?";
    static constexpr platform::Color FILL_COLOR_NORMAL{75.0f / 255.0f, 75.0f / 255.0f, 75.0f / 255.0f, 1.0f};
    static constexpr platform::Color FILL_COLOR_MAX{145.0f / 255.0f, 145.0f / 255.0f, 145.0f / 255.0f, 1.0f};
    static constexpr platform::Color LOCKED_ICON_COLOR{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr float BAR_TIME = 0.7f;
    static constexpr float SHINE_TIME = 0.4f;
    static constexpr float BUTTON_SPACING = 20.0f;
    static constexpr float SHINE_END_Y = -600.0f;
    static constexpr float SHINE_START_Y = 600.0f;

    // Set in the template.
    platform::Ref<platform::ui::RectTransform> m_PanelRoot;
    platform::Ref<platform::ui::RectTransform> m_Shine;
    platform::Ref<platform::ui::Text> m_NameText;
    platform::Ref<platform::ui::Text> m_LevelText;
    platform::Ref<platform::ui::Image> m_StatBarFill;
    platform::Ref<platform::ui::Text> m_StatText;
    platform::Ref<platform::ui::Image> m_StatIcon;
    platform::Ref<platform::ui::Image> m_CoolDownBarFill;
    platform::Ref<platform::ui::Text> m_CoolDownText;
    platform::Ref<platform::ui::Text> m_DescriptionText;
    platform::Ref<platform::ui::Image> m_AbilityIcon;
    platform::Ref<platform::Object> m_LockIcon;
    platform::Ref<platform::Object> m_UpgradeRoot;
    platform::Ref<platform::Object> m_MaxLevelRoot;
    platform::Ref<platform::Object> m_UpgradeDetailsRoot;
    platform::Ref<platform::ui::Text> m_UpgradeDetailsText;
    platform::Ref<platform::ui::Image> m_UpgradeStatIcon;
    platform::Ref<platform::ui::Image> m_UpgradeCoolDownIcon;
    platform::Ref<SFXButton> m_UpgradeButton;
    platform::Ref<platform::ui::Text> m_UpgradeCostText;
    platform::Ref<SFXButton> m_EquipButton;
    platform::Ref<platform::ui::Text> m_EquipButtonText;
    platform::Ref<SFXButton> m_PurchaseButton;
    platform::Ref<platform::ui::Text> m_PurchaseCostText;
    platform::Ref<platform::Object> m_AbilityControlRoot;
    platform::Ref<SFXButton> m_DoneButton;

    platform::Event<AbilityType> OnToggleAbilityEquipped;

    // The ability shown first; set before play-in.
    void Init(AbilityType abilityType) { m_FirstAbilityType = abilityType; }
    void SetFirstAbility(AbilityType abilityType) { m_FirstAbilityType = abilityType; }
    void SetAbility(AbilityType abilityType);
    void UpdateAbilityDetails();

    const std::shared_ptr<AbilityDefinition>& ActiveAbility() const { return m_ActiveAbility; }
    bool IsUpgrading() const { return m_UpgradeSequence.isActive(); }

    void onCreate() override;
    void onStart() override;

protected:
    void DisposeSelf() override;

private:
    void HandleOnPurchaseButtonPressed();
    void HandleOnPurchaseConfirmed();
    void HandleOnEquipButtonPressed();
    void HandleOnUpgradeButtonPressed();
    void HandleOnUpgradeAbilityConfirmed(int64_t cost);
    void HandleOnSelectionPressed(AbilityControl* control);

    std::shared_ptr<AbilityDefinition> m_ActiveAbility;
    std::vector<platform::Ref<AbilitySelectionControl>> m_AbilityControls;
    platform::tween::Sequence m_UpgradeSequence;
    std::shared_ptr<UserData> m_UserData;
    AbilityType m_FirstAbilityType = AbilityType::MAGNET;
};

}  // namespace kvo::zeph
