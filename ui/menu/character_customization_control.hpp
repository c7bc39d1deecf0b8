/*
 * Keeps one active item per kind (a costume ID, a weapon skin ID, a cosmetic) and lets the buttons
 * act on it. When a list item gains focus, the matching FocusStep method passes it to a
 * Show...Details method, which stores it as active and decides which texts and buttons appear.
 * Purchase and select then work on the stored item rather than on the scroll position, and a
 * select step writes the player record before it shows the details again. Hats and effects share
 * one list, one wiring and one active cosmetic, so the active tab decides which category these
 * stand for.
 */
#pragma once
// The main-menu panel that dresses one character: tabs of costumes, weapon skins (one list per
// weapon size) and, where the template has them, hats and effects. Each tab is a snap-scroll list
// of placeholders over a row of 3D previews; under it the details of the item in focus say whether
// it is equipped, can be selected, can be bought (after a confirmation dialog, then equipped) or
// what earns it. Every change goes to the player record at once; Back only closes.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/screens/abstract_zeph_sub_view.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/cosmetic_category.hpp"
#include "run/constants/weapon_size.hpp"

namespace platform {
class Object;
}
namespace platform::render {
class RenderTexture;
}
namespace platform::ui {
class Image;
class RawImage;
class Text;
}  // namespace platform::ui

namespace kvo::zeph {

class CharacterSkinDummyControl;
class CharacterSkinUIModelList;
class CosmeticDefinition;
class ElementSnapScrollRect;
class ScrollIndicator;
class SFXButton;
class TabBarLayout;
class UserData;
class WeaponSizeButtonControl;
class WeaponSkinDummyControl;
class WeaponSkinUIModelList;

class CharacterCustomizationControl : public AbstractZEPHSubView {
public:
    // HATS and EFFECTS are two views of the same cosmetic members; IsCosmeticTab groups them
    // wherever the code branches by tab. CHARACTER is the fallback branch of the purchase and
    // select handlers.
    enum class TabType : int32_t { CHARACTER = 0, WEAPONS = 1, HATS = 2, EFFECTS = 3 };

    static constexpr const char* TEMPLATE_ID = "CharacterCustomization_VProc.template";
    // Width over height: 0.5625 is 9 divided by 16, an upright screen.
    static constexpr float REFERENCE_ASPECT_RATIO = 0.5625f;
    // Shown as it stands through the dialog's Raw calls, whereas the weapon and cosmetic dialogs
    // look their text up by key.
    static constexpr const char* COSTUME_DIALOG_HEADER = "Unlock Costume";
    static constexpr const char* COSTUME_DIALOG_BODY = "Would you like to purchase this costume?";

    // Set in the template; the hats and effects buttons, the tab bar, the cosmetic list and its
    // target and the daily-deal line may be absent.
    platform::Ref<SFXButton> m_BackButton;
    platform::Ref<SFXButton> m_CostumesTabButton;
    platform::Ref<SFXButton> m_WeaponsTabButton;
    platform::Ref<SFXButton> m_HatsTabButton;
    platform::Ref<SFXButton> m_EffectsTabButton;
    platform::Ref<TabBarLayout> m_TabBar;
    // Switched through the image's enabled flag, not by deactivating its object, so anything
    // placed under it in the template is not hidden along with it.
    platform::Ref<platform::ui::Image> m_UnownedBackground;
    platform::Ref<platform::ui::Text> m_SkinNameText;
    platform::Ref<platform::ui::Text> m_RequirementText;
    platform::Ref<SFXButton> m_PurchaseButton;
    platform::Ref<platform::ui::Text> m_CostText;
    // This icon and m_InkIcon are a pair: ShowPurchase turns one on and the other off, so the
    // price shows a single currency.
    platform::Ref<platform::Object> m_VuzezEdirIcon;
    platform::Ref<platform::Object> m_InkIcon;
    // Shown for an item the player may equip but has not; m_EquippedText takes its place once the
    // item is equipped.
    platform::Ref<SFXButton> m_SelectButton;
    platform::Ref<platform::ui::Text> m_EquippedText;
    // Used for a gold costume that is still locked, in place of the ordinary purchase button and
    // requirement line.
    platform::Ref<platform::Object> m_GoldDetailsRoot;
    platform::Ref<SFXButton> m_GoldPurchaseButton;
    platform::Ref<platform::ui::Text> m_GoldCostText;
    platform::Ref<platform::ui::Text> m_GoldRequirementText;
    platform::Ref<ElementSnapScrollRect> m_CharacterScrollRect;
    platform::Ref<platform::ui::RawImage> m_CharacterUIModelTarget;
    platform::Ref<platform::Object> m_WeaponSizeButtonsRoot;
    platform::Ref<ElementSnapScrollRect> m_WeaponScrollRect;
    platform::Ref<platform::ui::RawImage> m_WeaponUIModelTarget;
    platform::Ref<ScrollIndicator> m_ScrollIndicatorLeft;
    platform::Ref<ScrollIndicator> m_ScrollIndicatorRight;
    platform::Ref<ElementSnapScrollRect> m_CosmeticScrollRect;
    platform::Ref<platform::ui::RawImage> m_CosmeticUIModelTarget;
    // ResetDetails leaves this line alone; ShowCosmeticDetails hides it and shows it again when a
    // discount applies.
    platform::Ref<platform::ui::Text> m_DailyDealText;

