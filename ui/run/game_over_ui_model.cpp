/*
 * Places a small camera rig in the world and swaps the model it shows. Init points the camera at
 * the given texture and moves the rig to its own spot; ShowCharacter or ShowWeapon then mounts the
 * camera, looks up the skin's definition and passes a UIModel to Load. A process-wide counter
 * keeps rigs apart. Load failures travel from the model through this class to its own event.
 */
#include "ui/run/game_over_ui_model.hpp"

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_texture.hpp"
#include "run/constants/character_constants.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "ui/menu/ui_model.hpp"

namespace kvo::zeph {

namespace {

// Goes up with each Init and is not lowered on disposal, so a place is not reused until the reset
// hook runs.
int s_UIModelIndex = 0;

PLATFORM_RESET_HOOK(zephGameOverUIModel) {
    s_UIModelIndex = 0;
}

const GameDefinition* Definitions() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    return appData ? appData->GameDefinition.get() : nullptr;
}

}  // namespace

int GameOverUIModel::UIModelIndex() {
    return s_UIModelIndex;
}

void GameOverUIModel::Init(std::shared_ptr<platform::render::RenderTexture> renderTexture) {
    if (m_Camera) m_Camera->setTargetTexture(std::move(renderTexture));
    // The third rig has index 2 and lands at (10, -1000, 0).
    sceneObject().transform().setLocalPosition(START_POS + platform::Vec3(1.0f, 0.0f, 0.0f) * MODEL_SPACING *
                                                               float(s_UIModelIndex));
    ++s_UIModelIndex;
}

// Without a camera or mount the camera simply stays where it is.
void GameOverUIModel::MountCamera(platform::Transform* mount) {
    if (m_Camera && mount) m_Camera->transform().setParent(mount, false);
}

void GameOverUIModel::ShowCharacter(CharacterType characterType, const std::string& skinID) {
    MountCamera(m_CharacterRoot.get());
    const GameDefinition* definitions = Definitions();
    if (!definitions) return;
    const std::shared_ptr<CharacterDefinition>& character =
        definitions->GetCharacterDefinitionByType(characterType);
    const std::shared_ptr<CharacterSkinDefinition>& skin =
        definitions->GetCharacterSkinDefinitionByID(skinID);
    // An unknown character or skin leaves the model shown before in place.
    if (!character || !skin) return;
    auto model = std::make_shared<UIModel>(skinID, skin->AssetLibrary, character->VisualTemplateID,
                                           UIModel::ModelType::CHARACTER);
    model->Root->setLocalRotation(CharacterConstants::MODEL_DISPLAY_ROTATION);
    Load(std::move(model));
}

void GameOverUIModel::ShowWeapon(const std::string& skinID) {
    MountCamera(m_WeaponRoot.get());
    const GameDefinition* definitions = Definitions();
    if (!definitions) return;
    const std::shared_ptr<WeaponDefinition>& weapon = definitions->GetWeaponDefinitionByID(skinID);
    if (!weapon) return;
    Load(std::make_shared<UIModel>(skinID, weapon->AssetLibrary, weapon->DisplayTemplateID,
                                   UIModel::ModelType::WEAPON));
}

void GameOverUIModel::Load(std::shared_ptr<UIModel> model) {
    // The old model goes first, so the rig holds one model at a time.
    DisposeModel();
    m_UIModel = std::move(model);
    // Subscribed before Load starts, so a failure reported during that call is heard as well.
    m_UIModel->OnLoadUnavailable.add(this, &GameOverUIModel::HandleOnLoadUnavailable);
    m_UIModel->Root->setParent(&sceneObject().transform(), false);
    m_UIModel->Load();
}

void GameOverUIModel::HandleOnLoadUnavailable(UIModel*) {
    if (IsDisposed()) return;
    OnAssetVisualUnavailable.raise();
}

void GameOverUIModel::DisposeModel() {
    if (!m_UIModel) return;
    // Unsubscribed before disposal, so the outgoing model can no longer call back into the rig.
    m_UIModel->OnLoadUnavailable.remove(this, &GameOverUIModel::HandleOnLoadUnavailable);
    m_UIModel->Dispose();
    m_UIModel = nullptr;
}

void GameOverUIModel::DisposeSelf() {
    DisposeModel();
    // Detaches the camera from the texture, which is shared with the card.
    if (m_Camera) m_Camera->setTargetTexture(std::shared_ptr<platform::render::RenderTexture>());
    OnAssetVisualUnavailable.clear();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
