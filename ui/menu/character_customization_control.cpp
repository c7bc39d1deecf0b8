/*
 * Drives a character's customization view, whose tabs pair a snapping scroll rect full of
 * placeholders with a list of models rendered into a texture. Index i has to mean the same item in
 * the scroll rect, the placeholders and the model list. Init builds the costumes and opens the
 * wanted tab through ToggleTab, which builds the weapons on first use and reloads the cosmetics
 * when their category changes. Wire carries scroll events to the model list and to a focus step.
 * The hats and effects tabs share one scroll rect, so just one of them is loaded at a time.
 */
#include "ui/menu/character_customization_control.hpp"

#include <algorithm>
#include <cmath>

#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_definition_extensions.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/skin_data_definition_extensions.hpp"
#include "ui/menu/character_skin_dummy_control.hpp"
#include "ui/menu/character_skin_ui_model_list.hpp"
#include "ui/menu/customization_rules.hpp"
#include "ui/menu/tab_bar_layout.hpp"
#include "ui/menu/weapon_size_button_control.hpp"
#include "ui/menu/weapon_skin_dummy_control.hpp"
#include "ui/menu/weapon_skin_ui_model_list.hpp"
#include "ui/widgets/element_snap_scroll_rect.hpp"
#include "ui/widgets/scroll_indicator.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/cosmetic_util.hpp"
#include "util/screen_util.hpp"