    void Init(CharacterType characterType, TabType initialTab);
    bool IsTabAvailable(TabType tab) const;
    void ToggleTab(TabType tab);

    TabType ActiveTab() const { return m_ActiveTab; }
    CharacterType Character() const { return m_CharacterType; }
    // An empty ID stands for the character's default look, not for a missing choice. The reference
    // follows the focus, so copy the string if it has to survive the next focus change.
    const std::string& ActiveCharacterSkinID() const { return m_ActiveCharacterSkinID; }
    const std::string& ActiveWeaponSkinID() const { return m_ActiveWeaponSkinID; }
    // Null stands for the "no hat" or "no effect" entry, which can be selected like a real
    // cosmetic.
    const std::shared_ptr<CosmeticDefinition>& ActiveCosmetic() const { return m_ActiveCosmetic; }
    // Empty while no size is chosen; in that state no weapon skin counts as equipped and
    // WeaponSelectStep does nothing.
    std::optional<WeaponSize> ActiveWeaponSize() const { return m_ActiveWeaponSize; }
    int ScrollMarkerTargetIndex() const { return m_ScrollMarkerTargetIndex; }
    bool HasCosmeticTabs() const;
    int VisibleItemCount() const;
    ElementSnapScrollRect* ActiveScrollRect() const;
    // The list getters return a plain pointer that is null when the row does not exist, so check
    // it before each use.
    CharacterSkinUIModelList* CharacterUIModelList() const { return m_CharacterUIModelList.get(); }
    WeaponSkinUIModelList* WeaponUIModelList() const { return m_WeaponUIModelList.get(); }
    CharacterSkinUIModelList* CosmeticUIModelList() const { return m_CosmeticUIModelList.get(); }
    const std::vector<platform::Ref<CharacterSkinDummyControl>>& CharacterSkinDummies() const {
        return m_CharacterSkinDummyList;
    }
    const std::vector<platform::Ref<WeaponSkinDummyControl>>& WeaponSkinDummies() const {
        return m_WeaponSkinDummyList;
    }
    const std::vector<platform::Ref<CharacterSkinDummyControl>>& CosmeticDummies() const {
        return m_CosmeticDummyList;
    }
    const std::vector<platform::Ref<WeaponSizeButtonControl>>& WeaponSizeButtons() const {
        return m_WeaponSizeButtons;
    }

    void onCreate() override;

protected:
    void DisposeSelf() override;

private:
    // A scroll view's events feeding one preview row, removed when the row goes.
    struct ListWiring {
        // The tokens below belong to the events of this scroll view, so the three fields must be
        // set and cleared together.
        platform::Ref<ElementSnapScrollRect> ScrollRect;
        platform::Event<float>::Token Offset;
        platform::Event<int>::Token Focus;
        void Detach();
    };

