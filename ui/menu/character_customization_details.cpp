// The details of the focused costume, weapon skin or cosmetic, its purchase and its selection.
#include <memory>
#include <string>

#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "platform/base/format.hpp"
#include "platform/base/text.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "player/data/ink_spend_type.hpp"
#include "player/data/user_data.hpp"
#include "player/data/vuzez_edir_spend_type.hpp"
#include "run/constants/character_skin_type.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/character_skin_definition_extensions.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/skin_data_definition_extensions.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "ui/menu/character_customization_control.hpp"
#include "ui/menu/character_skin_dummy_control.hpp"
#include "ui/menu/character_skin_ui_model_list.hpp"
#include "ui/menu/customization_rules.hpp"
#include "ui/menu/weapon_skin_dummy_control.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/character_portrait_util.hpp"
#include "util/cosmetic_util.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

namespace {

using TabType = CharacterCustomizationControl::TabType;

// Turns a text key into the words to display; strings passed to the dialogs' WithCopy calls stay
// keys and do not go through here.
std::string Copy(const std::string& key) {
    return CustomizationRules::Copy(key);
}

// Does nothing when the text is absent from the template or already gone.
void SetText(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    if (platform::ui::Text* live = text.get()) live->setText(value);
}

// Decides the currency for costumes: both premium types cost ink, everything else costs Vuzez
// Edir. The price display and the purchase both ask here, so the icon shown and the balance
// charged cannot disagree.
bool IsInkSkin(const CharacterSkinDefinition& skin) {
    return skin.Type == CharacterSkinType::PREMIUM || skin.Type == CharacterSkinType::PREMIUM_MATERIAL;
}

}  // namespace

// --- Details -----------------------------------------------------------------------------------

void CharacterCustomizationControl::CostumeFocusStep(int index) {
    // An index outside the list is ignored and leaves the previous item active; with 5
    // placeholders, 0 to 4 are accepted and -1 or 5 return here.
    if (index < 0 || index >= int(m_CharacterSkinDummyList.size())) return;
    if (CharacterSkinDummyControl* dummy = m_CharacterSkinDummyList[size_t(index)].get())
        ShowCostumeDetails(dummy->SkinID(), dummy->IsAssetPreviewAvailable());
}

void CharacterCustomizationControl::WeaponFocusStep(int index) {
    // Same bounds rule as for costumes. A placeholder that no longer exists is skipped too, so the
    // details stay as they were.
    if (index < 0 || index >= int(m_WeaponSkinDummyList.size())) return;
    if (WeaponSkinDummyControl* dummy = m_WeaponSkinDummyList[size_t(index)].get())
        ShowWeaponSkinDetails(dummy->SkinID(), dummy->IsAssetPreviewAvailable());
}

// Passes the placeholder's cosmetic on even when it is null, because null is the entry for wearing
// nothing in this category.
void CharacterCustomizationControl::CosmeticFocusStep(int index) {
    if (index < 0 || index >= int(m_CosmeticDummyList.size())) return;
    if (CharacterSkinDummyControl* dummy = m_CosmeticDummyList[size_t(index)].get())
        ShowCosmeticDetails(dummy->Cosmetic(), dummy->IsAssetPreviewAvailable());
}

void CharacterCustomizationControl::ResetDetails() {
    SetActive(m_GoldDetailsRoot, false);
    if (platform::ui::Image* background = m_UnownedBackground.get()) background->setEnabled(false);
    SetActive(m_RequirementText, false);
    SetActive(m_PurchaseButton, false);
    SetActive(m_SelectButton, false);
    SetActive(m_EquippedText, false);
}

void CharacterCustomizationControl::ShowRequirement(const std::string& text) {
    SetActive(m_RequirementText, true);
    SetText(m_RequirementText, text);
}

