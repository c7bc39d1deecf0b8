#pragma once
// The rows of 3D weapon skin previews behind the customisation's weapon list, one row per weapon
// size, made on the size's first showing and kept; only the active size's row is active. A camera
// on a rail renders the active row into the list's texture and follows the list's content offset.
// Only the active row's previews within STREAMING_RANGE of the focus are loaded.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/weapon_size.hpp"

namespace platform {
class Object;
class Transform;
}  // namespace platform
namespace platform::render {
class Camera;
class RenderTexture;
}  // namespace platform::render
namespace velmo {
class BindingEventArgs;
class BindingHelper;
}  // namespace velmo

namespace kvo::zeph {

class UIModel;

class WeaponSkinUIModelList : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "WeaponSkinUIModelList_VProc.template";
    static constexpr float MODEL_SPACING_MULTIPLIER = 0.75f;
    static constexpr int STREAMING_RANGE = 2;
    static constexpr const char* LIST_ROOT_SUFFIX = "ListRoot";

    // Set in the template.
    platform::Ref<platform::render::Camera> m_Camera;
    platform::Ref<platform::Transform> m_CameraRail;
    platform::Ref<platform::Transform> m_ModelRoot;

    platform::Event<int> OnUnableToLoadModelAtIndex;

    void Init(CharacterType characterType, std::shared_ptr<platform::render::RenderTexture> texture);
    void ShowWeaponSize(WeaponSize size);
    void UpdateLockedStates();
    // Works on the active size's previews; nothing without one.
    void UpdateStreamingRange(int index);
    void UpdateRelativeIndex(float offset);

    float ModelSpacing() const { return m_ModelSpacing; }
    std::optional<WeaponSize> ActiveWeaponSize() const { return m_ActiveWeaponSize; }
    // The size's previews in list order; empty before its first showing.
    const std::vector<std::shared_ptr<UIModel>>& Models(WeaponSize size) const;

protected:
    void DisposeSelf() override;

private:
    std::vector<std::shared_ptr<UIModel>>* ActiveModels();
    void HandleOnLoadUnavailable(UIModel* model);
    void HandleOnUserPropertyChanged(void* sender, const velmo::BindingEventArgs& args);

    CharacterType m_CharacterType = CharacterType::NUBBO;
    std::optional<WeaponSize> m_ActiveWeaponSize;
    float m_ModelSpacing = 0.0f;
    std::map<WeaponSize, std::vector<std::shared_ptr<UIModel>>> m_UIModelMap;
    std::map<WeaponSize, platform::Ref<platform::Object>> m_ModelListRoots;
    std::weak_ptr<velmo::BindingHelper> m_Bindings;
};

}  // namespace kvo::zeph