namespace kvo::zeph {

namespace {

using TabType = CharacterCustomizationControl::TabType;

// Sets the order of the size buttons. The first entry is the one shown as selected at the start,
// so it must match the size that SetUpWeaponsTab shows at its end.
constexpr WeaponSize WEAPON_SIZE_ORDER[] = {WeaponSize::SMALL, WeaponSize::MEDIUM, WeaponSize::LARGE};

// Copies the IDs into a vector, because callers need positions: an index into this result is also
// the placeholder and scroll index for that size.
std::vector<std::string> WeaponSkinIDs(WeaponSize size) {
    std::vector<std::string> ids;
    for (const std::string& id : SkinDataDefinitionExtensions::GetAllWeaponSkinIDsForSize(
             *CustomizationRules::Definitions().SkinDataDefinition, size))
        ids.push_back(id);
    return ids;
}

// Detaches a placeholder from the list first, so the list counts its elements right at once.
template <typename T>
void DisposeDummy(const platform::Ref<T>& dummy) {
    if (T* live = dummy.get()) {
        live->sceneObject().transform().setParent(nullptr, false);
        live->Dispose();
    }
}

}  // namespace

// Removes both handlers by the tokens Wire stored, then resets the record. A second call finds no
// scroll rect and does nothing, so it may be called on a tab that was never wired.
void CharacterCustomizationControl::ListWiring::Detach() {
    if (ElementSnapScrollRect* scroll = ScrollRect.get()) {
        scroll->OnRelativeContentOffsetChanged.remove(Offset);
        scroll->OnFocusedIndexChanged.remove(Focus);
    }
    *this = ListWiring();
}

// Connects a model list with its scroll rect and placeholders. The list and the vector are
// captured by reference to the members passed in, so handlers see a replaced list or a resized
// vector at once. For the same reason those arguments must be members that live as long as the
// handlers, not locals.
template <typename List, typename Dummy>
void CharacterCustomizationControl::Wire(ListWiring& wiring, ElementSnapScrollRect* scroll, List& list,
                                         const platform::Ref<List>& current,
                                         const std::vector<platform::Ref<Dummy>>& dummies,
                                         void (CharacterCustomizationControl::*focusStep)(int)) {
    // A model that cannot be loaded is marked on its placeholder. This handler sits on the list
    // itself and not in the wiring, so Detach leaves it in place. The index is tested because the
    // placeholder vector may have shrunk since the load began.
    list.OnUnableToLoadModelAtIndex.add([&dummies](int index) {
        if (index >= 0 && index < int(dummies.size()))
            if (Dummy* dummy = dummies[size_t(index)].get()) dummy->UpdatePreviewAvailableState(false);
    });
    if (!scroll) return;
    wiring.ScrollRect = scroll;
    wiring.Offset = scroll->OnRelativeContentOffsetChanged.add([&current](float offset) {
        if (List* live = current.get()) live->UpdateRelativeIndex(offset);
    });
    // The streaming range moves first, then the tab's own focus step runs. The focus step runs
    // even when the list is gone, so the rest of the view still follows the scroll position.
    wiring.Focus = scroll->OnFocusedIndexChanged.add([this, &current, focusStep](int index) {
        if (List* live = current.get()) live->UpdateStreamingRange(index);
        (this->*focusStep)(index);
    });
}

// Blocks input while the select animation plays. The callback may arrive after the view is gone,
// so it holds a Ref and tests for disposal instead of using this. Without a list there is nothing
// to wait for, and input is given back at once.
void CharacterCustomizationControl::PlaySelectAnimationLocked(CharacterSkinUIModelList* list) {
    DisableInteraction();
    platform::Ref<CharacterCustomizationControl> self(this);
    const auto unlock = [self] {
        if (CharacterCustomizationControl* live = self.get(); live && !live->IsDisposed())
            live->EnableInteraction();
    };
    if (list)
        list->PlaySelectAnimation(unlock);
    else
        unlock();
}

// --- Creation and tabs -------------------------------------------------------------------------

bool CharacterCustomizationControl::HasCosmeticTabs() const {
    // All four parts are required: if one is missing from the template, both cosmetic tabs are
    // treated as absent.
    return m_HatsTabButton && m_EffectsTabButton && m_CosmeticScrollRect && m_CosmeticUIModelTarget;
}

// Widens the gap between elements on screens wider than the reference and never narrows it. At
// 1.25 times the reference ratio a spacing of 40 becomes 50; at 0.8 times it stays 40. The current
// spacing is multiplied, so a second call on the same rect would widen it again.
void CharacterCustomizationControl::ScaleSpacing(ElementSnapScrollRect* scrollRect) const {
    if (!scrollRect || !scrollRect->content()) return;
    auto* layout = scrollRect->content()->object().get<platform::ui::HorizontalLayout>();
    if (!layout) return;
    layout->setSpacing(layout->spacing() *
                       std::max(1.0f, ScreenUtil::AspectRatio() / REFERENCE_ASPECT_RATIO));
}

void CharacterCustomizationControl::onCreate() {
    AbstractZEPHSubView::onCreate();
    if (TabBarLayout* bar = m_TabBar.get()) bar->Build();
    if (m_BackButton) m_BackButton->onClick.add([this] { ClearSelf(); });
    if (m_CostumesTabButton) m_CostumesTabButton->onClick.add([this] { ToggleTab(TabType::CHARACTER); });
    if (m_WeaponsTabButton) m_WeaponsTabButton->onClick.add([this] { ToggleTab(TabType::WEAPONS); });
    if (m_PurchaseButton) m_PurchaseButton->onClick.add([this] { HandleOnPurchasePressed(); });
    if (m_GoldPurchaseButton) m_GoldPurchaseButton->onClick.add([this] { HandleOnPurchasePressed(); });
    if (m_SelectButton) m_SelectButton->onClick.add([this] { HandleOnSelectPressed(); });
    if (m_ScrollIndicatorLeft) m_ScrollIndicatorLeft->OnPress.add([this] { StepMarker(-1); });
    if (m_ScrollIndicatorRight) m_ScrollIndicatorRight->OnPress.add([this] { StepMarker(1); });
    // With the cosmetic parts incomplete, their buttons are hidden instead of wired, so ToggleTab
    // cannot be asked for a tab that has no scroll rect.
    if (HasCosmeticTabs()) {
        m_HatsTabButton->onClick.add([this] { ToggleTab(TabType::HATS); });
        m_EffectsTabButton->onClick.add([this] { ToggleTab(TabType::EFFECTS); });
        ScaleSpacing(m_CosmeticScrollRect.get());
    } else {
        SetCosmeticUIActive(false);
    }
    ScaleSpacing(m_CharacterScrollRect.get());
}

// Sizes the texture in real pixels, so the models stay sharp on a scaled canvas: a rect 400 wide
// at a scale factor of 1.5 gives 600. Without a canvas the factor is 1, and without a target there
// is no texture.
std::shared_ptr<platform::render::RenderTexture> CharacterCustomizationControl::MakeRenderTexture(
    platform::ui::RawImage* target) const {
    if (!target) return nullptr;
    const platform::Rect rect = target->rectTransform()->rect();
    const float scale = target->canvas() ? target->canvas()->scaleFactor() : 1.0f;
    auto texture = std::make_shared<platform::render::RenderTexture>(
        int(std::nearbyint(rect.width * scale)), int(std::nearbyint(rect.height * scale)), 24);
    target->setTexture(texture);
    return texture;
}

// Sets the view up for one character and is meant to run once per view, since the placeholders are
// appended without clearing earlier ones. The order matters: the record and character type are
// stored first, because the tab methods read them.
void CharacterCustomizationControl::Init(CharacterType characterType, TabType initialTab) {
    // An unknown character fails here, before anything is read from or written to the record.
    const CharacterDefinition& character =
        *CustomizationRules::Definitions().GetCharacterDefinitionByType(characterType);
    m_UserData = ZEPHApplication::Instance()->UserData();
    m_CharacterType = characterType;
    const std::string equipped = m_UserData->GetActiveCharacterSkin(characterType);
    m_ActiveCharacterSkinID = equipped;
    const std::vector<std::string> ids = CharacterDefinitionExtensions::GetAllSkinIDs(character);
    m_VisibleCharacterSkinCount = int(ids.size());

    // Stays 0 when the equipped skin is not among the IDs, so the view then opens on the first
    // one.
    int startIndex = 0;
    ElementSnapScrollRect* scroll = m_CharacterScrollRect.get();
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == equipped) startIndex = int(i);
        auto* dummy = velmo::AssetManager::Instance()->CreateUnmanagedComponent<CharacterSkinDummyControl>(
            CharacterSkinDummyControl::TEMPLATE_ID);
        if (scroll && scroll->content()) dummy->sceneObject().transform().setParent(scroll->content(), false);
        dummy->Init(characterType, ids[i]);
        m_CharacterSkinDummyList.emplace_back(dummy);
    }
    // Focusing comes before Wire, so this jump does not reach the model list; ToggleTab below sets
    // the list's streaming range once everything is connected.
    if (scroll) scroll->FocusOnIndexImmediate(startIndex);
    CostumeFocusStep(startIndex);

    m_CharacterTexture = MakeRenderTexture(m_CharacterUIModelTarget.get());
    auto* list = velmo::AssetManager::Instance()->CreateUnmanagedComponent<CharacterSkinUIModelList>(
        CharacterSkinUIModelList::TEMPLATE_ID);
    list->Init(characterType, m_CharacterTexture);
    m_CharacterUIModelList = list;
    // The member is passed, not the local pointer, because Wire keeps a reference to it. It
    // therefore has to be assigned first.
    Wire(m_CharacterWiring, scroll, *list, m_CharacterUIModelList, m_CharacterSkinDummyList,
         &CharacterCustomizationControl::CostumeFocusStep);
    // Costumes are the fallback, being the one tab that is available in any case.
    ToggleTab(IsTabAvailable(initialTab) ? initialTab : TabType::CHARACTER);
}

