/*
 * Two button references decide which character everything else works on: a previewed locked one
 * wins over the chosen one, and ActiveCharacter() turns them into the type in view. Presses change
 * those references first and then go through SetCharacter, which fills the texts at once and
 * leaves the model to a library loader kept per character. When a library finishes loading, its
 * result reaches the stage only if that character is still in view. Purchases and level skips
 * spend currency through the user data, with interaction switched off until their dialog or
 * animation ends. The chosen character is written back to the user data only when Done is pressed.
 */
#include "ui/menu/character_select_control.hpp"

#include <cmath>

#include "app/app_data.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tweens.hpp"
#include "player/analytics/reward_data.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/data/user_data.hpp"
#include "player/data/vuzez_edir_spend_type.hpp"
#include "run/constants/character_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_definition_extensions.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/xp_definition.hpp"
#include "run/timing/game_timer.hpp"
#include "ui/menu/character_button_control.hpp"
#include "ui/menu/character_select_ui_model.hpp"
#include "ui/widgets/loading_spinner.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/library_loader.hpp"
#include "util/quantity_util.hpp"
#include "util/sequence_extensions.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

// Falls back to the key itself when there is no application or locale manager, so a label then
// shows its key instead of being left blank.
std::string Copy(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

// Needs a running application with its app data and game definition in place, since none of the
// pointers is tested here.
const GameDefinition& Definitions() {
    return *ZEPHApplication::Instance()->AppData()->GameDefinition;
}

// An empty key means the character has no such trait, so the whole line is hidden; a filled key
// switches it back on, because the previous character may have hidden it.
void SetTraitLine(platform::ui::Text* text, const std::string& key) {
    if (!text) return;
    text->object().setActive(!key.empty());
    if (!key.empty()) text->setText(Copy(key));
}

// The bar's length is its right anchor as a share of the parent's width: 0.5 ends it halfway, 1 at
// the parent's right edge. The amount is not clamped here, so callers pass 0 to 1.
void SetFill(platform::ui::Image* fill, float amount) {
    if (fill && fill->rectTransform()) fill->rectTransform()->setAnchorMax(platform::Vec2(amount, 1.0f));
}

}  // namespace

// The order of the tests is the rule: an open preview hides the chosen button, and clearing
// m_PreviewButtonControl alone brings the chosen character back. Before any button is chosen it
// falls back to the saved character, and before onStart has fetched the user data to
// FIRST_CHARACTER.
CharacterType CharacterSelectControl::ActiveCharacter() const {
    if (CharacterButtonControl* preview = m_PreviewButtonControl.get()) return preview->Character()->Type;
    if (CharacterButtonControl* active = m_ActiveButtonControl.get()) return active->Character()->Type;
    return m_UserData ? m_UserData->ActiveCharacter() : CharacterConstants::FIRST_CHARACTER;
}

void CharacterSelectControl::onCreate() {
    AbstractZEPHSubView::onCreate();
    // A timer that already exists belongs to someone else; the flag records that this panel made
    // its own, so DisposeSelf disposes only that one.
    if (!GameTimer::Instance()) {
        GameTimer::CreateInstance();
        m_OwnsGameTimer = true;
    }
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) timer->Start();
    if (m_CustomizeButton) m_CustomizeButton->onClick.add([this] { HandleOnCustomizePressed(); });
    if (m_PurchaseButton) m_PurchaseButton->onClick.add([this] { HandleOnPurchasePressed(); });
    if (m_CancelButton) m_CancelButton->onClick.add([this] { HandleOnCancelPressed(); });
    if (m_DoneButton) m_DoneButton->onClick.add([this] { HandleOnDonePressed(); });
}

