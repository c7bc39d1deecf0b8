/*
 * Builds a row of character models, keeps those near the focused index loaded and moves the camera
 * rail along them. Either Init or InitForCosmetics sets up camera and spacing, adds the models
 * without loading them, then applies locks and subscribes to record changes. Loading begins with
 * UpdateStreamingRange, which also sets the index that PlaySelectAnimation uses. The position in
 * the model list ties a model to its cosmetic entry and to the index reported when its load fails.
 */
#include "ui/menu/character_skin_ui_model_list.hpp"

#include <algorithm>

#include "app/zeph_application.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_texture.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/character_constants.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_definition_extensions.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "ui/menu/character_select_ui_model.hpp"
#include "ui/menu/customization_rules.hpp"
#include "ui/menu/ui_model.hpp"
#include "util/cosmetic_util.hpp"

namespace kvo::zeph {

// Has to run before the first AddModel, which reads the spacing worked out here.
void CharacterSkinUIModelList::SetUpCamera(CharacterType characterType,
                                           std::shared_ptr<platform::render::RenderTexture> texture) {
    if (platform::render::Camera* camera = m_Camera.get()) {
        // A second camera is placed beside the preview camera. It has no target texture and clears
        // a full-width strip, a tenth of the viewport high, to opaque black at depth -100.
        platform::Object* fix =
            platform::createObject(RENDER_FIX_CAMERA_NAME, camera->object().transform().parent());
        fix->transform().setLocalPosition(camera->object().transform().localPosition());
        auto* fixCamera = fix->add<platform::render::Camera>();
        fixCamera->setDepth(-100.0f);
        fixCamera->setViewport(platform::Rect(0.0f, 0.0f, 1.0f, 0.1f));
        fixCamera->setClearMode(platform::render::ClearMode::SolidColor);
        fixCamera->setBackgroundColor(platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
        fixCamera->setTargetTexture(nullptr);
    }
    m_CharacterType = characterType;
    if (m_Camera) m_Camera->setTargetTexture(texture);
    // The spacing follows the aspect ratio: a 1024 by 512 texture gives 2.0 * 1.25 = 2.5. The
    // casts keep the fraction that integer division would drop. Without a texture, or with height
    // 0, the spacing is 0 and the models share one position.
    m_ModelSpacing = texture && texture->height() > 0
                         ? float(texture->width()) / float(texture->height()) * MODEL_SPACING_MULTIPLIER
                         : 0.0f;
}

UIModel& CharacterSkinUIModelList::AddModel(const CharacterDefinition& character, const std::string& skinID) {
    const std::string library =
        skinID.empty()
            ? std::string()
            : CustomizationRules::Definitions().GetCharacterSkinDefinitionByID(skinID)->AssetLibrary;
    auto model =
        std::make_shared<UIModel>(skinID, library, character.VisualTemplateID, UIModel::ModelType::CHARACTER);
    model->Root->setParent(m_ModelRoot.get(), false);
    model->Root->setLocalRotation(CharacterConstants::MODEL_DISPLAY_ROTATION);
    // The new model is already a child at this point, so the count includes it: as third child it
    // gets index 2 and, at spacing 2.5, x = 5. Without a root the list size serves, which does not
    // yet count the model.
    const int index = m_ModelRoot ? m_ModelRoot->childCount() - 1 : int(m_UIModelList.size());
    model->Root->setLocalPosition(platform::Vec3(m_ModelSpacing * float(index), 0.0f, 0.0f));
    m_UIModelList.push_back(model);
    return *model;
}

void CharacterSkinUIModelList::Init(CharacterType characterType,
                                    std::shared_ptr<platform::render::RenderTexture> texture) {
    SetUpCamera(characterType, std::move(texture));
    const CharacterDefinition& character =
        *CustomizationRules::Definitions().GetCharacterDefinitionByType(characterType);
    const std::shared_ptr<CosmeticDefinition> hat =
        CosmeticUtil::GetEquipped(characterType, CosmeticCategory::HAT);
    const std::shared_ptr<CosmeticDefinition> effect =
        CosmeticUtil::GetEquipped(characterType, CosmeticCategory::EFFECT);
    for (const std::string& skinID : CharacterDefinitionExtensions::GetAllSkinIDs(character)) {
        UIModel& model = AddModel(character, skinID);
        model.SetHat(hat);
        model.SetEffect(effect);
    }
    UpdateLockedState();
    Subscribe();
}

void CharacterSkinUIModelList::InitForCosmetics(
    CharacterType characterType, std::shared_ptr<platform::render::RenderTexture> texture,
    CosmeticCategory category, const std::vector<std::shared_ptr<CosmeticDefinition>>& entries) {
    SetUpCamera(characterType, std::move(texture));
    m_IsCosmeticMode = true;
    // Kept in step with the models, one entry per model, because the lock check pairs them by
    // index.
    m_Cosmetics = entries;
    const CharacterDefinition& character =
        *CustomizationRules::Definitions().GetCharacterDefinitionByType(characterType);
    const std::string skinID = ZEPHApplication::Instance()->UserData()->GetActiveCharacterSkin(characterType);
    const bool hats = category == CosmeticCategory::HAT;
    // The browsed category comes from the entries, so its equipped item is not read. When browsing
    // hats, each model gets its own hat and the equipped effect; when browsing effects, the
    // reverse.
    const std::shared_ptr<CosmeticDefinition> hat =
        hats ? nullptr : CosmeticUtil::GetEquipped(characterType, CosmeticCategory::HAT);
    const std::shared_ptr<CosmeticDefinition> effect =
        hats ? CosmeticUtil::GetEquipped(characterType, CosmeticCategory::EFFECT) : nullptr;
    for (const std::shared_ptr<CosmeticDefinition>& entry : entries) {
        UIModel& model = AddModel(character, skinID);
        model.SetHat(hats ? entry : hat);
        model.SetEffect(hats ? effect : entry);
    }
    UpdateLockedState();
    Subscribe();
}

void CharacterSkinUIModelList::Subscribe() {
    // The weak pointer doubles as the subscribed flag: while it locks, a second call adds nothing.
    if (m_Bindings.lock()) return;
    if (std::shared_ptr<velmo::BindingHelper> bindings = CustomizationRules::RecordBindings()) {
        bindings->OnPropertyChanged.add(this, &CharacterSkinUIModelList::HandleOnUserPropertyChanged);
        m_Bindings = bindings;
    }
}

void CharacterSkinUIModelList::UpdateStreamingRange(int index) {
    for (size_t i = 0; i < m_UIModelList.size(); ++i) {
        UIModel& model = *m_UIModelList[i];
        // Removed first for every model, then added back for those in range, so a model that
        // scrolled out reports nothing and one that stays does not collect handlers.
        model.OnLoadUnavailable.remove(this, &CharacterSkinUIModelList::HandleOnLoadUnavailable);
        // With a range of 2, focus 5 loads models 3 to 7 and focus 0 loads 0 to 2. The signed
        // comparison matters because the lower bound can be negative, -2 in the second case.
        if (int(i) < index - STREAMING_RANGE || int(i) > index + STREAMING_RANGE) {
            model.Unload();
        } else {
            model.OnLoadUnavailable.add(this, &CharacterSkinUIModelList::HandleOnLoadUnavailable);
            model.Load();
        }
    }
    m_FocusedIndex = index;
}

void CharacterSkinUIModelList::HandleOnLoadUnavailable(UIModel* model) {
    auto found = std::find_if(m_UIModelList.begin(), m_UIModelList.end(),
                              [model](const std::shared_ptr<UIModel>& m) { return m.get() == model; });
    if (found == m_UIModelList.end()) return;
    // Dropping the handler here means one report per model until UpdateStreamingRange attaches it
    // again.
    model->OnLoadUnavailable.remove(this, &CharacterSkinUIModelList::HandleOnLoadUnavailable);
    OnUnableToLoadModelAtIndex.raise(int(found - m_UIModelList.begin()));
}

void CharacterSkinUIModelList::UpdateRelativeIndex(float offset) {
    // Uses the models' own spacing: at 2.5 an offset of 2 puts the rail at x = 5, level with the
    // model of index 2, and 1.5 puts it at 3.75, halfway between two.
    if (m_CameraRail) m_CameraRail->setLocalPosition(platform::Vec3(m_ModelSpacing * offset, 0.0f, 0.0f));
}

void CharacterSkinUIModelList::PlaySelectAnimation(std::function<void()> onComplete) {
    // UpdateStreamingRange stores the index unclamped, so it is checked here; an empty row fails
    // the check even at the initial 0.
    if (m_FocusedIndex >= 0 && m_FocusedIndex < int(m_UIModelList.size())) {
        m_UIModelList[size_t(m_FocusedIndex)]->PlaySelectAnimation(std::move(onComplete));
        return;
    }
    platform::log::error(platform::base::format(CharacterSelectUIModel::SELECT_ANIMATION_ERROR,
                                                m_FocusedIndex, m_UIModelList.size()));
    if (onComplete) onComplete();
}

void CharacterSkinUIModelList::SetHatForAll(const std::shared_ptr<CosmeticDefinition>& hat) {
    for (const std::shared_ptr<UIModel>& model : m_UIModelList) model->SetHat(hat);
}

void CharacterSkinUIModelList::SetEffectForAll(const std::shared_ptr<CosmeticDefinition>& effect) {
    for (const std::shared_ptr<UIModel>& model : m_UIModelList) model->SetEffect(effect);
}

void CharacterSkinUIModelList::UpdateLockedState() {
    for (size_t i = 0; i < m_UIModelList.size(); ++i) {
        UIModel& model = *m_UIModelList[i];
        // Null stands for costume mode, for an entry without a cosmetic and for an index past the
        // entries.
        const CosmeticDefinition* cosmetic =
            m_IsCosmeticMode && i < m_Cosmetics.size() ? m_Cosmetics[i].get() : nullptr;
        model.SetLocked(
            CustomizationRules::IsCostumeLocked(m_CharacterType, m_IsCosmeticMode, cosmetic, model.SkinID));
    }
}

void CharacterSkinUIModelList::onEnable() {
    velmo::VBehaviour::onEnable();
    for (const std::shared_ptr<UIModel>& model : m_UIModelList) model->UpdateAnimator();
}

void CharacterSkinUIModelList::HandleOnUserPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    if (args.PropertyName == UserData::BINDING_CHARACTER_SKIN_GIVEN ||
        args.PropertyName == UserData::BINDING_COSMETIC_GIVEN)
        UpdateLockedState();
}

void CharacterSkinUIModelList::DisposeSelf() {
    // Models are disposed explicitly because Models() exposes shared pointers, so clearing the
    // list alone might not end them.
    for (const std::shared_ptr<UIModel>& model : m_UIModelList) model->Dispose();
    m_UIModelList.clear();
    if (CustomizationRules::RecordBindings())
        if (std::shared_ptr<velmo::BindingHelper> bindings = m_Bindings.lock())
            bindings->OnPropertyChanged.remove(this, &CharacterSkinUIModelList::HandleOnUserPropertyChanged);
    m_Bindings.reset();
    OnUnableToLoadModelAtIndex.clear();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