bool CharacterCustomizationControl::IsTabAvailable(TabType tab) const {
    // A missing bar or button counts as available, so a template without a tab bar can still open
    // its tabs.
    const auto inActiveTab = [this](const platform::Ref<SFXButton>& button) {
        const TabBarLayout* bar = m_TabBar.get();
        return !bar || !button || bar->IsTabActive(&button->object().transform());
    };
    switch (tab) {
        case TabType::CHARACTER:
            return true;
        case TabType::WEAPONS:
            return inActiveTab(m_WeaponsTabButton);
        case TabType::HATS:
            return HasCosmeticTabs() && inActiveTab(m_HatsTabButton);
        case TabType::EFFECTS:
            return HasCosmeticTabs() && inActiveTab(m_EffectsTabButton);
    }
    return false;
}

// Takes the drag and centring handlers off all three scroll rects, whichever had them. ToggleTab
// then adds them to the active one, so choosing the same tab twice does not double them and a
// hidden tab cannot move the arrows.
void CharacterCustomizationControl::DetachListHandlers() {
    for (ElementSnapScrollRect* scroll :
         {m_CharacterScrollRect.get(), m_WeaponScrollRect.get(), m_CosmeticScrollRect.get()}) {
        if (!scroll) continue;
        scroll->OnUserInput.remove(this, &CharacterCustomizationControl::HandleOnDragStarted);
        scroll->OnElementCentered.remove(this, &CharacterCustomizationControl::HandleOnElementCentered);
    }
}

