/*
 * Fills the unlock card's texts and connects its picture to a separate preview rig. Init hides the
 * parts, creates a render texture that fits the picture and starts the rig with it; one of the
 * Show methods then picks the skin for both the rig and the texts. If the rig reports that the
 * visuals are unavailable, a notice is filled in. BuildPopulateSequence fades the parts in, and
 * DisposeSelf takes down the rig and the texture that Init made.
 */
#include "ui/run/game_over_unlock_card.hpp"

#include <cmath>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "ui/run/detail/game_over_card_util.hpp"
#include "ui/run/game_over_ui_model.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph {

namespace {

// The result is a bare pointer that does not keep the definitions alive, so use it at once and do
// not store it.
const GameDefinition* Definitions() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    return appData ? appData->GameDefinition.get() : nullptr;
}

void Hide(const platform::Ref<platform::ui::Text>& text) {
    if (text) text->setAlpha(0.0f);
}

}  // namespace

void GameOverUnlockCard::Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) {
    AbstractGameOverCard::Init(std::move(gameOverData));
    // The parts start at alpha 0 because BuildPopulateSequence brings them in one by one.
    Hide(m_TitleText);
    Hide(m_UnlockNameText);
    Hide(m_DetailsText);
    Hide(m_PreviewUnavailable);
    if (m_EffectRoot) m_EffectRoot->setAlpha(0.0f);

    if (platform::ui::RawImage* target = m_UIModelTarget.get()) {
        platform::ui::RectTransform* rect = platform::ui::rectOf(target->object());
        const platform::ui::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
        // The texture is sized in scaled pixels to keep the preview sharp: a 400 by 300 rect on a
        // canvas with factor 1.5 gives 600 by 450. Without a canvas the factor is 1.
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        const platform::Vec2 size = rect ? rect->rect().size() : platform::Vec2(0.0f);
        // Default rounding mode: half to even.
        const int width = int(std::nearbyint(size.x * scale));
        const int height = int(std::nearbyint(size.y * scale));
        m_RenderTexture = std::make_shared<platform::render::RenderTexture>(width, height, 24);
        target->setTexture(m_RenderTexture);
    }
    if (m_TitleText) m_TitleText->setText(detail::GameOverCopy("CP_GAME_OVER_UNLOCK_CARD_TITLE"));

    // Stays null if creation fails; the card then carries on with its texts and no preview.
    GameOverUIModel* rig = nullptr;
    try {
        rig = velmo::AssetManager::Instance()->CreateUnmanagedComponent<GameOverUIModel>(
            GameOverUIModel::TEMPLATE_ID);
    } catch (const std::exception& e) {
        platform::log::error(std::string("[GameOverUnlockCard] - No preview rig: ") + e.what());
    }
    m_GameOverUIModel = rig;
    if (!rig) return;
    // The handler is attached before a Show method can start loading, so an early failure is not
    // missed.
    rig->OnAssetVisualUnavailable.add(this, &GameOverUnlockCard::HandleOnAssetVisualUnavailable);
    rig->Init(m_RenderTexture);
}

// The rig is served first and does its own lookup; the texts follow and are left untouched when
// there are no definitions.
void GameOverUnlockCard::ShowCharacterSkin(CharacterType characterType, const std::string& skinID) {
    if (GameOverUIModel* rig = m_GameOverUIModel.get()) rig->ShowCharacter(characterType, skinID);
    const GameDefinition* definitions = Definitions();
    if (!definitions) return;
    const std::shared_ptr<CharacterSkinDefinition>& skin =
        definitions->GetCharacterSkinDefinitionByID(skinID);
    const std::shared_ptr<CharacterDefinition>& character =
        definitions->GetCharacterDefinitionByType(characterType);
    if (m_UnlockNameText && skin)
        m_UnlockNameText->setText(platform::base::format(detail::GameOverCopy("CP_UNLOCK_CHARACTER_SKIN"),
                                                         detail::GameOverCopy(skin->NameKey)));
    // The gold text needs a known character whose GoldSkinID equals skinID; a missing character
    // falls back to the text for available skins.
    if (m_DetailsText)
        m_DetailsText->setText(detail::GameOverCopy(character && skinID == character->GoldSkinID
                                                        ? "CP_UNLOCK_DETAILS_GOLD_SKIN"
                                                        : "CP_UNLOCK_DETAILS_AVAILABLE_SKIN"));
}

// Unlike ShowCharacterSkin it does not return early without definitions: the name is skipped, but
// the details text is still set.
void GameOverUnlockCard::ShowWeaponSkin(const std::string& skinID) {
    if (GameOverUIModel* rig = m_GameOverUIModel.get()) rig->ShowWeapon(skinID);
    const GameDefinition* definitions = Definitions();
    // A pointer to the shared pointer, so there are two cases to check: no definitions at all, and
    // no weapon under this ID.
    const std::shared_ptr<WeaponDefinition>* weapon =
        definitions ? &definitions->GetWeaponDefinitionByID(skinID) : nullptr;
    if (m_UnlockNameText && weapon && *weapon)
        m_UnlockNameText->setText(detail::GameOverCopy((*weapon)->NameKey));
    if (m_DetailsText)
        m_DetailsText->setText(detail::GameOverCopy("CP_UNLOCK_DETAILS_AVAILABLE_WEAPON_SKIN"));
}

void GameOverUnlockCard::HandleOnAssetVisualUnavailable() {
    if (IsDisposed() || !m_PreviewUnavailable) return;
    // Activates the notice but leaves its alpha alone; the last step of the populate sequence
    // makes it visible.
    m_PreviewUnavailable->object().setActive(true);
    m_PreviewUnavailable->setText(detail::GameOverCopy("CP_OFFLINE_DOWNLOAD_REQUIRED"));
}

// The order of the calls is the order of appearance. The notice gets its step even when the
// preview loaded, as it then has no message from the handler.
platform::tween::Sequence GameOverUnlockCard::BuildPopulateSequence() {
    platform::tween::Sequence sequence = NewSequence();
    SequenceExtensions::AppendFadeIn(sequence, m_TitleText.get());
    SequenceExtensions::AppendFadeIn(sequence, m_EffectRoot.get());
    SequenceExtensions::AppendFadeIn(sequence, m_UnlockNameText.get(), true);
    SequenceExtensions::AppendFadeIn(sequence, m_DetailsText.get());
    SequenceExtensions::AppendFadeIn(sequence, m_PreviewUnavailable.get());
    return sequence;
}

void GameOverUnlockCard::DisposeSelf() {
    if (GameOverUIModel* rig = m_GameOverUIModel.get()) {
        // Unsubscribed first, so disposing the rig cannot call back into this card.
        rig->OnAssetVisualUnavailable.remove(this, &GameOverUnlockCard::HandleOnAssetVisualUnavailable);
        // The rig may have been disposed separately, so its state is checked before disposing it
        // here.
        if (!rig->IsDisposed()) rig->Dispose();
    }
    m_GameOverUIModel = nullptr;
    // The picture lets go of the texture before the card drops its own reference.
    if (m_UIModelTarget) m_UIModelTarget->setTexture(nullptr);
    m_RenderTexture = nullptr;
    AbstractGameOverCard::DisposeSelf();
}

}  // namespace kvo::zeph
