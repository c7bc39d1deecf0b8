#pragma once
// The portrait renderer: made from "CharacterPortraitUIModel_VProc.template", it loads the
// character, poses a paused preview of it in front of its own camera far below the playing area,
// renders one square RGBA texture per portrait type, hands each over, reports the end and
// disposes itself. When the preview cannot load it reports the end without portraits.
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "run/constants/character_type.hpp"
#include "util/character_portrait_type.hpp"

namespace platform {
class Templates;
class Transform;
}  // namespace platform
namespace platform::render {
class Camera;
class RenderTexture;
class Texture;
}  // namespace platform::render

namespace kvo::zeph {

class CharacterDefinition;
class LibraryLoader;
class UIModel;

class CharacterPortraitUIModel : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "CharacterPortraitUIModel_VProc.template";
    static constexpr int BASE_TEX_SIZE = 256;
    static constexpr float MODEL_SPACING = 5.0f;
    static constexpr const char* PORTRAIT_FACE = "Normal_Face";
    static inline const platform::Vec3 START_POS = platform::Vec3(0.0f, -1500.0f, 0.0f);

    struct CameraData {
        platform::Vec3 Position;
        float Pitch = 0.0f;
    };
    static const std::map<CharacterType, CameraData>& CAMERA_DATA_MAP();

    // Set in the template: the camera hangs from the camera root.
    platform::Ref<platform::render::Camera> m_Camera;
    platform::Ref<platform::Transform> m_CameraRoot;

    // A new texture per portrait; the handler keeps it.
    platform::Event<CharacterType, CharacterPortraitType, std::shared_ptr<platform::render::Texture>>
        OnPortraitCreated;
    // After the last portrait, or without any when the preview cannot load; the renderer then
    // disposes itself.
    platform::Event<CharacterType> OnComplete;

    // Captures every portrait type of the character in the skin (empty: its own look). Everything
    // after the call is asynchronous.
    virtual void CreatePortraits(CharacterType characterType, const std::string& skinID);

    // round-half-even(256 × the asset mode's multiplier).
    static int GetTextureSize();
    // Renderers made since start; each sits MODEL_SPACING further along x.
    static int UIModelIndex();

    const std::shared_ptr<platform::render::RenderTexture>& TargetTexture() const { return m_TargetTexture; }
    const std::shared_ptr<UIModel>& Model() const { return m_UIModel; }

    void onCreate() override;

protected:
    void DisposeSelf() override;

private:
    void HandleOnCharacterLibraryLoaded();
    void HandleOnModelLoaded();
    void HandleOnModelUnavailable();
    void CaptureNextPortrait();
    void FinishCapture(CharacterPortraitType type);
    void Complete();

    std::shared_ptr<UIModel> m_UIModel;
    std::shared_ptr<LibraryLoader> m_LibraryLoader;
    std::shared_ptr<platform::render::RenderTexture> m_TargetTexture;
    std::string m_SkinID;
    std::shared_ptr<CharacterDefinition> m_Character;
    std::deque<CharacterPortraitType> m_PortraitTypeQueue;
};

void RegisterCharacterPortraitUIModelTemplate(platform::Templates& templates);

}  // namespace kvo::zeph