// The ink flag picks the icon only; the caller has to pass a price in that same currency.
void CharacterCustomizationControl::ShowPurchase(const std::string& price, bool ink) {
    SetActive(m_PurchaseButton, true);
    SetActive(m_InkIcon, ink);
    SetActive(m_VuzezEdirIcon, !ink);
    SetText(m_CostText, price);
}

// Picks one state for the focused costume; the first matching branch wins, so the order is the
// rule. A locked character comes before everything, then the default look, a locked gold skin,
// equipped, owned, purchasable, and last the text that tells how to earn it.
void CharacterCustomizationControl::ShowCostumeDetails(const std::string& skinID, bool previewAvailable) {
    ResetDetails();
    // Stored before any branch runs, because the purchase and select buttons read this ID when
    // pressed.
    m_ActiveCharacterSkinID = skinID;
    const GameDefinition& definitions = CustomizationRules::Definitions();
    const CharacterDefinition& character = *definitions.GetCharacterDefinitionByType(m_CharacterType);
    // The default look has no skin definition, so an empty ID skips the lookup and leaves skin
    // null. The name then comes from the character itself.
    const std::shared_ptr<CharacterSkinDefinition> skin =
        skinID.empty() ? nullptr : definitions.GetCharacterSkinDefinitionByID(skinID);
    SetText(m_SkinNameText, Copy(skin ? skin->NameKey : character.NameKey));
    const auto unowned = [this] {
        if (platform::ui::Image* background = m_UnownedBackground.get()) background->setEnabled(true);
    };
    // Also works for the default look: an empty ID equals an empty stored value, so the default
    // shows as equipped when no skin is set.
    const bool equipped = skinID == m_UserData->GetActiveCharacterSkin(m_CharacterType);
    // Tested first so that a skin already owned or equipped still shows the unlock requirement
    // while its character is locked.
    if (!m_UserData->IsCharacterUnlocked(m_CharacterType)) {
        unowned();
        ShowRequirement(
            platform::base::format(Copy("CP_LOCKED_CHARACTER_SKIN_REQUIREMENT"), Copy(character.NameKey)));
    } else if (!skin) {
        // The default look has no price and no requirement, so only these two outcomes remain and
        // exactly one of them is shown.
        SetActive(m_EquippedText, equipped);
        SetActive(m_SelectButton, !equipped);
    } else if (skin->Type == CharacterSkinType::GOLD && CharacterSkinDefinitionExtensions::IsLocked(*skin)) {
        // Gold skins show price and requirement together in their own block, with the price
        // written in long form. The ordinary purchase button stays hidden from the reset.
        SetActive(m_GoldDetailsRoot, true);
        SetText(m_GoldCostText, QuantityUtil::FormatQuantityLongForm(skin->Cost()));
        SetText(m_GoldRequirementText, CharacterSkinDefinitionExtensions::GetRequirementText(*skin));
        unowned();
    } else if (equipped) {
        SetActive(m_EquippedText, true);
    } else if (m_UserData->IsCharacterSkinOwned(skinID)) {
        SetActive(m_SelectButton, true);
    } else if (CharacterSkinDefinitionExtensions::IsAvailable(*skin)) {
        // A skin whose preview cannot be shown is not offered for sale; the player gets the
        // offline message instead.
        if (previewAvailable) {
            ShowPurchase(QuantityUtil::FormatQuantityShortForm(skin->Cost(), 1), IsInkSkin(*skin));
        } else {
            unowned();
            ShowRequirement(Copy("CP_OFFLINE_PURCHASE_UNAVAILABLE"));
        }
    } else {
        unowned();
        ShowRequirement(CharacterSkinDefinitionExtensions::GetRequirementText(*skin));
    }
}

