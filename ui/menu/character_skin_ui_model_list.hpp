#pragma once
// The row of 3D costume previews (or, in cosmetic mode, of one character wearing each hat or
// effect) behind a customisation list. The previews sit one spacing apart along x in an off-screen
// stage; a camera on a rail renders them into the list's texture, and the rail follows the list's
// content offset so the previews slide with their placeholders. Only the previews within
// STREAMING_RANGE of the focus are loaded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/cosmetic_category.hpp"

namespace platform {
class Transform;
}
namespace platform::render {
class Camera;
class RenderTexture;
}  // namespace platform::render
namespace velmo {
class BindingEventArgs;
class BindingHelper;
}  // namespace velmo

namespace kvo::zeph {

class CharacterDefinition;
class CosmeticDefinition;
class UIModel;

class CharacterSkinUIModelList : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "CharacterSkinUIModelList_VProc.template";
    static constexpr float MODEL_SPACING_MULTIPLIER = 1.25f;
    static constexpr int STREAMING_RANGE = 2;
    static constexpr const char* RENDER_FIX_CAMERA_NAME = "RenderFixCamera";

    // Set in the template.
    platform::Ref<platform::render::Camera> m_Camera;
    platform::Ref<platform::Transform> m_CameraRail;
    platform::Ref<platform::Transform> m_ModelRoot;

    platform::Event<int> OnUnableToLoadModelAtIndex;

    void Init(CharacterType characterType, std::shared_ptr<platform::render::RenderTexture> texture);
    // One preview per entry (none: without a hat, respectively an effect), in the equipped costume.
    void InitForCosmetics(CharacterType characterType,
                          std::shared_ptr<platform::render::RenderTexture> texture, CosmeticCategory category,
                          const std::vector<std::shared_ptr<CosmeticDefinition>>& entries);
    void UpdateStreamingRange(int index);
    // The list's content offset in elements.
    void UpdateRelativeIndex(float offset);
    // Logs and completes at once when the focused index is outside the row.
    void PlaySelectAnimation(std::function<void()> onComplete);
    void SetHatForAll(const std::shared_ptr<CosmeticDefinition>& hat);
    void SetEffectForAll(const std::shared_ptr<CosmeticDefinition>& effect);
    void UpdateLockedState();

    float ModelSpacing() const { return m_ModelSpacing; }
    int FocusedIndex() const { return m_FocusedIndex; }
    const std::vector<std::shared_ptr<UIModel>>& Models() const { return m_UIModelList; }

    void onEnable() override;

protected:
    void DisposeSelf() override;

private:
    void SetUpCamera(CharacterType characterType, std::shared_ptr<platform::render::RenderTexture> texture);
    UIModel& AddModel(const CharacterDefinition& character, const std::string& skinID);
    void Subscribe();
    void HandleOnLoadUnavailable(UIModel* model);
    void HandleOnUserPropertyChanged(void* sender, const velmo::BindingEventArgs& args);

    CharacterType m_CharacterType = CharacterType::NUBBO;
    float m_ModelSpacing = 0.0f;
    int m_FocusedIndex = 0;
    std::vector<std::shared_ptr<UIModel>> m_UIModelList;
    bool m_IsCosmeticMode = false;
    std::vector<std::shared_ptr<CosmeticDefinition>> m_Cosmetics;
    std::weak_ptr<velmo::BindingHelper> m_Bindings;
};

}  // namespace kvo::zeph