void CharacterSelectControl::onStart() {
    AbstractZEPHSubView::onStart();
    m_UserData = ZEPHApplication::Instance()->UserData();
    // The texture is sized in real pixels, not canvas units, so the preview is drawn one to one: a
    // 400 by 300 rect at scale factor 1.5 gives 600 by 450. Without a target no texture is made
    // and the stage gets a null one.
    if (platform::ui::RawImage* target = m_UIModelTarget.get()) {
        const platform::Rect rect = target->rectTransform()->rect();
        const float scale = target->canvas() ? target->canvas()->scaleFactor() : 1.0f;
        m_RenderTexture = std::make_shared<platform::render::RenderTexture>(
            int(std::nearbyint(rect.width * scale)), int(std::nearbyint(rect.height * scale)), 24);
        target->setTexture(m_RenderTexture);
    }
    CharacterSelectUIModel* stage =
        velmo::AssetManager::Instance()->CreateUnmanagedComponent<CharacterSelectUIModel>(
            CharacterSelectUIModel::TEMPLATE_ID);
    stage->Init(m_RenderTexture);
    // Subscribed before the first SetCharacter below, so a failure to show the very first
    // character already reaches the cover.
    stage->OnLoadUnavailable.add([this] { ShowPreviewUnavailable(); });
    m_UIModel = stage;

    const CharacterType saved = m_UserData->ActiveCharacter();
    for (CharacterType character : CharacterConstants::CHARACTER_ORDER) {
        auto* button = velmo::AssetManager::Instance()->CreateUnmanagedComponent<CharacterButtonControl>(
            CharacterButtonControl::TEMPLATE_ID);
        // One name per button, so each can be found by its path.
        button->sceneObject().setName(button->sceneObject().name() + "_" + EnumMemberName(character));
        button->sceneObject().transform().setParent(m_CharacterSelectRoot.get(), false);
        button->SetCharacter(character);
        button->SetIsSelected(character == saved);
        button->OnPress.add(
            [this](CharacterButtonControl* pressed) { HandleOnCharacterButtonPressed(pressed); });
        // The saved character's button becomes the chosen one before SetCharacter runs below,
        // because the load handler compares against ActiveCharacter().
        if (character == saved) m_ActiveButtonControl = button;
        m_Buttons.emplace_back(button);
    }
    UILayout::CentreInRow(m_CharacterSelectRoot->object(), BUTTON_SPACING);
    ShowLoadingCover();
    SetCharacter(saved, false);
}

void CharacterSelectControl::onEnable() {
    // The stage reference is filled in onStart, so an enable before that does nothing here. Later
    // ones show the model again directly, without passing through SetCharacter and its cover.
    AbstractZEPHSubView::onEnable();
    // Back from customisation: the preview shows what was chosen there.
    if (CharacterSelectUIModel* stage = m_UIModel.get()) {
        stage->sceneObject().setActive(true);
        stage->ShowCharacter(ActiveCharacter(), false);
    }
}

// The stage is an object of its own that this panel only refers to, so it is switched off and on
// by hand along with the panel.
void CharacterSelectControl::onDisable() {
    if (CharacterSelectUIModel* stage = m_UIModel.get()) stage->sceneObject().setActive(false);
    AbstractZEPHSubView::onDisable();
}

// ActiveCharacter() must already return this character when this is called, otherwise
// HandleOnLibraryLoaded discards the result. The old model goes and the cover comes up first, so
// the new texts never stand beside the previous character's model.
void CharacterSelectControl::SetCharacter(CharacterType character, bool playSelectAnimation) {
    const std::shared_ptr<CharacterDefinition>& definition =
        Definitions().GetCharacterDefinitionByType(character);
    if (CharacterSelectUIModel* stage = m_UIModel.get()) stage->UnloadCharacter();
    ShowLoadingCover();
    if (m_NameText) m_NameText->setText(Copy(definition->NameKey));
    UpdateLevelText(character);
    SetTraitLine(m_PositiveTraitText.get(), definition->PositiveTraitKey);
    SetTraitLine(m_NegativeTraitText.get(), definition->NegativeTraitKey);
    if (m_DescriptionText) m_DescriptionText->setText(Copy(definition->DescriptionKey));

    // Three cases follow: no loader yet, so one is made and started; a loaded one, so the model is
    // shown straight away; or one still loading, where nothing is added because the handler from
    // the first request will show the character when it finishes. That handler keeps the animation
    // flag of the first request.
    auto found = m_CharacterLibraryLoaderMap.find(character);
    if (found == m_CharacterLibraryLoaderMap.end()) {
        auto loader =
            std::make_shared<LibraryLoader>(std::vector<std::string>{definition->CharacterAssetLibrary});
        ZEPHApplication* app = ZEPHApplication::Instance();
        // Being offline matters only when the library has not been downloaded. The loader is
        // dropped without entering the map, and HandleOnCustomizePressed relies on that: a missing
        // entry means there is no data.
        if (!app->IsConnectedToNetwork && !loader->IsDownloaded()) {
            // Tried again the next time the character comes into view.
            loader->Dispose();
            ShowPreviewUnavailable();
            return;
        }
        // The handler is attached and the loader stored before Load starts, so even a load that
        // ends within the call finds both in place.
        loader->OnLoadComplete.add([this, character, playSelectAnimation] {
            HandleOnLibraryLoaded(character, playSelectAnimation);
        });
        m_CharacterLibraryLoaderMap[character] = loader;
        loader->Load();
    } else if (found->second->IsLoaded()) {
        HandleOnLibraryLoaded(character, playSelectAnimation);
    }
}

