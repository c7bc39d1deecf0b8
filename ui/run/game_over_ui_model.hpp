#pragma once
// The preview rig of the game-over unlock card: its own camera renders one character or weapon
// skin into the card's texture. Every rig of the process gets a place of its own, MODEL_SPACING
// apart along x far below the playing area. When the skin's assets cannot be loaded (offline and
// not on the device) it raises OnAssetVisualUnavailable.
#include <memory>
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "run/constants/character_type.hpp"

namespace platform {
class Transform;
}
namespace platform::render {
class Camera;
class RenderTexture;
}  // namespace platform::render

namespace kvo::zeph {

class UIModel;

class GameOverUIModel : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "GameOverUIModel_VProc.template";
    static constexpr float MODEL_SPACING = 5.0f;
    static inline const platform::Vec3 START_POS = platform::Vec3(0.0f, -1000.0f, 0.0f);

    // Set in the template: the camera and its mounts for the two kinds of model.
    platform::Ref<platform::render::Camera> m_Camera;
    platform::Ref<platform::Transform> m_CharacterRoot;
    platform::Ref<platform::Transform> m_WeaponRoot;

    platform::Event<> OnAssetVisualUnavailable;

    // Rigs placed since start.
    static int UIModelIndex();

    // The camera renders into the texture; the rig takes the next place.
    void Init(std::shared_ptr<platform::render::RenderTexture> renderTexture);
    void ShowCharacter(CharacterType characterType, const std::string& skinID);
    void ShowWeapon(const std::string& skinID);

    const std::shared_ptr<UIModel>& Model() const { return m_UIModel; }

protected:
    void DisposeSelf() override;

private:
    void MountCamera(platform::Transform* mount);
    void Load(std::shared_ptr<UIModel> model);
    void HandleOnLoadUnavailable(UIModel* model);
    void DisposeModel();

    std::shared_ptr<UIModel> m_UIModel;
};

}  // namespace kvo::zeph