// Works like the costume details, but a weapon skin is itself a weapon definition and there is no
// default entry: the definition is dereferenced at once, so the ID must name an existing weapon.
void CharacterCustomizationControl::ShowWeaponSkinDetails(const std::string& skinID, bool previewAvailable) {
    ResetDetails();
    m_ActiveWeaponSkinID = skinID;
    const GameDefinition& definitions = CustomizationRules::Definitions();
    const WeaponDefinition& weapon = *definitions.GetWeaponDefinitionByID(skinID);
    SetText(m_SkinNameText, Copy(weapon.NameKey));
    const auto unowned = [this] {
        if (platform::ui::Image* background = m_UnownedBackground.get()) background->setEnabled(true);
    };
    // Equipment is stored per character and weapon size, so the skin is compared with the one set
    // for the current size. Without a size the test is false and the optional is not read.
    const bool equipped =
        m_ActiveWeaponSize && skinID == m_UserData->GetActiveWeaponSkin(m_CharacterType, *m_ActiveWeaponSize);
    if (!m_UserData->IsCharacterUnlocked(m_CharacterType)) {
        unowned();
        const std::string name = Copy(definitions.GetCharacterDefinitionByType(m_CharacterType)->NameKey);
        ShowRequirement(platform::base::format(Copy("CP_LOCKED_CHARACTER_WEAPON_REQUIREMENT"), name));
    } else if (equipped) {
        SetActive(m_EquippedText, true);
    } else if (m_UserData->IsWeaponSkinOwned(skinID)) {
        // Ownership is tested before availability, so a skin the player already has can be
        // selected even if it is not on offer now.
        SetActive(m_SelectButton, true);
    } else if (!m_UserData->IsWeaponSkinAvailable(skinID)) {
        unowned();
        ShowRequirement(SkinDataDefinitionExtensions::GetRequirementTextForWeaponSkin(
            *definitions.SkinDataDefinition, skinID));
    } else if (previewAvailable) {
        // The false flag means Vuzez Edir, the currency PurchaseWeaponSkin checks and spends.
        ShowPurchase(QuantityUtil::FormatQuantityShortForm(weapon.Cost, 1), false);
    } else {
        unowned();
        ShowRequirement(Copy("CP_OFFLINE_PURCHASE_UNAVAILABLE"));
    }
}