    // The rows differ in list and placeholder type, hence a template. The member pointer lets each
    // row name its own focus method: CostumeFocusStep, WeaponFocusStep and CosmeticFocusStep share
    // the same void(int) form, and the index they take is a position in the row's placeholder
    // vector.
    template <typename List, typename Dummy>
    void Wire(ListWiring& wiring, ElementSnapScrollRect* scroll, List& list,
              const platform::Ref<List>& current, const std::vector<platform::Ref<Dummy>>& dummies,
              void (CharacterCustomizationControl::*focusStep)(int));
    // Shows or hides a part of the template when it is still there.
    template <typename T>
    static void SetActive(const platform::Ref<T>& target, bool active);
    // Interaction stays locked until the row's select animation ends.
    void PlaySelectAnimationLocked(CharacterSkinUIModelList* list);
    // True for both tabs that work on m_ActiveCosmetic.
    bool IsCosmeticTab() const { return m_ActiveTab == TabType::HATS || m_ActiveTab == TabType::EFFECTS; }
    // Returns HAT for any tab other than EFFECTS, costumes and weapons included, so the answer
    // means something only while IsCosmeticTab is true.
    CosmeticCategory ActiveCosmeticCategory() const {
        return m_ActiveTab == TabType::EFFECTS ? CosmeticCategory::EFFECT : CosmeticCategory::HAT;
    }
    std::shared_ptr<platform::render::RenderTexture> MakeRenderTexture(platform::ui::RawImage* target) const;
    void ScaleSpacing(ElementSnapScrollRect* scrollRect) const;
    void SetCosmeticUIActive(bool active);
    void ResetMarkers();
    void StepMarker(int delta);
    void HandleOnElementCentered(int index);
    void HandleOnDragStarted();
    void DetachListHandlers();
    void SetUpWeaponsTab();
    void ShowWeaponSize(WeaponSize size);
    void HandleOnWeaponSizeButtonPressed(WeaponSizeButtonControl* button);
    void LoadCosmeticTab(CosmeticCategory category);
    void DisposeCosmeticTab();
    void CostumeFocusStep(int index);
    void WeaponFocusStep(int index);
    void CosmeticFocusStep(int index);
    // Has to run before a Show...Details method turns anything on, since the branches there only
    // switch parts on and rely on the rest being off.
    void ResetDetails();
    void ShowRequirement(const std::string& text);
    void ShowPurchase(const std::string& price, bool ink);
    void ShowCostumeDetails(const std::string& skinID, bool previewAvailable);
    void ShowWeaponSkinDetails(const std::string& skinID, bool previewAvailable);
    void ShowCosmeticDetails(const std::shared_ptr<CosmeticDefinition>& cosmetic, bool previewAvailable);
    void HandleOnPurchasePressed();
    void PurchaseCostume();
    void PurchaseWeaponSkin();
    void PurchaseCosmetic();
    void HandleOnSelectPressed();
    // The select steps take no argument: they equip whatever the matching active member holds. The
    // purchase callbacks rely on this and run them right after a successful purchase.
    void CostumeSelectStep();
    void WeaponSelectStep();
    void CosmeticSelectStep();

    // Used without a null check by the details, purchase and select methods, so it must be set
    // before the first item gets focus.
    std::shared_ptr<UserData> m_UserData;
    CharacterType m_CharacterType = CharacterType::NUBBO;
    TabType m_ActiveTab = TabType::CHARACTER;
    std::string m_ActiveCharacterSkinID;
    std::string m_ActiveWeaponSkinID;
    std::shared_ptr<CosmeticDefinition> m_ActiveCosmetic;
    int m_VisibleCharacterSkinCount = 0;
    int m_VisibleWeaponSkinCount = 0;
    // Starts at -1, which is no valid index and so means that no marker target is set.
    int m_ScrollMarkerTargetIndex = -1;

    platform::Ref<CharacterSkinUIModelList> m_CharacterUIModelList;
    // Order matters: a focus index is looked up directly in this vector, so it must match the
    // order of the elements in the scroll list.
    std::vector<platform::Ref<CharacterSkinDummyControl>> m_CharacterSkinDummyList;
    ListWiring m_CharacterWiring;

    platform::Ref<WeaponSkinUIModelList> m_WeaponUIModelList;
    std::vector<platform::Ref<WeaponSkinDummyControl>> m_WeaponSkinDummyList;
    std::vector<platform::Ref<WeaponSizeButtonControl>> m_WeaponSizeButtons;
    int m_ActiveWeaponSizeIndex = 0;
    std::optional<WeaponSize> m_ActiveWeaponSize;
    std::map<WeaponSize, int> m_ActiveWeaponSkinIndices;
    ListWiring m_WeaponWiring;

    std::optional<CosmeticCategory> m_LoadedCosmeticCategory;
    platform::Ref<CharacterSkinUIModelList> m_CosmeticUIModelList;
    // Its size also steers the details: with one entry or none, ShowCosmeticDetails announces that
    // cosmetics are coming instead of offering a choice.
    std::vector<platform::Ref<CharacterSkinDummyControl>> m_CosmeticDummyList;
    ListWiring m_CosmeticWiring;

    std::shared_ptr<platform::render::RenderTexture> m_CharacterTexture;
    std::shared_ptr<platform::render::RenderTexture> m_WeaponTexture;
    std::shared_ptr<platform::render::RenderTexture> m_CosmeticTexture;
};

// An Object is switched directly, a component through the object that owns it. The choice is made
// at compile time because a plain if would need both calls to compile for each T. An empty
// reference is skipped, which is what lets callers name optional template parts without checking
// them.
template <typename T>
void CharacterCustomizationControl::SetActive(const platform::Ref<T>& target, bool active) {
    if (T* live = target.get()) {
        if constexpr (std::is_same_v<T, platform::Object>)
            live->setActive(active);
        else
            live->object().setActive(active);
    }
}

}  // namespace kvo::zeph
