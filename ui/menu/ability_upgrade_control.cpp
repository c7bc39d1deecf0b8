#include "ui/menu/ability_upgrade_control.hpp"

#include <algorithm>
#include <cmath>

#include "app/app_data.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/object.hpp"
#include "platform/render/sprite.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tweens.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/data/user_data.hpp"
#include "player/data/vuzez_edir_spend_type.hpp"
#include "run/constants/ability_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/ability_definition_extensions.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "ui/widgets/ability_selection_control.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/quantity_util.hpp"
#include "util/sequence_extensions.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using Ext = AbilityDefinitionExtensions;

std::string Copy(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

std::string FormatValue(const std::string& format, float value) {
    return platform::base::format(QuantityUtil::CurrentCulture(), format, value);
}

int32_t MaxLevel() {
    return ZEPHApplication::Instance()->AppData()->GameDefinition->InitialSetup->AbilityMaxLevel;
}

// Where value sits between the level-1 and top-level values, 0..1; 0 when they are equal.
float Ratio(float value, float first, float last) {
    if (first == last) return 0.0f;
    return std::clamp((value - first) / (last - first), 0.0f, 1.0f);
}

void SetBar(platform::ui::Image* fill, float ratio) {
    if (!fill) return;
    if (platform::ui::RectTransform* rect = fill->rectTransform())
        rect->setAnchorMax(platform::Vec2(ratio, 1.0f));
    fill->setColor(ratio >= 1.0f ? AbilityUpgradeControl::FILL_COLOR_MAX
                                 : AbilityUpgradeControl::FILL_COLOR_NORMAL);
}

void SetActive(platform::Object* object, bool active) {
    if (object) object->setActive(active);
}

template <typename T>
void SetActive(const platform::Ref<T>& component, bool active) {
    if (T* live = component.get()) live->object().setActive(active);
}

void SetText(platform::ui::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

std::shared_ptr<platform::render::Sprite> StatSprite(AbilityStatType statType) {
    auto* lookup = velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(
        AbilityUpgradeControl::STAT_ICON_LOOKUP);
    return lookup ? lookup->GetSpriteByName(AbilityConstants::GetIconName(statType)) : nullptr;
}

}  // namespace

void AbilityUpgradeControl::onCreate() {
    AbstractZEPHSubView::onCreate();
    if (m_PurchaseButton) m_PurchaseButton->onClick.add([this] { HandleOnPurchaseButtonPressed(); });
    if (m_EquipButton) m_EquipButton->onClick.add([this] { HandleOnEquipButtonPressed(); });
    if (m_UpgradeButton) m_UpgradeButton->onClick.add([this] { HandleOnUpgradeButtonPressed(); });
    if (m_DoneButton) m_DoneButton->onClick.add([this] { ClearSelf(); });
}

void AbilityUpgradeControl::onStart() {
    AbstractZEPHSubView::onStart();
    m_UserData = ZEPHApplication::Instance()->UserData();
    for (AbilityType type : AbilityConstants::ABILITY_ORDER) {
        auto* control = velmo::AssetManager::Instance()->CreateUnmanagedComponent<AbilitySelectionControl>(
            SELECTION_TEMPLATE_ID);
        // One name per button, so each can be found by its path.
        control->sceneObject().setName(control->sceneObject().name() + "_" + EnumMemberName(type));
        control->sceneObject().transform().setParent(&m_AbilityControlRoot->transform(), false);
        control->OnPress.add([this](AbilityControl* pressed) { HandleOnSelectionPressed(pressed); });
        control->SetAbility(type);
        m_AbilityControls.emplace_back(control);
    }
    UILayout::CentreInRow(*m_AbilityControlRoot, BUTTON_SPACING);
    SetAbility(m_FirstAbilityType);
}

void AbilityUpgradeControl::HandleOnSelectionPressed(AbilityControl* control) {
    if (control && control->Ability()) SetAbility(control->Ability()->Type);
}

void AbilityUpgradeControl::SetAbility(AbilityType abilityType) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    m_ActiveAbility = app->AppData()->GameDefinition->GetAbilityDefinitionByType(abilityType);
    for (const auto& control : m_AbilityControls)
        if (AbilitySelectionControl* live = control.get())
            live->SetIsSelected(live->Ability() && live->Ability()->Type == abilityType);
    SetText(m_NameText.get(), Copy(m_ActiveAbility->TitleKey));
    SetText(m_DescriptionText.get(), Copy(m_ActiveAbility->DescriptionKey));
    if (m_AbilityIcon) {
        auto* lookup = velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(
            AbilityControl::ICON_LOOKUP);
        m_AbilityIcon->setSprite(lookup ? lookup->GetSpriteByName(m_ActiveAbility->IconName) : nullptr);
    }
    if (m_StatIcon) m_StatIcon->setSprite(StatSprite(m_ActiveAbility->StatType));
    UpdateAbilityDetails();
}