// Loads can finish in a different order from the presses. If A is requested, then B, and A
// finishes last, A no longer matches ActiveCharacter() and is ignored, so B stays on the stage.
// The unlock state is read here, at the end of the load, so a locked character appears without the
// select animation.
void CharacterSelectControl::HandleOnLibraryLoaded(CharacterType character, bool playSelectAnimation) {
    if (IsDisposed() || character != ActiveCharacter()) return;
    const bool animate = playSelectAnimation && m_UserData->IsCharacterUnlocked(character);
    HideLoadingCover();
    if (CharacterSelectUIModel* stage = m_UIModel.get()) stage->ShowCharacter(ActiveCharacter(), animate);
}

void CharacterSelectControl::UpdateLevelText(CharacterType character) {
    const GameDefinition& definitions = Definitions();
    const XPDefinition& xp = *definitions.XPDefinition;
    const int32_t level = m_UserData->GetCharacterLevel(character);
    if (m_LevelText) m_LevelText->setText(platform::base::format(Copy("CP_LEVEL"), level));
    if (m_HPText)
        m_HPText->setText(std::to_string(CharacterDefinitionExtensions::GetHitPoints(
            *definitions.GetCharacterDefinitionByType(character), level)));
    const auto setBarText = [this](const std::string& text) {
        if (m_XPBarText) m_XPBarText->setText(text);
    };
    // A locked character has no progress to show, so the bar is empty and the text gives the step
    // to level 2: if that step is 100, it reads "0/100".
    if (!m_UserData->IsCharacterUnlocked(character)) {
        setBarText("0/" + std::to_string(xp.GetXPForLevel(2)));
        SetFill(m_XPBarFill.get(), 0.0f);
        if (m_MaxLevelRoot) m_MaxLevelRoot->setActive(false);
        return;
    }
    // GetTotalXPForLevel is cumulative while GetXPForLevel is the size of one step. With 250 XP in
    // total, a level that began at 200 and a next step of 100, the text reads "50/100" and the bar
    // is half full. A step of zero gives an empty bar instead of a division by zero.
    if (level < xp.CharacterMaxLevel) {
        const int32_t total = m_UserData->GetCharacterXP(character);
        const int32_t progress = total - xp.GetTotalXPForLevel(level);
        const int32_t needed = xp.GetXPForLevel(level + 1);
        setBarText(std::to_string(progress) + "/" + std::to_string(needed));
        SetFill(m_XPBarFill.get(), needed > 0 ? float(progress) / float(needed) : 0.0f);
        if (m_XPBarFill) m_XPBarFill->setColor(FILL_COLOR_NORMAL);
        if (m_MaxLevelRoot) m_MaxLevelRoot->setActive(false);
        const float missing = float(xp.GetTotalXPForLevel(level + 1) - total);
        // The price is rounded up to the next full hundred: 130 missing XP at 3 per XP is 390,
        // which becomes 3.9, then 4, then 400. SkipLevel spends this stored figure, so the price
        // follows the last character below the top level whose details were filled in.
        m_CurrentSkipCost = 100 * int32_t(std::ceil(missing * float(xp.SkipCostPerXP) / 100.0f));
        return;
    }
    // At the top level there is no next step, so the last one is shown as complete: a final step
    // of 500 reads "500/500" with a full bar in the other colour.
    const int32_t needed = xp.GetXPForLevel(xp.CharacterMaxLevel);
    setBarText(std::to_string(needed) + "/" + std::to_string(needed));
    SetFill(m_XPBarFill.get(), 1.0f);
    if (m_XPBarFill) m_XPBarFill->setColor(FILL_COLOR_MAX);
    if (m_MaxLevelRoot) m_MaxLevelRoot->setActive(true);
}

