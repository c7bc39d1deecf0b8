/*
 * Shows one character preview at a time and replaces it on request. Init gives the camera its
 * texture; ShowCharacter disposes the previous model, builds and dresses the new one, wires its
 * load events and starts loading. The remaining calls act on that model until it is replaced or
 * disposed, and its load failures are raised again through this object's own event.
 */
#include "ui/menu/character_select_ui_model.hpp"

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_texture.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/character_constants.hpp"
#include "run/constants/cosmetic_category.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "ui/menu/ui_model.hpp"
#include "util/cosmetic_util.hpp"

namespace kvo::zeph {

void CharacterSelectUIModel::Init(std::shared_ptr<platform::render::RenderTexture> texture) {
    if (m_Camera) m_Camera->setTargetTexture(std::move(texture));
}

void CharacterSelectUIModel::ShowCharacter(CharacterType characterType, bool playSelectAnimation) {
    DisposeModel();
    ZEPHApplication* app = ZEPHApplication::Instance();
    const GameDefinition& definitions = *app->AppData()->GameDefinition;
    const std::shared_ptr<CharacterDefinition>& character =
        definitions.GetCharacterDefinitionByType(characterType);
    const std::string skinID = app->UserData()->GetActiveCharacterSkin(characterType);
    // An empty skin ID skips the lookup, so the model is built with an empty library name.
    const std::string library =
        skinID.empty() ? std::string() : definitions.GetCharacterSkinDefinitionByID(skinID)->AssetLibrary;
    m_UIModel = std::make_shared<UIModel>(skinID, library, character->VisualTemplateID,
                                          UIModel::ModelType::CHARACTER);
    m_UIModel->Root->setParent(&sceneObject().transform(), false);
    m_UIModel->Root->setLocalRotation(CharacterConstants::MODEL_DISPLAY_ROTATION);
    m_UIModel->SetHat(CosmeticUtil::GetEquipped(characterType, CosmeticCategory::HAT));
    m_UIModel->SetEffect(CosmeticUtil::GetEquipped(characterType, CosmeticCategory::EFFECT));
    if (playSelectAnimation) {
        // The handler lives in the model's own event, so a shared pointer here would form a cycle
        // that keeps the model alive. The flag is shared because the lambda cannot change its
        // captured copy; it stops a repeated load completion from replaying the animation.
        std::weak_ptr<UIModel> weak = m_UIModel;
        auto once = std::make_shared<bool>(false);
        m_UIModel->OnLoadComplete.add([weak, once] {
            if (*once) return;
            *once = true;
            if (std::shared_ptr<UIModel> model = weak.lock()) model->PlaySelectAnimation({});
        });
    }
    m_UIModel->OnLoadUnavailable.add([this](UIModel*) { OnLoadUnavailable.raise(); });
    // Loading starts last, so a result raised straight from Load still finds its handlers
    // attached.
    m_UIModel->Load();
}

void CharacterSelectUIModel::UnloadCharacter() {
    // The model object is kept, so m_UIModel stays set after unloading.
    if (m_UIModel) m_UIModel->Unload();
}

void CharacterSelectUIModel::PlaySelectAnimation(std::function<void()> onComplete) {
    if (!m_UIModel) {
        // The message is shared with the list of previews; with no list here, index and size are
        // both given as 0.
        platform::log::error(platform::base::format(SELECT_ANIMATION_ERROR, 0, 0));
        if (onComplete) onComplete();
        return;
    }
    m_UIModel->PlaySelectAnimation(std::move(onComplete));
}

void CharacterSelectUIModel::onEnable() {
    velmo::VBehaviour::onEnable();
    if (m_UIModel) m_UIModel->UpdateAnimator();
}

void CharacterSelectUIModel::DisposeModel() {
    if (m_UIModel) m_UIModel->Dispose();
    m_UIModel = nullptr;
}

void CharacterSelectUIModel::DisposeSelf() {
    DisposeModel();
    OnLoadUnavailable.clear();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