void AbilityUpgradeControl::UpdateAbilityDetails() {
    if (!m_ActiveAbility || !m_UserData) return;
    const AbilityDefinition& a = *m_ActiveAbility;
    for (const auto& control : m_AbilityControls)
        if (AbilitySelectionControl* live = control.get()) live->UpdateState();

    const bool unlocked = m_UserData->IsAbilityUnlocked(a.Type);
    if (m_AbilityIcon)
        m_AbilityIcon->setColor(unlocked ? platform::Color(1.0f, 1.0f, 1.0f, 1.0f) : LOCKED_ICON_COLOR);
    SetActive(m_LockIcon.get(), !unlocked);
    SetActive(m_PurchaseButton, !unlocked);
    SetActive(m_UpgradeDetailsRoot.get(), unlocked);
    SetActive(m_EquipButton, unlocked);
    SetText(m_PurchaseCostText.get(), QuantityUtil::FormatQuantityShortForm(a.Cost, 1));
    const auto loadout = m_UserData->GetAbilityLoadout();
    const bool equipped = std::find(loadout.begin(), loadout.end(), a.Type) != loadout.end();
    SetText(m_EquipButtonText.get(), Copy(equipped ? "CP_ABILITY_UNEQUIP" : "CP_ABILITY_EQUIP"));

    const int32_t rawLevel = m_UserData->GetAbilityLevel(a.Type);
    const int32_t maxLevel = MaxLevel();
    SetText(m_LevelText.get(), platform::base::format(Copy("CP_LEVEL"), rawLevel));
    const int32_t l = std::clamp(rawLevel, 1, std::max(1, maxLevel));
    const float stat = Ext::GetStatForLevel(a, l);
    const float coolDown = Ext::GetCoolDownForLevel(a, l);
    SetBar(m_StatBarFill.get(), Ratio(stat, Ext::GetStatForLevel(a, 1), Ext::GetStatForLevel(a, maxLevel)));
    SetBar(m_CoolDownBarFill.get(),
           Ratio(coolDown, Ext::GetCoolDownForLevel(a, 1), Ext::GetCoolDownForLevel(a, maxLevel)));
    SetActive(m_UpgradeRoot.get(), l < maxLevel);
    SetActive(m_MaxLevelRoot.get(), l >= maxLevel);

    const std::string statFormat = Copy(AbilityConstants::GetFormatKey(a.StatType));
    const std::string coolDownFormat = Copy("CP_ABILITY_COOL_DOWN");
    SetText(m_StatText.get(), FormatValue(statFormat, stat));
    SetText(m_CoolDownText.get(), FormatValue(coolDownFormat, coolDown));
    if (l >= maxLevel) return;

    SetText(m_UpgradeCostText.get(),
            QuantityUtil::FormatQuantityShortForm(Ext::GetUpgradeCostForLevel(a, l + 1), 1));
    if (m_UpgradeStatIcon) m_UpgradeStatIcon->setSprite(StatSprite(a.StatType));
    const float nextStat = Ext::GetStatForLevel(a, l + 1);
    const float nextCoolDown = Ext::GetCoolDownForLevel(a, l + 1);
    SetActive(m_UpgradeStatIcon, nextStat != stat);
    SetActive(m_UpgradeCoolDownIcon, nextCoolDown != coolDown);
    if (nextStat == stat) {
        SetText(m_UpgradeDetailsText.get(),
                platform::base::format(Copy("CP_ABILITY_UPGRADE_COOL_DOWN"),
                                       FormatValue(coolDownFormat, std::abs(nextCoolDown - coolDown))));
    } else {
        SetText(m_UpgradeDetailsText.get(),
                platform::base::format(Copy(AbilityConstants::GetUpgradeDetailsKey(a.StatType)),
                                       FormatValue(statFormat, std::abs(nextStat - stat))));
    }
}

void AbilityUpgradeControl::HandleOnPurchaseButtonPressed() {
    if (!m_ActiveAbility || !m_UserData) return;
    ZEPHApplication* app = ZEPHApplication::Instance();
    const int64_t cost = m_ActiveAbility->Cost;
    if (m_UserData->VuzezEdir() < cost) {
        app->ShowInsufficientVuzezEdirError(cost);
        return;
    }
    platform::Ref<AbilityUpgradeControl> self(this);
    app->ShowGenericError(ErrorGenericDataVO::Create()
                              ->AddHeaderKey(m_ActiveAbility->TitleKey)
                              ->AddMessageBodyKey("CP_MODAL_PURCHASE_ABILITY_BODY")
                              ->AddVuzezEdir(cost)
                              ->AddBlackButtonWithCopy("CP_MODAL_BUTTON_NO", {})
                              ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_YES", [self] {
                                  if (AbilityUpgradeControl* live = self.get(); live && !live->IsDisposed())
                                      live->HandleOnPurchaseConfirmed();
                              }));
}

void AbilityUpgradeControl::HandleOnPurchaseConfirmed() {
    // The ability in view when the dialog opened.
    const std::shared_ptr<AbilityDefinition> ability = m_ActiveAbility;
    if (!m_UserData->SpendVuzezEdir(ability->Cost, VuzezEdirSpendType::ABILITIES, ability->TitleKey, true))
        return;
    m_UserData->UnlockAbility(ability->Type);
    HandleOnEquipButtonPressed();
}