void CharacterCustomizationControl::ToggleTab(TabType tab) {
    // Set before anything else, since ActiveScrollRect and VisibleItemCount choose by it.
    m_ActiveTab = tab;
    ResetMarkers();
    // The weapons are built on the first visit and kept afterwards, so coming back keeps the
    // chosen size and position.
    if (tab == TabType::WEAPONS && !m_WeaponUIModelList) SetUpWeaponsTab();
    if (IsCosmeticTab()) LoadCosmeticTab(ActiveCosmeticCategory());
    DetachListHandlers();

    // The button of the open tab is hidden, and the others are shown.
    SetActive(m_CostumesTabButton, tab != TabType::CHARACTER);
    SetActive(m_WeaponsTabButton, tab != TabType::WEAPONS);
    if (HasCosmeticTabs()) {
        SetActive(m_HatsTabButton, tab != TabType::HATS);
        SetActive(m_EffectsTabButton, tab != TabType::EFFECTS);
    }

    const bool costumes = tab == TabType::CHARACTER;
    const bool weapons = tab == TabType::WEAPONS;
    SetActive(m_CharacterScrollRect, costumes);
    SetActive(m_CharacterUIModelList, costumes);
    SetActive(m_WeaponSizeButtonsRoot, weapons);
    SetActive(m_WeaponScrollRect, weapons);
    SetActive(m_WeaponUIModelList, weapons);
    SetCosmeticUIActive(IsCosmeticTab());

    ElementSnapScrollRect* scroll = ActiveScrollRect();
    if (!scroll) return;
    scroll->OnUserInput.add(this, &CharacterCustomizationControl::HandleOnDragStarted);
    scroll->OnElementCentered.add(this, &CharacterCustomizationControl::HandleOnElementCentered);
    const int index = scroll->FocusedIndex();
    // Jumping to the index already in focus settles a scroll that was still under way when the tab
    // was left.
    scroll->FocusOnIndexImmediate(index);
    if (weapons) {
        // The streaming range and the focus step are called directly, so the tab is brought up to
        // date even if its focus index did not change and no event is raised.
        if (WeaponSkinUIModelList* list = m_WeaponUIModelList.get()) list->UpdateStreamingRange(index);
        WeaponFocusStep(index);
    } else if (IsCosmeticTab()) {
        if (CharacterSkinUIModelList* list = m_CosmeticUIModelList.get()) list->UpdateStreamingRange(index);
        CosmeticFocusStep(index);
    } else {
        if (CharacterSkinUIModelList* list = m_CharacterUIModelList.get()) list->UpdateStreamingRange(index);
        CostumeFocusStep(index);
    }
}

// Shows or hides what the two cosmetic tabs share. The daily deal text is hidden along with them
// but not shown here, since going active does not by itself mean there is a deal.
void CharacterCustomizationControl::SetCosmeticUIActive(bool active) {
    SetActive(m_CosmeticScrollRect, active);
    SetActive(m_CosmeticUIModelTarget, active);
    SetActive(m_CosmeticUIModelList, active);
    if (!active) SetActive(m_DailyDealText, false);
    if (!HasCosmeticTabs()) {
        SetActive(m_HatsTabButton, false);
        SetActive(m_EffectsTabButton, false);
    }
}

ElementSnapScrollRect* CharacterCustomizationControl::ActiveScrollRect() const {
    if (m_ActiveTab == TabType::WEAPONS) return m_WeaponScrollRect.get();
    if (IsCosmeticTab()) return m_CosmeticScrollRect.get();
    return m_CharacterScrollRect.get();
}

int CharacterCustomizationControl::VisibleItemCount() const {
    if (m_ActiveTab == TabType::WEAPONS) return m_VisibleWeaponSkinCount;
    // This count includes the leading entry that stands for no cosmetic, matching the scroll
    // rect's elements.
    if (IsCosmeticTab()) return int(m_CosmeticDummyList.size());
    return m_VisibleCharacterSkinCount;
}

// --- Arrows ------------------------------------------------------------------------------------

void CharacterCustomizationControl::ResetMarkers() {
    if (ScrollIndicator* left = m_ScrollIndicatorLeft.get()) left->Reset();
    if (ScrollIndicator* right = m_ScrollIndicatorRight.get()) right->Reset();
    // -1 means that no arrow step is pending.
    m_ScrollMarkerTargetIndex = -1;
}