void CharacterCustomizationControl::ShowCosmeticDetails(const std::shared_ptr<CosmeticDefinition>& cosmetic,
                                                        bool previewAvailable) {
    // Expects the hats or effects tab to be active, since the category is taken from the tab and
    // not from the cosmetic. Branch order matters here as it does for costumes.
    ResetDetails();
    // Cleared here because the shared reset does not touch it; otherwise a discount line would
    // stay when focus moves to an item without one.
    SetActive(m_DailyDealText, false);
    m_ActiveCosmetic = cosmetic;
    const CosmeticCategory category = ActiveCosmeticCategory();
    if (cosmetic)
        SetText(m_SkinNameText, platform::base::toUpperInvariant(Copy(cosmetic->NameKey)));
    else
        SetText(m_SkinNameText,
                Copy(category == CosmeticCategory::EFFECT ? "CP_COSMETIC_NO_EFFECT" : "CP_COSMETIC_NO_HAT"));
    const auto unowned = [this] {
        if (platform::ui::Image* background = m_UnownedBackground.get()) background->setEnabled(true);
    };
    // With nothing equipped this becomes an empty string, so the comparisons below need no
    // separate case.
    const std::string equipped = m_UserData->GetEquippedCosmetic(m_CharacterType, category).value_or("");
    if (!m_UserData->IsCharacterUnlocked(m_CharacterType)) {
        unowned();
        const std::string name =
            Copy(CustomizationRules::Definitions().GetCharacterDefinitionByType(m_CharacterType)->NameKey);
        ShowRequirement(platform::base::toUpperInvariant(
            platform::base::format(Copy("CP_LOCKED_CHARACTER_COSMETIC_REQUIREMENT"), name)));
    } else if (m_CosmeticDummyList.size() <= 1) {
        // The count includes the entry for wearing nothing, so a list holding that entry alone has
        // nothing to choose and ends here.
        ShowRequirement(Copy("CP_COSMETIC_COMING_SOON"));
    } else if (!cosmetic) {
        // Wearing nothing counts as equipped in two cases: no ID is stored, or an ID is stored but
        // GetEquipped finds no cosmetic for it. In the second case the panel shows "equipped"
        // here, not a select button.
        const bool none = equipped.empty() || !CosmeticUtil::GetEquipped(m_CharacterType, category);
        SetActive(m_EquippedText, none);
        SetActive(m_SelectButton, !none);
    } else if (cosmetic->ID == equipped) {
        SetActive(m_EquippedText, true);
    } else if (m_UserData->IsCosmeticOwned(m_CharacterType, cosmetic->ID)) {
        // Ownership is asked per character, unlike for costumes and weapon skins, where the ID
        // alone is enough.
        SetActive(m_SelectButton, true);
    } else if (CosmeticUtil::IsAvailableForPurchase(*cosmetic)) {
        if (previewAvailable) {
            // Uses the current price rather than a fixed cost, as PurchaseCosmetic does, so a
            // changed price shows up in both places.
            ShowPurchase(QuantityUtil::FormatQuantityShortForm(CosmeticUtil::GetCurrentPrice(*cosmetic), 1),
                         true);
            const int32_t discount = CosmeticUtil::GetDailyDealDiscount(*cosmetic);
            // The line is optional in the template and needs a discount above zero: 20 fills the
            // text with 20, while 0 leaves the line hidden.
            if (m_DailyDealText && discount > 0) {
                SetActive(m_DailyDealText, true);
                SetText(m_DailyDealText, platform::base::format(Copy("CP_COSMETIC_DAILY_DEAL"), discount));
            }
        } else {
            unowned();
            ShowRequirement(Copy("CP_OFFLINE_PURCHASE_UNAVAILABLE"));
        }
    } else if (cosmetic->PrestigeReward > 0) {
        // Reached when the cosmetic cannot be bought but has a prestige number; a value of 3 puts
        // 3 into the unlock text. Zero or less falls through to the plain unavailable message.
        unowned();
        ShowRequirement(
            platform::base::format(Copy("CP_COSMETIC_PRESTIGE_UNLOCK"), cosmetic->PrestigeReward));
    } else {
        unowned();
        ShowRequirement(Copy("CP_COSMETIC_UNAVAILABLE"));
    }
}

// --- Purchases ---------------------------------------------------------------------------------

void CharacterCustomizationControl::HandleOnPurchasePressed() {
    // The active tab tells which active member is meant, since all three may hold a value left
    // from earlier tabs.
    if (m_ActiveTab == TabType::WEAPONS)
        PurchaseWeaponSkin();
    else if (IsCosmeticTab())
        PurchaseCosmetic();
    else
        PurchaseCostume();
}

