#pragma once
// The off-screen stage of the character select: a camera that renders into the panel's texture
// and the preview of one character in its active skin, hat and effect.
#include <functional>
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "run/constants/character_type.hpp"

namespace platform::render {
class Camera;
class RenderTexture;
}  // namespace platform::render

namespace kvo::zeph {

class UIModel;

class CharacterSelectUIModel : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "CharacterSelectUIModel_VProc.template";
    static constexpr const char* SELECT_ANIMATION_ERROR =
        "Unable to play the select animation, focused index {0} is outside the model list of size {1}";

    // Set in the template.
    platform::Ref<platform::render::Camera> m_Camera;

    // The preview's skin library is neither on the device nor downloadable now.
    platform::Event<> OnLoadUnavailable;

    void Init(std::shared_ptr<platform::render::RenderTexture> texture);
    void ShowCharacter(CharacterType characterType, bool playSelectAnimation);
    void UnloadCharacter();
    // Without a preview the error is logged and the callback runs at once.
    void PlaySelectAnimation(std::function<void()> onComplete);

    const std::shared_ptr<UIModel>& Model() const { return m_UIModel; }

    void onEnable() override;

protected:
    void DisposeSelf() override;

private:
    void DisposeModel();

    std::shared_ptr<UIModel> m_UIModel;
};

}  // namespace kvo::zeph