// Counts from the pending target when there is one, so quick presses add up. With 5 items and
// index 1 in focus, two fast presses to the right aim at 2 and then 3, even if the scroll has not
// left 1. The right arrow stays on at 3, as 3 < 4, and goes off at 4.
void CharacterCustomizationControl::StepMarker(int delta) {
    ElementSnapScrollRect* scroll = ActiveScrollRect();
    if (!scroll) return;
    const int target =
        (m_ScrollMarkerTargetIndex >= 0 ? m_ScrollMarkerTargetIndex : scroll->FocusedIndex()) + delta;
    m_ScrollMarkerTargetIndex = target;
    scroll->FocusOnIndex(target);
    if (ScrollIndicator* left = m_ScrollIndicatorLeft.get()) left->Toggle(target > 0, true);
    if (ScrollIndicator* right = m_ScrollIndicatorRight.get())
        right->Toggle(target < VisibleItemCount() - 1, true);
}

void CharacterCustomizationControl::HandleOnElementCentered(int index) {
    // The step has arrived, so the next press counts from the focused index again. The arrows are
    // set from the index reached, which also covers scrolls made by hand.
    m_ScrollMarkerTargetIndex = -1;
    if (ScrollIndicator* left = m_ScrollIndicatorLeft.get()) left->Toggle(index > 0, false);
    if (ScrollIndicator* right = m_ScrollIndicatorRight.get())
        right->Toggle(index < VisibleItemCount() - 1, false);
}

void CharacterCustomizationControl::HandleOnDragStarted() {
    // A drag overrides a pending step; otherwise the next press would count from a target the
    // player has scrolled away from.
    ResetMarkers();
}

// --- Weapons tab -------------------------------------------------------------------------------

void CharacterCustomizationControl::SetUpWeaponsTab() {
    velmo::AssetManager& assets = *velmo::AssetManager::Instance();
    for (WeaponSize size : WEAPON_SIZE_ORDER) {
        auto* button =
            assets.CreateUnmanagedComponent<WeaponSizeButtonControl>(WeaponSizeButtonControl::TEMPLATE_ID);
        // One name per size, so each can be found by its path.
        button->sceneObject().setName(button->sceneObject().name() + "_" + EnumMemberName(size));
        // Handlers are added and the selection set before the button joins the vector: the test
        // for an empty vector selects just the first button.
        button->OnPress.add(
            [this](WeaponSizeButtonControl* pressed) { HandleOnWeaponSizeButtonPressed(pressed); });
        button->Init(m_CharacterType, size);
        button->SetIsSelected(m_WeaponSizeButtons.empty());
        if (platform::Object* root = m_WeaponSizeButtonsRoot.get())
            button->sceneObject().transform().setParent(&root->transform(), false);
        m_WeaponSizeButtons.emplace_back(button);
    }
    for (WeaponSize size : WEAPON_SIZE_ORDER) {
        const std::vector<std::string> ids = WeaponSkinIDs(size);
        const std::string equipped = m_UserData->GetActiveWeaponSkin(m_CharacterType, size);
        auto found = std::find(ids.begin(), ids.end(), equipped);
        // Each size starts at its equipped skin, or at 0 if that skin is not listed.
        // ShowWeaponSize later overwrites these values with the position where each size was left.
        m_ActiveWeaponSkinIndices[size] = found == ids.end() ? 0 : int(found - ids.begin());
    }
    m_WeaponTexture = MakeRenderTexture(m_WeaponUIModelTarget.get());
    auto* list = assets.CreateUnmanagedComponent<WeaponSkinUIModelList>(WeaponSkinUIModelList::TEMPLATE_ID);
    list->Init(m_CharacterType, m_WeaponTexture);
    m_WeaponUIModelList = list;
    Wire(m_WeaponWiring, m_WeaponScrollRect.get(), *list, m_WeaponUIModelList, m_WeaponSkinDummyList,
         &CharacterCustomizationControl::WeaponFocusStep);
    // Comes last, because it needs the start indices, the model list and the wiring made above.
    ShowWeaponSize(WeaponSize::SMALL);
}