// Also resets what ShowPreviewUnavailable leaves behind: the text goes back to loading and the
// spinner's object is switched on before it is asked to spin.
void CharacterSelectControl::ShowLoadingCover() {
    if (m_LoaderCanvasGroup) {
        m_LoaderCanvasGroup->object().setActive(true);
        m_LoaderCanvasGroup->setAlpha(1.0f);
    }
    if (m_LoaderLbl) m_LoaderLbl->setText(LOADING_TEXT);
    if (LoadingSpinner* spinner = m_LoaderSpinner.get()) {
        spinner->object().setActive(true);
        spinner->ShowSpinner();
    }
}

// Builds on the loading cover, so the order counts: ShowLoadingCover starts the spinner and writes
// the loading text, and both are then overridden.
void CharacterSelectControl::ShowPreviewUnavailable() {
    ShowLoadingCover();
    if (LoadingSpinner* spinner = m_LoaderSpinner.get()) spinner->HideSpinner(true);
    if (m_LoaderLbl) m_LoaderLbl->setText(Copy("CP_OFFLINE_PREVIEW_UNAVAILABLE"));
}

void CharacterSelectControl::HideLoadingCover() {
    if (LoadingSpinner* spinner = m_LoaderSpinner.get()) spinner->HideSpinner(true);
    if (m_LoaderCanvasGroup) {
        m_LoaderCanvasGroup->setAlpha(0.0f);
        m_LoaderCanvasGroup->object().setActive(false);
    }
}

void CharacterSelectControl::SetPreviewMode(bool on) {
    if (m_SelectionRoot) m_SelectionRoot->setActive(!on);
    if (m_PreviewRoot) m_PreviewRoot->setActive(on);
}

// Pressing the chosen button again is ignored, which spares a needless reload. An unlocked
// character moves the selection, but a locked one only becomes the preview: the chosen button
// keeps its mark, ready for Cancel to return to.
void CharacterSelectControl::HandleOnCharacterButtonPressed(CharacterButtonControl* button) {
    if (!button || button == m_ActiveButtonControl.get()) return;
    const CharacterType character = button->Character()->Type;
    const bool unlocked = m_UserData->IsCharacterUnlocked(character);
    if (unlocked) {
        if (CharacterButtonControl* active = m_ActiveButtonControl.get()) active->SetIsSelected(false);
        m_ActiveButtonControl = button;
        button->SetIsSelected(true);
    } else {
        m_PreviewButtonControl = button;
        if (m_PurchaseCostText)
            m_PurchaseCostText->setText(
                QuantityUtil::FormatQuantityShortForm(button->Character()->UnlockCost(), 1));
        SetPreviewMode(true);
    }
    // Comes after the references above are updated, since the load handler checks against them.
    // Only an unlocked character asks for the select animation.
    SetCharacter(character, unlocked);
}

void CharacterSelectControl::HandleOnPurchasePressed() {
    CharacterButtonControl* preview = m_PreviewButtonControl.get();
    if (!preview) return;
    // From here on each way out has to give interaction back: too little currency does so at once,
    // No in its own handler, and Yes at the end of HandleOnPurchaseConfirmed.
    DisableInteraction();
    ZEPHApplication* app = ZEPHApplication::Instance();
    const std::shared_ptr<CharacterDefinition> character = preview->Character();
    const int64_t cost = character->UnlockCost();
    // A balance exactly equal to the cost is enough: with a cost of 500, 499 is turned away and
    // 500 goes on to the dialog.
    if (m_UserData->VuzezEdir() < cost) {
        app->ShowInsufficientVuzezEdirError(cost);
        EnableInteraction();
        return;
    }
    const std::string name = Copy(character->NameKey);
    // The dialog's handlers may run after this panel has gone, so they hold a reference they can
    // test instead of a bare this.
    platform::Ref<CharacterSelectControl> self(this);
    app->ShowGenericError(
        ErrorGenericDataVO::Create()
            ->AddHeaderRaw(platform::base::format(Copy("CP_MODAL_PURCHASE_CHARACTER_HEADER"), name))
            ->AddMessageBodyRaw(platform::base::format(Copy("CP_MODAL_PURCHASE_CHARACTER_BODY"), name))
            ->AddVuzezEdir(cost)
            ->AddBlackButtonWithCopy("CP_MODAL_BUTTON_NO",
                                     [self] {
                                         if (CharacterSelectControl* live = self.get())
                                             live->EnableInteraction();
                                     })
            ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_YES", [self, type = character->Type] {
                if (CharacterSelectControl* live = self.get(); live && !live->IsDisposed())
                    live->HandleOnPurchaseConfirmed(type);
            }));
}