void AbilityUpgradeControl::HandleOnEquipButtonPressed() {
    if (!m_ActiveAbility) return;
    OnToggleAbilityEquipped.raise(m_ActiveAbility->Type);
    UpdateAbilityDetails();
}

void AbilityUpgradeControl::HandleOnUpgradeButtonPressed() {
    if (!m_ActiveAbility || !m_UserData) return;
    ZEPHApplication* app = ZEPHApplication::Instance();
    const int64_t cost =
        Ext::GetUpgradeCostForLevel(*m_ActiveAbility, m_UserData->GetAbilityLevel(m_ActiveAbility->Type) + 1);
    if (m_UserData->VuzezEdir() < cost) {
        app->ShowInsufficientVuzezEdirError(cost);
        return;
    }
    platform::Ref<AbilityUpgradeControl> self(this);
    app->ShowGenericError(ErrorGenericDataVO::Create()
                              ->AddHeaderKey(m_ActiveAbility->TitleKey)
                              ->AddMessageBodyRaw(UPGRADE_BODY)
                              ->AddVuzezEdir(cost)
                              ->AddBlackButtonRaw("NO", {})
                              ->AddWhiteButtonRaw("YES", [self, cost] {
                                  if (AbilityUpgradeControl* live = self.get(); live && !live->IsDisposed())
                                      live->HandleOnUpgradeAbilityConfirmed(cost);
                              }));
}

void AbilityUpgradeControl::HandleOnUpgradeAbilityConfirmed(int64_t cost) {
    const std::shared_ptr<AbilityDefinition> ability = m_ActiveAbility;
    if (!m_UserData->SpendVuzezEdir(cost, VuzezEdirSpendType::ABILITIES, ability->TitleKey, true)) return;
    DisableInteraction();
    if (m_UpgradeSequence.isActive()) m_UpgradeSequence.kill(false);
    platform::tween::Sequence sequence = platform::tween::sequence();
    const AbilityDefinition& a = *ability;
    const int32_t level = m_UserData->GetAbilityLevel(a.Type);
    const int32_t maxLevel = MaxLevel();
    const float stat = Ext::GetStatForLevel(a, level);
    const float nextStat = Ext::GetStatForLevel(a, level + 1);
    const float coolDown = Ext::GetCoolDownForLevel(a, level);
    const float nextCoolDown = Ext::GetCoolDownForLevel(a, level + 1);
    const auto insertBar = [&](platform::ui::Image* fill, platform::ui::Text* text, float from, float to,
                               float first, float last, const std::string& format) {
        if (fill && fill->rectTransform())
            sequence.insert(
                0.0f, platform::ui::tweenAnchorMax(fill->rectTransform(),
                                                   platform::Vec2(Ratio(to, first, last), 1.0f), BAR_TIME)
                          .ease(platform::tween::Ease::Linear));
        if (text)
            SequenceExtensions::InsertNumberRoll(sequence, 0.0f, text, from, to, format, true, BAR_TIME);
    };
    if (nextStat != stat)
        insertBar(m_StatBarFill.get(), m_StatText.get(), stat, nextStat, Ext::GetStatForLevel(a, 1),
                  Ext::GetStatForLevel(a, maxLevel), Copy(AbilityConstants::GetFormatKey(a.StatType)));
    if (nextCoolDown != coolDown)
        insertBar(m_CoolDownBarFill.get(), m_CoolDownText.get(), coolDown, nextCoolDown,
                  Ext::GetCoolDownForLevel(a, 1), Ext::GetCoolDownForLevel(a, maxLevel),
                  Copy("CP_ABILITY_COOL_DOWN"));
    if (m_Shine)
        sequence.append(platform::ui::tweenAnchoredY(m_Shine.get(), SHINE_END_Y, SHINE_TIME)
                            .ease(platform::tween::Ease::Linear));
    sequence.appendCallback([this] { UpdateAbilityDetails(); });
    if (m_PanelRoot) {
        sequence.append(
            platform::tween::localScale(m_PanelRoot.get(), 1.1f, 0.3f).ease(platform::tween::Ease::OutCubic));
        sequence.append(platform::tween::localScale(m_PanelRoot.get(), 1.0f, 0.6f)
                            .ease(platform::tween::Ease::OutBounce));
    }
    sequence.target(this).onComplete([this] {
        if (m_Shine) m_Shine->setAnchoredPosition(platform::Vec2(0.0f, SHINE_START_Y));
        m_UpgradeSequence = platform::tween::Sequence();
        EnableInteraction();
    });
    m_UpgradeSequence = sequence;
    // Stored (and saved) before the animation plays, so its refresh shows the new level.
    m_UserData->IncrementAbilityLevel(a.Type);
}

void AbilityUpgradeControl::DisposeSelf() {
    if (m_UpgradeSequence.isActive()) m_UpgradeSequence.kill(false);
    m_UpgradeSequence = platform::tween::Sequence();
    for (const auto& control : m_AbilityControls)
        if (AbilitySelectionControl* live = control.get()) live->Dispose();
    m_AbilityControls.clear();
    AbstractZEPHSubView::DisposeSelf();
}

}  // namespace kvo::zeph