// Switches the tab to another size and remembers where the old one was left. The same scroll rect
// and placeholders serve all sizes, so position, count and skin IDs must all be replaced before
// the new index is focused.
void CharacterCustomizationControl::ShowWeaponSize(WeaponSize size) {
    ElementSnapScrollRect* scroll = m_WeaponScrollRect.get();
    // On the first call no size is active and nothing is saved; otherwise the scroll rect's
    // initial position would replace the equipped skin's index.
    if (m_ActiveWeaponSize && scroll) {
        const int index = scroll->FocusedIndex();
        m_ActiveWeaponSkinIndices[*m_ActiveWeaponSize] = index;
        // Ends a running scroll before the elements under it change.
        scroll->FocusOnIndexImmediate(index);
    }
    ResetMarkers();
    m_ActiveWeaponSize = size;
    if (WeaponSkinUIModelList* list = m_WeaponUIModelList.get()) list->ShowWeaponSize(size);

    const std::vector<std::string> ids = WeaponSkinIDs(size);
    m_VisibleWeaponSkinCount = int(ids.size());
    // Placeholders are reused: going from 5 skins to 3 disposes two, and going back creates two.
    // Which ones are dropped does not matter, because every remaining one gets its skin ID anew
    // below. Taking them from the front keeps the vector in the same order as the scroll rect's
    // children.
    while (m_WeaponSkinDummyList.size() > ids.size()) {
        DisposeDummy(m_WeaponSkinDummyList.front());
        m_WeaponSkinDummyList.erase(m_WeaponSkinDummyList.begin());
    }
    while (m_WeaponSkinDummyList.size() < ids.size()) {
        auto* dummy = velmo::AssetManager::Instance()->CreateUnmanagedComponent<WeaponSkinDummyControl>(
            WeaponSkinDummyControl::TEMPLATE_ID);
        if (scroll && scroll->content()) dummy->sceneObject().transform().setParent(scroll->content(), false);
        m_WeaponSkinDummyList.emplace_back(dummy);
    }
    for (size_t i = 0; i < ids.size(); ++i)
        if (WeaponSkinDummyControl* dummy = m_WeaponSkinDummyList[i].get()) dummy->SetSkinID(ids[i]);

    const int index = m_ActiveWeaponSkinIndices[size];
    // Focused after the placeholders are in place, so the index refers to an element of the new
    // size.
    if (scroll) scroll->FocusOnIndexImmediate(index);
    if (WeaponSkinUIModelList* list = m_WeaponUIModelList.get()) list->UpdateStreamingRange(index);
    WeaponFocusStep(index);
}

void CharacterCustomizationControl::HandleOnWeaponSizeButtonPressed(WeaponSizeButtonControl* button) {
    auto found =
        std::find_if(m_WeaponSizeButtons.begin(), m_WeaponSizeButtons.end(),
                     [button](const platform::Ref<WeaponSizeButtonControl>& b) { return b.get() == button; });
    // A button that is not one of this view's own is ignored.
    if (found == m_WeaponSizeButtons.end()) return;
    // The old button is cleared before the new one is set, so pressing the selected button again
    // leaves it selected.
    if (m_ActiveWeaponSizeIndex >= 0 && m_ActiveWeaponSizeIndex < int(m_WeaponSizeButtons.size()))
        if (WeaponSizeButtonControl* previous = m_WeaponSizeButtons[size_t(m_ActiveWeaponSizeIndex)].get())
            previous->SetIsSelected(false);
    m_ActiveWeaponSizeIndex = int(found - m_WeaponSizeButtons.begin());
    button->SetIsSelected(true);
    ShowWeaponSize(button->GetWeaponSize());
}

// --- Cosmetic tabs -----------------------------------------------------------------------------

void CharacterCustomizationControl::DisposeCosmeticTab() {
    m_LoadedCosmeticCategory.reset();
    m_ActiveCosmetic = nullptr;
    // Detached before the list and placeholders go, so scroll events raised by their removal reach
    // no handler.
    m_CosmeticWiring.Detach();
    if (CharacterSkinUIModelList* list = m_CosmeticUIModelList.get()) list->Dispose();
    m_CosmeticUIModelList = nullptr;
    for (const auto& dummy : m_CosmeticDummyList) DisposeDummy(dummy);
    m_CosmeticDummyList.clear();
}