void CharacterSelectControl::HandleOnPurchaseConfirmed(CharacterType character) {
    const std::shared_ptr<CharacterDefinition>& definition =
        Definitions().GetCharacterDefinitionByType(character);
    CharacterButtonControl* preview = m_PreviewButtonControl.get();
    // The currency is spent inside the condition, and only after the preview is found to be still
    // open on the character that was confirmed. If that has changed or the spend is refused,
    // nothing is unlocked and the preview stays as it was.
    if (preview && preview->Character()->Type == character &&
        m_UserData->SpendVuzezEdir(definition->UnlockCost(), VuzezEdirSpendType::CHARACTERS,
                                   definition->NameKey, true)) {
        m_UserData->UnlockCharacter(character);
        if (CharacterSelectUIModel* stage = m_UIModel.get()) stage->PlaySelectAnimation({});
        if (CharacterButtonControl* active = m_ActiveButtonControl.get()) active->SetIsSelected(false);
        // The bought button becomes the chosen one before the preview is cleared, so
        // ActiveCharacter() gives the same character throughout and its model need not be loaded
        // again. Only the button, the mode and the level details are refreshed.
        m_ActiveButtonControl = preview;
        preview->SetIsSelected(true);
        preview->UpdateText();
        m_PreviewButtonControl = nullptr;
        SetPreviewMode(false);
        UpdateLevelText(character);
    }
    EnableInteraction();
}

// The preview is cleared first, so that ActiveCharacter() then names the chosen character, whose
// details and model replace the previewed ones.
void CharacterSelectControl::HandleOnCancelPressed() {
    m_PreviewButtonControl = nullptr;
    SetPreviewMode(false);
    SetCharacter(ActiveCharacter(), false);
}

void CharacterSelectControl::HandleOnDonePressed() {
    DisableInteraction();
    // Saves the chosen button's character rather than ActiveCharacter(), so a locked character in
    // preview could not be saved by this path.
    m_UserData->SetActiveCharacter(m_ActiveButtonControl->Character()->Type);
    ClearSelf();
}

void CharacterSelectControl::HandleOnCustomizePressed() {
    const CharacterType character = ActiveCharacter();
    auto found = m_CharacterLibraryLoaderMap.find(character);
    // Customisation opens at once only when the library is loaded. With no entry the preview
    // message is shown, and with a load under way the request waits behind the full loader.
    if (found != m_CharacterLibraryLoaderMap.end() && found->second->IsLoaded()) {
        OnShowCharacterCustomization.raise();
        return;
    }
    if (found == m_CharacterLibraryLoaderMap.end()) {
        // Offline without the character's data: nothing to customise yet.
        ShowPreviewUnavailable();
        return;
    }
    DisableInteraction();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app->GenericLoader())
        app->GenericLoader()->Show(LoaderGenericController::LoaderState::SPINNER, LOADING_TEXT, "");
    // The handler stays subscribed after it has run, so the shared flag makes it act once even if
    // the loader reports completion again.
    auto handled = std::make_shared<bool>(false);
    platform::Ref<CharacterSelectControl> self(this);
    found->second->OnLoadComplete.add([self, handled] {
        if (*handled) return;
        *handled = true;
        CharacterSelectControl* live = self.get();
        if (!live || live->IsDisposed()) return;
        live->EnableInteraction();
        ZEPHApplication* current = ZEPHApplication::Instance();
        if (current && current->GenericLoader()) current->GenericLoader()->Hide();
        live->OnShowCharacterCustomization.raise();
    });
}

