/*
 * Renders a character in a chosen skin to portrait textures with an off-screen camera, then
 * disposes itself. CreatePortraits places the camera and loads the character's library, then the
 * model; once that is ready, a queue of portrait types is worked off one at a time. Each portrait
 * takes two steps a frame apart, and the finished texture goes out through OnPortraitCreated.
 * OnComplete follows when the queue is empty, or without any portrait when the model is
 * unavailable. Loads and frame waits can end after disposal, so their handlers check for that
 * first.
 */
#include "ui/menu/character_portrait_ui_model.hpp"

#include <cmath>
#include <stdexcept>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/asset_mode_vo.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/templates.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/rotation.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_texture.hpp"
#include "run/constants/character_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "ui/menu/ui_model.hpp"
#include "util/library_loader.hpp"

namespace kvo::zeph {

namespace {

// Shared by all instances and only counted up, so a place is not reused after its model is
// disposed; the reset hook alone starts again from 0.
int s_UIModelIndex = 0;

PLATFORM_RESET_HOOK(zephCharacterPortraitUIModel) {
    s_UIModelIndex = 0;
}

const GameDefinition& Definitions() {
    return *ZEPHApplication::Instance()->AppData()->GameDefinition;
}

}  // namespace

// Built on the first call and then reused. Lookups go through at(), which throws for a character
// without an entry, so a new character type needs a row here.
const std::map<CharacterType, CharacterPortraitUIModel::CameraData>&
CharacterPortraitUIModel::CAMERA_DATA_MAP() {
    static const std::map<CharacterType, CameraData> map = {
        {CharacterType::NUBBO, {platform::Vec3(0.04f, 1.2f, -3.8f), -10.0f}},
        {CharacterType::GRUMO, {platform::Vec3(-0.08f, 1.25f, -3.8f), -10.0f}},
        {CharacterType::VESKA, {platform::Vec3(0.04f, 1.1f, -3.8f), -10.0f}},
    };
    return map;
}

int CharacterPortraitUIModel::GetTextureSize() {
    // Stays at 1 when there is no asset manager or no current mode, which gives the base size
    // unchanged.
    float multiplier = 1.0f;
    if (velmo::AssetManager::HasInstance())
        if (const auto& mode = velmo::AssetManager::Instance()->CurrentAssetMode())
            multiplier = mode->AssetMultiplier;
    // Default rounding mode: half to even.
    return int(std::nearbyint(float(BASE_TEX_SIZE) * multiplier));
}

int CharacterPortraitUIModel::UIModelIndex() {
    return s_UIModelIndex;
}

void CharacterPortraitUIModel::onCreate() {
    velmo::VBehaviour::onCreate();
    // Puts each instance in its own place along the x axis: index 0 at START_POS, index 2 two
    // spacings further. This keeps models that exist at the same time apart.
    sceneObject().transform().setLocalPosition(START_POS + platform::Vec3(1.0f, 0.0f, 0.0f) * MODEL_SPACING *
                                                               float(s_UIModelIndex));
    ++s_UIModelIndex;
    const int size = GetTextureSize();
    m_TargetTexture = std::make_shared<platform::render::RenderTexture>(size, size, 24);
    if (m_Camera) m_Camera->setTargetTexture(m_TargetTexture);
}

void CharacterPortraitUIModel::CreatePortraits(CharacterType characterType, const std::string& skinID) {
    m_SkinID = skinID;
    const CameraData& data = CAMERA_DATA_MAP().at(characterType);
    // The position is split on purpose: x and y go to the root, z to the camera below it. Pitching
    // the root then swings the camera around the aimed point instead of turning it on the spot.
    // For NUBBO the root sits at (0.04, 1.2, 0) with a pitch of -10 and the camera 3.8 behind it.
    m_CameraRoot->setLocalPosition(platform::Vec3(data.Position.x, data.Position.y, 0.0f));
    m_CameraRoot->setLocalRotation(platform::angleAxis(data.Pitch, platform::Vec3(1.0f, 0.0f, 0.0f)));
    m_Camera->transform().setLocalPosition(platform::Vec3(0.0f, 0.0f, data.Position.z));
    // A second call replaces the earlier model and loader, so both are disposed before new ones
    // are made.
    if (m_UIModel) m_UIModel->Dispose();
    m_UIModel = nullptr;
    m_Character = Definitions().GetCharacterDefinitionByType(characterType);
    if (m_LibraryLoader) m_LibraryLoader->Dispose();
    m_LibraryLoader =
        std::make_shared<LibraryLoader>(std::vector<std::string>{m_Character->CharacterAssetLibrary});
    // Subscribed before Load, so a load that finishes at once is not missed. The handler also
    // needs m_SkinID and m_Character, which are set above.
    m_LibraryLoader->OnLoadComplete.add(this, &CharacterPortraitUIModel::HandleOnCharacterLibraryLoaded);
    m_LibraryLoader->Load();
}

void CharacterPortraitUIModel::HandleOnCharacterLibraryLoaded() {
    if (IsDisposed()) return;
    // The default look has no skin definition, so its library name stays empty and the lookup is
    // skipped.
    const std::string skinLibrary =
        m_SkinID.empty() ? std::string()
                         : Definitions().GetCharacterSkinDefinitionByID(m_SkinID)->AssetLibrary;
    m_UIModel = std::make_shared<UIModel>(m_SkinID, skinLibrary, m_Character->VisualTemplateID,
                                          UIModel::ModelType::CHARACTER);
    m_UIModel->Root->setParent(&sceneObject().transform(), false);
    m_UIModel->Root->setLocalRotation(CharacterConstants::MODEL_DISPLAY_ROTATION);
    m_UIModel->IsPaused = true;
    m_UIModel->OnLoadComplete.add(this, &CharacterPortraitUIModel::HandleOnModelLoaded);
    m_UIModel->OnLoadUnavailable.add([this](UIModel*) { HandleOnModelUnavailable(); });
    m_UIModel->Load();
}

void CharacterPortraitUIModel::HandleOnModelLoaded() {
    if (IsDisposed()) return;
    // Filled anew from the full list of types, so leftovers from an earlier run do not carry over.
    m_PortraitTypeQueue.assign(std::begin(CHARACTER_PORTRAIT_TYPES), std::end(CHARACTER_PORTRAIT_TYPES));
    CaptureNextPortrait();
}

void CharacterPortraitUIModel::HandleOnModelUnavailable() {
    // No portrait can be made: the end without any, so the cache keeps nothing and tries again later.
    if (IsDisposed()) return;
    platform::Ref<CharacterPortraitUIModel> self(this);
    // Complete disposes the model, which is still raising its event at this point; waiting a frame
    // lets that call return first.
    velmo::UpdateHandle::CallNextFrame([self] {
        if (CharacterPortraitUIModel* live = self.get(); live && !live->IsDisposed()) live->Complete();
    });
}

void CharacterPortraitUIModel::CaptureNextPortrait() {
    if (m_PortraitTypeQueue.empty()) {
        Complete();
        return;
    }
    const CharacterPortraitType type = m_PortraitTypeQueue.front();
    m_PortraitTypeQueue.pop_front();
    // DEFAULT is the one type with a capture path. A new value in CHARACTER_PORTRAIT_TYPES ends in
    // this exception until it gets its own.
    if (type != CharacterPortraitType::DEFAULT)
        throw std::logic_error("Trying to take a portrait for enum of " + EnumMemberName(type) +
                               " but no code path satisfies!");
    m_UIModel->ChangeFace(PORTRAIT_FACE);
    platform::Transform& camera = m_Camera->transform();
    // Moves the camera to four times its distance for the frame of waiting: z goes from -3.8 to
    // -15.2. FinishCapture multiplies by 0.25 to undo it, so the two factors must stay reciprocal
    // or the camera would drift with each portrait.
    camera.setLocalPosition(camera.localPosition() * 4.0f);
    platform::Ref<CharacterPortraitUIModel> self(this);
    velmo::UpdateHandle::CallNextFrame([self, type] {
        if (CharacterPortraitUIModel* live = self.get(); live && !live->IsDisposed())
            live->FinishCapture(type);
    });
}

void CharacterPortraitUIModel::FinishCapture(CharacterPortraitType type) {
    platform::Transform& camera = m_Camera->transform();
    // Has to come before the render, or the character would be taken from the far position.
    camera.setLocalPosition(camera.localPosition() * 0.25f);
    const int size = GetTextureSize();
    auto texture = std::make_shared<platform::render::Texture>(size, size);
    // The template leaves the camera disabled, so this call is what fills the target texture; the
    // copy below must follow it.
    m_Camera->render();
    texture->copyFrom(*m_TargetTexture, platform::Rect(0.0f, 0.0f, float(size), float(size)),
                      platform::Vec2i(0));
    texture->apply();
    // The texture is handed over and not kept here. A listener may dispose this object during the
    // event, hence the check before the next portrait.
    OnPortraitCreated.raise(m_Character->Type, type, std::move(texture));
    if (!IsDisposed()) CaptureNextPortrait();
}

void CharacterPortraitUIModel::Complete() {
    // Raised before disposal, because DisposeSelf clears the listeners and they would hear nothing
    // afterwards.
    OnComplete.raise(m_Character->Type);
    if (!IsDisposed()) Dispose();
}

// Also runs when the work is cut short, so each part is checked before it is released. The camera
// lets go of the target texture before the last member reference is dropped, and the base class
// comes last.
void CharacterPortraitUIModel::DisposeSelf() {
    if (m_UIModel) m_UIModel->Dispose();
    m_UIModel = nullptr;
    if (m_TargetTexture) m_TargetTexture->release();
    if (m_Camera) m_Camera->setTargetTexture(std::shared_ptr<platform::render::RenderTexture>());
    m_TargetTexture = nullptr;
    if (m_LibraryLoader) m_LibraryLoader->Dispose();
    m_LibraryLoader = nullptr;
    OnPortraitCreated.clear();
    OnComplete.clear();
    velmo::VBehaviour::DisposeSelf();
}

void RegisterCharacterPortraitUIModelTemplate(platform::Templates& templates) {
    templates.define(
        CharacterPortraitUIModel::TEMPLATE_ID, [](platform::TemplateContext&, platform::Object& root) {
            // The two levels are needed by CreatePortraits, which pitches the outer object and
            // sets the distance on the inner one.
            platform::Object* cameraRoot = platform::createObject("CameraRoot", &root.transform());
            platform::Object* cameraObject = platform::createObject("Camera", &cameraRoot->transform());
            auto* camera = cameraObject->add<platform::render::Camera>();
            // A transparent background around the character.
            camera->setClearMode(platform::render::ClearMode::SolidColor);
            camera->setBackgroundColor(platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
            camera->setFieldOfView(30.0f);
            // Renders only when asked.
            camera->setEnabled(false);
            auto* renderer = root.add<CharacterPortraitUIModel>();
            // CreatePortraits uses both fields without a null check, so the template has to set
            // them.
            renderer->m_Camera = camera;
            renderer->m_CameraRoot = &cameraRoot->transform();
        });
}

}  // namespace kvo::zeph