void CharacterCustomizationControl::LoadCosmeticTab(CosmeticCategory category) {
    // Already loaded, so the placeholders and the scroll position are kept. Switching between hats
    // and effects does not pass this test and rebuilds everything.
    if (m_LoadedCosmeticCategory == category) return;
    DisposeCosmeticTab();
    // Has to follow DisposeCosmeticTab, which clears this value.
    m_LoadedCosmeticCategory = category;

    // The list opens with a null entry, the choice of wearing nothing. It also means that entries
    // is never empty, even for a character without cosmetics.
    std::vector<std::shared_ptr<CosmeticDefinition>> entries{nullptr};
    for (auto& cosmetic : CosmeticUtil::GetCosmeticsForCharacter(m_CharacterType, category))
        entries.push_back(cosmetic);
    const std::string equipped = m_UserData->GetEquippedCosmetic(m_CharacterType, category).value_or("");
    // Index 0, the null entry, remains when no ID matches. With entries null, A and B and B
    // equipped, the loop stops at 2.
    int startIndex = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string id = entries[i] ? entries[i]->ID : std::string();
        if (id == equipped) {
            startIndex = int(i);
            break;
        }
    }
    ElementSnapScrollRect* scroll = m_CosmeticScrollRect.get();
    for (const std::shared_ptr<CosmeticDefinition>& entry : entries) {
        auto* dummy = velmo::AssetManager::Instance()->CreateUnmanagedComponent<CharacterSkinDummyControl>(
            CharacterSkinDummyControl::TEMPLATE_ID);
        if (scroll && scroll->content()) dummy->sceneObject().transform().setParent(scroll->content(), false);
        dummy->InitCosmetic(m_CharacterType, entry);
        m_CosmeticDummyList.emplace_back(dummy);
    }

    platform::ui::RawImage* target = m_CosmeticUIModelTarget.get();
    // Made once and reused for both categories, since they share one target.
    if (!m_CosmeticTexture) m_CosmeticTexture = MakeRenderTexture(target);
    auto* list = velmo::AssetManager::Instance()->CreateUnmanagedComponent<CharacterSkinUIModelList>(
        CharacterSkinUIModelList::TEMPLATE_ID);
    // The list gets the same entries as the placeholders, null included, so the indices of both
    // agree.
    list->InitForCosmetics(m_CharacterType, m_CosmeticTexture, category, entries);
    m_CosmeticUIModelList = list;
    Wire(m_CosmeticWiring, scroll, *list, m_CosmeticUIModelList, m_CosmeticDummyList,
         &CharacterCustomizationControl::CosmeticFocusStep);
    if (scroll) scroll->FocusOnIndexImmediate(startIndex);
    // Called directly, so the models around the start are requested whether or not the jump above
    // raised a focus event.
    list->UpdateStreamingRange(startIndex);
    // Null when the choice is to wear nothing. The index is in range, because it is 0 or came from
    // the loop over entries.
    m_ActiveCosmetic = entries[size_t(startIndex)];
}

// --- Disposal ----------------------------------------------------------------------------------

void CharacterCustomizationControl::DisposeSelf() {
    // Handles the three textures alike. Tabs that were never opened have no texture, so just their
    // target is cleared. The image drops its texture as well, so it does not go on holding a
    // released one.
    for (auto [texture, target] : {std::pair{&m_CharacterTexture, m_CharacterUIModelTarget.get()},
                                   std::pair{&m_WeaponTexture, m_WeaponUIModelTarget.get()},
                                   std::pair{&m_CosmeticTexture, m_CosmeticUIModelTarget.get()}}) {
        if (*texture) (*texture)->release();
        *texture = nullptr;
        if (target) target->setTexture(nullptr);
    }
    // The scroll handlers go before the lists they feed. The cosmetic wiring is undone inside
    // DisposeCosmeticTab, and the base class comes last, while the members above are already
    // cleared.
    m_CharacterWiring.Detach();
    m_WeaponWiring.Detach();
    if (CharacterSkinUIModelList* list = m_CharacterUIModelList.get()) list->Dispose();
    m_CharacterUIModelList = nullptr;
    if (WeaponSkinUIModelList* list = m_WeaponUIModelList.get()) list->Dispose();
    m_WeaponUIModelList = nullptr;
    DisposeCosmeticTab();
    AbstractZEPHSubView::DisposeSelf();
}

}  // namespace kvo::zeph