void CharacterCustomizationControl::PurchaseCostume() {
    // The default look is free and has nothing to buy.
    if (m_ActiveCharacterSkinID.empty()) return;
    const std::shared_ptr<CharacterSkinDefinition> skin =
        CustomizationRules::Definitions().GetCharacterSkinDefinitionByID(m_ActiveCharacterSkinID);
    const int64_t cost = skin->Cost();
    const bool ink = IsInkSkin(*skin);
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Checked before the dialog opens, so the player is not asked to confirm something
    // unaffordable. A balance equal to the cost passes: with a cost of 500, 500 goes on to the
    // dialog and 499 gets the error.
    if ((ink ? m_UserData->Ink() : m_UserData->VuzezEdir()) < cost) {
        if (ink)
            app->ShowInsufficientInkError(cost);
        else
            app->ShowInsufficientVuzezEdirError(cost);
        return;
    }
    // The dialog may outlive this panel, so its callback holds a reference that can be tested
    // instead of a bare this.
    platform::Ref<CharacterCustomizationControl> self(this);
    std::shared_ptr<ErrorGenericDataVO> dialog = ErrorGenericDataVO::Create()
                                                     ->AddHeaderRaw(COSTUME_DIALOG_HEADER)
                                                     ->AddMessageBodyRaw(COSTUME_DIALOG_BODY);
    if (ink)
        dialog->AddInk(cost);
    else
        dialog->AddVuzezEdir(cost);
    // The ID, cost and currency are copied into the callback, so the answer applies to the costume
    // the dialog was opened for even if the focus has moved since.
    dialog->AddBlackButtonRaw("NO", {})->AddWhiteButtonRaw("YES", [self, id = skin->ID, cost, ink] {
        CharacterCustomizationControl* live = self.get();
        if (!live || live->IsDisposed()) return;
        // The balance may have changed while the dialog was open, so the spend call has the final
        // word; when it returns false nothing is given or equipped.
        const bool spent =
            ink ? live->m_UserData->SpendInk(cost, InkSpendType::CHARACTER_SKINS, id, true)
                : live->m_UserData->SpendVuzezEdir(cost, VuzezEdirSpendType::CHARACTER_SKINS, id, true);
        if (!spent) return;
        live->m_UserData->GiveCharacterSkin(id);
        // Refreshes the preview row after the skin is owned, since an earlier refresh would still
        // find it locked. The row may be gone by now, hence the check.
        if (CharacterSkinUIModelList* list = live->m_CharacterUIModelList.get()) list->UpdateLockedState();
        // Points the active ID back at the bought costume, because the select step equips whatever
        // is active.
        live->m_ActiveCharacterSkinID = id;
        live->CostumeSelectStep();
    });
    app->ShowGenericError(dialog);
}

void CharacterCustomizationControl::PurchaseWeaponSkin() {
    // Empty until a weapon skin has had focus, and an empty ID has no definition to take a cost
    // from.
    if (m_ActiveWeaponSkinID.empty()) return;
    const int64_t cost =
        CustomizationRules::Definitions().GetWeaponDefinitionByID(m_ActiveWeaponSkinID)->Cost;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (m_UserData->VuzezEdir() < cost) {
        app->ShowInsufficientVuzezEdirError(cost);
        return;
    }
    // Follows the costume purchase: a testable reference, a copied ID and a copied cost, with
    // spending, giving and equipping in that order.
    platform::Ref<CharacterCustomizationControl> self(this);
    app->ShowGenericError(
        ErrorGenericDataVO::Create()
            ->AddHeaderRaw(Copy("CP_MODAL_PURCHASE_WEAPON_HEADER"))
            ->AddMessageBodyRaw(Copy("CP_MODAL_PURCHASE_WEAPON_BODY"))
            ->AddVuzezEdir(cost)
            ->AddBlackButtonWithCopy("CP_MODAL_BUTTON_NO", {})
            ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_YES", [self, id = m_ActiveWeaponSkinID, cost] {
                CharacterCustomizationControl* live = self.get();
                if (!live || live->IsDisposed()) return;
                // Giving the skin depends on this result, so a failed spend leaves both the
                // ownership and the equipped skin unchanged.
                if (!live->m_UserData->SpendVuzezEdir(cost, VuzezEdirSpendType::WEAPON_SKINS, id, true))
                    return;
                live->m_UserData->GiveWeaponSkin(id);
                live->m_ActiveWeaponSkinID = id;
                live->WeaponSelectStep();
            }));
}

