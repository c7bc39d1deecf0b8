/*
 * Lines up the weapon models of one size in front of a camera and keeps loaded only those near a
 * given index. ShowWeaponSize builds a size's row on first use and makes it active;
 * UpdateStreamingRange then loads and unloads within that row, and UpdateRelativeIndex slides the
 * camera along it. Init must come first, because the spacing it computes is fixed into the
 * positions when a row is built.
 */
#include "ui/menu/weapon_skin_ui_model_list.hpp"

#include <algorithm>

#include "app/zeph_application.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_texture.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/skin_data_definition_extensions.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "ui/menu/customization_rules.hpp"
#include "ui/menu/ui_model.hpp"

namespace kvo::zeph {

void WeaponSkinUIModelList::Init(CharacterType characterType,
                                 std::shared_ptr<platform::render::RenderTexture> texture) {
    m_CharacterType = characterType;
    if (m_Camera) m_Camera->setTargetTexture(texture);
    // A 1200 by 800 texture gives 1.5 times the multiplier; without the float casts the division
    // would give 1. A missing texture or zero height gives 0, which avoids dividing by zero but
    // puts the models of a row in one spot.
    m_ModelSpacing = texture && texture->height() > 0
                         ? float(texture->width()) / float(texture->height()) * MODEL_SPACING_MULTIPLIER
                         : 0.0f;
    if (std::shared_ptr<velmo::BindingHelper> bindings = CustomizationRules::RecordBindings()) {
        bindings->OnPropertyChanged.add(this, &WeaponSkinUIModelList::HandleOnUserPropertyChanged);
        m_Bindings = bindings;
    }
}

// A size that has not been shown yet yields a shared empty list, so callers can iterate without a
// check.
const std::vector<std::shared_ptr<UIModel>>& WeaponSkinUIModelList::Models(WeaponSize size) const {
    static const std::vector<std::shared_ptr<UIModel>> none;
    auto found = m_UIModelMap.find(size);
    return found == m_UIModelMap.end() ? none : found->second;
}

// Null before the first ShowWeaponSize. The pointer leads into the map, so use it at once instead
// of keeping it.
std::vector<std::shared_ptr<UIModel>>* WeaponSkinUIModelList::ActiveModels() {
    if (!m_ActiveWeaponSize) return nullptr;
    auto found = m_UIModelMap.find(*m_ActiveWeaponSize);
    return found == m_UIModelMap.end() ? nullptr : &found->second;
}

void WeaponSkinUIModelList::ShowWeaponSize(WeaponSize size) {
    // The outgoing row is hidden and its load events are dropped, since HandleOnLoadUnavailable
    // searches only the active row. UpdateStreamingRange must be called after the switch to
    // subscribe and load for the new one.
    if (m_ActiveWeaponSize) {
        if (platform::Object* root = m_ModelListRoots[*m_ActiveWeaponSize].get()) root->setActive(false);
        if (auto* models = ActiveModels())
            for (const std::shared_ptr<UIModel>& model : *models)
                model->OnLoadUnavailable.remove(this, &WeaponSkinUIModelList::HandleOnLoadUnavailable);
    }
    m_ActiveWeaponSize = size;
    // Each row is built once and reused on later visits.
    if (!m_ModelListRoots.contains(size)) {
        platform::Object* root =
            platform::createObject(EnumMemberName(size) + LIST_ROOT_SUFFIX, m_ModelRoot.get());
        m_ModelListRoots[size] = root;
        std::vector<std::shared_ptr<UIModel>>& models = m_UIModelMap[size];
        const GameDefinition& definitions = CustomizationRules::Definitions();
        for (const std::string& skinID : SkinDataDefinitionExtensions::GetAllWeaponSkinIDsForSize(
                 *definitions.SkinDataDefinition, size)) {
            const WeaponDefinition& weapon = *definitions.GetWeaponDefinitionByID(skinID);
            auto model = std::make_shared<UIModel>(skinID, weapon.AssetLibrary, weapon.DisplayTemplateID,
                                                   UIModel::ModelType::WEAPON);
            model->Root->setParent(&root->transform(), false);
            // The model is already parented, so childCount includes it, hence the minus 1: with a
            // spacing of 1.5 the first three models sit at 0, 1.5 and 3.
            model->Root->setLocalPosition(
                platform::Vec3(m_ModelSpacing * float(root->transform().childCount() - 1), 0.0f, 0.0f));
            models.push_back(model);
        }
    }
    if (platform::Object* root = m_ModelListRoots[size].get()) root->setActive(true);
    // Needed for reused rows too: a skin given while a row was hidden refreshed only the row
    // active at that time.
    UpdateLockedStates();
}

void WeaponSkinUIModelList::UpdateLockedStates() {
    auto* models = ActiveModels();
    if (!models) return;
    const std::shared_ptr<UserData> record = ZEPHApplication::Instance()->UserData();
    // A locked character locks the whole row, even skins that are themselves unlocked.
    const bool characterLocked = !record->IsCharacterUnlocked(m_CharacterType);
    for (const std::shared_ptr<UIModel>& model : *models)
        model->SetLocked(characterLocked || CustomizationRules::IsWeaponSkinLocked(model->SkinID));
}

void WeaponSkinUIModelList::UpdateStreamingRange(int index) {
    auto* models = ActiveModels();
    if (!models) return;
    for (size_t i = 0; i < models->size(); ++i) {
        UIModel& model = *(*models)[i];
        // Removed before any add, so repeated calls leave at most one subscription per model.
        model.OnLoadUnavailable.remove(this, &WeaponSkinUIModelList::HandleOnLoadUnavailable);
        // Both ends are inclusive: with a range of 2, index 5 keeps 3 to 7. The comparison is done
        // in int because index 0 gives a lower bound of -2, which would wrap around as size_t.
        if (int(i) < index - STREAMING_RANGE || int(i) > index + STREAMING_RANGE) {
            model.Unload();
        } else {
            // Subscribed before Load, so a failure reported during the call is still heard.
            model.OnLoadUnavailable.add(this, &WeaponSkinUIModelList::HandleOnLoadUnavailable);
            model.Load();
        }
    }
}

void WeaponSkinUIModelList::HandleOnLoadUnavailable(UIModel* model) {
    auto* models = ActiveModels();
    if (!models) return;
    auto found = std::find_if(models->begin(), models->end(),
                              [model](const std::shared_ptr<UIModel>& m) { return m.get() == model; });
    if (found == models->end()) return;
    // A model reports once, then stays silent until UpdateStreamingRange subscribes to it again.
    model->OnLoadUnavailable.remove(this, &WeaponSkinUIModelList::HandleOnLoadUnavailable);
    OnUnableToLoadModelAtIndex.raise(int(found - models->begin()));
}

// The offset may be fractional: with a spacing of 1.5, 2.5 puts the rail at 3.75, midway between
// the third and fourth models.
void WeaponSkinUIModelList::UpdateRelativeIndex(float offset) {
    if (m_CameraRail) m_CameraRail->setLocalPosition(platform::Vec3(m_ModelSpacing * offset, 0.0f, 0.0f));
}

void WeaponSkinUIModelList::HandleOnUserPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    if (args.PropertyName == UserData::BINDING_WEAPON_SKIN_GIVEN) UpdateLockedStates();
}

void WeaponSkinUIModelList::DisposeSelf() {
    // Disposed explicitly, because clearing the map only drops this list's shares and a model held
    // elsewhere would live on.
    for (auto& [size, models] : m_UIModelMap)
        for (const std::shared_ptr<UIModel>& model : models) model->Dispose();
    m_UIModelMap.clear();
    m_ModelListRoots.clear();
    if (CustomizationRules::RecordBindings())
        if (std::shared_ptr<velmo::BindingHelper> bindings = m_Bindings.lock())
            bindings->OnPropertyChanged.remove(this, &WeaponSkinUIModelList::HandleOnUserPropertyChanged);
    m_Bindings.reset();
    OnUnableToLoadModelAtIndex.clear();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