void CharacterSelectControl::SkipLevel() {
    if (!m_UserData->SpendVuzezEdir(m_CurrentSkipCost, VuzezEdirSpendType::CHARACTERS, SKIP_LEVEL_ITEM, true))
        return;
    DisableInteraction();
    // The level, total and step are read before SkipCharacterLevel at the end, because the
    // animation has to start from the old progress.
    const CharacterType character = m_ActiveButtonControl->Character()->Type;
    const XPDefinition& xp = *Definitions().XPDefinition;
    const int32_t level = m_UserData->GetCharacterLevel(character);
    const int32_t total = m_UserData->GetCharacterXP(character);
    const int32_t base = xp.GetTotalXPForLevel(level);
    const int32_t needed = xp.GetXPForLevel(level + 1);
    // The running time is the share of the bar still to fill, so the speed looks the same from any
    // starting point: 50 of 100 takes 0.5 and 90 of 100 takes 0.1.
    const float duration = needed > 0 ? 1.0f - float(total - base) / float(needed) : 0.0f;
    if (m_SkipLevelSequence.isActive()) m_SkipLevelSequence.kill(false);
    // The number roll and the bar both start at 0 and run together for the same duration. The
    // shine, the text update and the panel's pulse are appended, so they follow one after another.
    platform::tween::Sequence sequence = platform::tween::sequence();
    if (m_XPBarText)
        SequenceExtensions::InsertNumberRoll(sequence, 0.0f, m_XPBarText.get(), float(total - base),
                                             float(needed), "{0:0}/" + std::to_string(needed), true,
                                             duration);
    if (m_XPBarFill && m_XPBarFill->rectTransform())
        sequence.insert(0.0f, platform::ui::tweenAnchorMax(m_XPBarFill->rectTransform(),
                                                           platform::Vec2(1.0f, 1.0f), duration)
                                  .ease(platform::tween::Ease::Linear));
    if (m_Shine)
        sequence.append(
            platform::ui::tweenAnchoredY(m_Shine.get(), -600.0f, 0.4f).ease(platform::tween::Ease::Linear));
    // Runs after the bar has filled, by which time the level below has been raised, so the labels
    // change to the new level only once the old bar is seen to be full.
    sequence.appendCallback([this, character] {
        if (CharacterButtonControl* active = m_ActiveButtonControl.get()) active->UpdateText();
        UpdateLevelText(character);
    });
    if (m_PanelRoot) {
        sequence.append(
            platform::tween::localScale(m_PanelRoot.get(), 1.1f, 0.3f).ease(platform::tween::Ease::OutCubic));
        sequence.append(platform::tween::localScale(m_PanelRoot.get(), 1.0f, 0.6f)
                            .ease(platform::tween::Ease::OutBounce));
    }
    // Puts the shine back at its upper position for the next run, empties the stored sequence and
    // gives back the interaction taken at the start. These callbacks hold a bare this, which is
    // why DisposeSelf kills a sequence that is still active.
    sequence.target(this).onComplete([this] {
        if (m_Shine) m_Shine->setAnchoredPosition(platform::Vec2(0.0f, 600.0f));
        m_SkipLevelSequence = platform::tween::Sequence();
        EnableInteraction();
    });
    m_SkipLevelSequence = sequence;
    ZEPHApplication* app = ZEPHApplication::Instance();
    // The event names the level being reached, not the one left: a skip from level 4 is tracked as
    // "Level_5".
    if (app->m_TrackingManager)
        app->m_TrackingManager->TrackLevelUp("Level_" + std::to_string(level + 1),
                                             std::make_shared<RewardData>(),
                                             CharacterConstants::GetIDForType(m_UserData->ActiveCharacter()));
    m_UserData->SkipCharacterLevel(character);
}

// Loaders and the sequence go first because their callbacks lead back into this panel. The stage
// is disposed before the texture it was given is released, and the base class comes last, once
// everything owned here is gone.
void CharacterSelectControl::DisposeSelf() {
    if (m_OwnsGameTimer)
        if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) timer->Dispose();
    m_OwnsGameTimer = false;
    for (auto& [character, loader] : m_CharacterLibraryLoaderMap)
        if (loader) loader->Dispose();
    m_CharacterLibraryLoaderMap.clear();
    if (m_SkipLevelSequence.isActive()) m_SkipLevelSequence.kill(false);
    m_SkipLevelSequence = platform::tween::Sequence();
    if (LoadingSpinner* spinner = m_LoaderSpinner.get()) spinner->Dispose();
    if (CharacterSelectUIModel* stage = m_UIModel.get()) stage->Dispose();
    m_UIModel = nullptr;
    for (const auto& button : m_Buttons)
        if (CharacterButtonControl* live = button.get()) live->Dispose();
    m_Buttons.clear();
    if (m_RenderTexture) m_RenderTexture->release();
    m_RenderTexture = nullptr;
    if (platform::ui::RawImage* target = m_UIModelTarget.get()) target->setTexture(nullptr);
    AbstractZEPHSubView::DisposeSelf();
}

}  // namespace kvo::zeph