void CharacterCustomizationControl::PurchaseCosmetic() {
    // The entry for wearing nothing is null and cannot be bought.
    if (!m_ActiveCosmetic) return;
    const int64_t cost = CosmeticUtil::GetCurrentPrice(*m_ActiveCosmetic);
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Cosmetics are paid in ink alone, matching the true flag that the details pass to
    // ShowPurchase.
    if (m_UserData->Ink() < cost) {
        app->ShowInsufficientInkError(cost);
        return;
    }
    platform::Ref<CharacterCustomizationControl> self(this);
    app->ShowGenericError(
        ErrorGenericDataVO::Create()
            ->AddHeaderRaw(Copy("CP_MODAL_PURCHASE_COSMETIC_HEADER"))
            ->AddMessageBodyRaw(Copy("CP_MODAL_PURCHASE_COSMETIC_BODY"))
            ->AddInk(cost)
            ->AddBlackButtonWithCopy("CP_MODAL_BUTTON_NO", {})
            ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_YES", [self] {
                CharacterCustomizationControl* live = self.get();
                // The active cosmetic is read again when the player answers, so it is tested again
                // for null before it is dereferenced.
                if (!live || live->IsDisposed() || !live->m_ActiveCosmetic) return;
                // Spending is left to TryPurchase instead of being spelled out as in the other two
                // purchases; equipping follows only when it returns true.
                if (CosmeticUtil::TryPurchase(live->m_CharacterType, *live->m_ActiveCosmetic))
                    live->CosmeticSelectStep();
            }));
}

// --- Select ------------------------------------------------------------------------------------

void CharacterCustomizationControl::HandleOnSelectPressed() {
    if (m_ActiveTab == TabType::WEAPONS)
        WeaponSelectStep();
    else if (IsCosmeticTab())
        CosmeticSelectStep();
    else
        CostumeSelectStep();
}

void CharacterCustomizationControl::CostumeSelectStep() {
    // Starts portraits for the new look with an empty last argument, as nothing here waits for the
    // result.
    CharacterPortraitUtil::CreatePortraits(m_CharacterType, m_ActiveCharacterSkinID, {});
    // Must come before the details are shown: they read the equipped skin back from the player
    // record, and in the other order they would still offer the select button.
    m_UserData->SetActiveCharacterSkin(m_CharacterType, m_ActiveCharacterSkinID);
    // True stands for an available preview. The flag matters only in the purchase branch, which a
    // skin that is now equipped does not reach.
    ShowCostumeDetails(m_ActiveCharacterSkinID, true);
    PlaySelectAnimationLocked(m_CharacterUIModelList.get());
}

void CharacterCustomizationControl::WeaponSelectStep() {
    // The record is keyed by size, so without one there is no slot to write the skin to.
    if (!m_ActiveWeaponSize) return;
    m_UserData->SetActiveWeaponSkin(m_CharacterType, *m_ActiveWeaponSize, m_ActiveWeaponSkinID);
    ShowWeaponSkinDetails(m_ActiveWeaponSkinID, true);
}

void CharacterCustomizationControl::CosmeticSelectStep() {
    const CosmeticCategory category = ActiveCosmeticCategory();
    // An empty ID takes off whatever is worn in this category, which is how the "no hat" and "no
    // effect" entries work.
    CosmeticUtil::Equip(m_CharacterType, category, m_ActiveCosmetic ? m_ActiveCosmetic->ID : std::string());
    ShowCosmeticDetails(m_ActiveCosmetic, true);
    // Read back after equipping instead of reusing the active cosmetic, so the costume previews
    // follow what the record resolves to.
    const std::shared_ptr<CosmeticDefinition> equipped = CosmeticUtil::GetEquipped(m_CharacterType, category);
    // The costume row shows the same character, so its previews are updated too; otherwise they
    // would keep the old hat or effect when the player returns to that tab.
    if (CharacterSkinUIModelList* costumes = m_CharacterUIModelList.get()) {
        if (m_ActiveTab == TabType::HATS)
            costumes->SetHatForAll(equipped);
        else
            costumes->SetEffectForAll(equipped);
    }
    // The animation plays on the cosmetic row, the one in view, and not on the costumes updated
    // above.
    PlaySelectAnimationLocked(m_CosmeticUIModelList.get());
}
}  // namespace kvo::zeph
