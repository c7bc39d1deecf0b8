#pragma once
// The 3D preview of one character skin or weapon skin on the menus. It loads the skin's library
// when needed (offline and not on the device: OnLoadUnavailable, nothing kept), makes the visual
// under its root, applies the skin (a character stays at scale 0 until then), the hat and the
// effect, and offers paused and greyed looks, idle and select animations, faces and, for
// weapons, a spin of 90° a second. The owner places and turns the root and disposes the model.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/color.hpp"

namespace platform {
class Transform;
}
namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class ActorVisual;
class CharacterFaceAnimation;
class ColorAddProperty;
class CosmeticDefinition;
class LibraryLoader;

class UIModel : public velmo::VAbstractDisposable, public std::enable_shared_from_this<UIModel> {
public:
    enum class ModelType { CHARACTER = 0, WEAPON = 1 };

    static constexpr platform::Color LOCKED_COLOR = platform::Color(0.15f, 0.15f, 0.15f, 0.8f);
    static constexpr int IDLE_HASH = platform::anim::Animator::stringToHash("Idle");
    static constexpr int SELECT_HASH = platform::anim::Animator::stringToHash("IdleSelect");
    static constexpr const char* SELECT_NAME = "IdleSelect";
    static constexpr float SELECT_CALLBACK_DELAY = 0.5f;
    static constexpr float SPIN_DEG_PER_SEC = 90.0f;
    static constexpr const char* ROOT_NAME = "UIModelRoot";
    static constexpr const char* SPIN_UPDATE_HANDLE_ID = "UIModelSpinUpdate";
    static constexpr const char* SELECT_UPDATE_HANDLE_ID = "UIModel Select Callback Delay";
    static constexpr const char* BODY_TAG = "Character_Body";
    static constexpr const char* FACE_TAG = "Character_Face";

    UIModel(std::string skinID, std::string assetLibrary, std::string visualTemplateID, ModelType modelType);
    ~UIModel() override;

    // The skin shown; may be empty for a character's default look.
    std::string SkinID;
    // "UIModelRoot": the owner parents and turns it; the visual sits under it.
    platform::Ref<platform::Transform> Root;
    // Setting these only stores them; SetHat, SetEffect and SetLocked apply them, and owners that
    // set IsPaused or IsGreyed directly call UpdateState.
    std::shared_ptr<CosmeticDefinition> Hat;
    std::shared_ptr<CosmeticDefinition> Effect;
    bool IsPaused = false;
    bool IsGreyed = false;

    platform::Event<> OnLoadComplete;
    platform::Event<UIModel*> OnLoadUnavailable;

    bool IsLoaded() const { return m_IsLoaded; }
    ModelType Type() const { return m_Type; }

    // Asynchronous; does nothing while loading or loaded.
    void Load();
    // Drops the visual and the loader; a pending select animation completes now.
    void Unload();
    void SetHat(std::shared_ptr<CosmeticDefinition> hat);
    void SetEffect(std::shared_ptr<CosmeticDefinition> effect);
    // Paused and greyed together.
    void SetLocked(bool locked);
    void UpdateState();
    // Sets the idle trigger.
    void UpdateAnimator();
    void ChangeFace(const std::string& faceTrigger);
    // onComplete runs once: after the select clip and SELECT_CALLBACK_DELAY, or at once (with a
    // warning) without a loaded model or without the clip.
    void PlaySelectAnimation(std::function<void()> onComplete);
    void CompleteSelectAnimation();

protected:
    void DisposeSelf() override;

private:
    void Instantiate();
    void InitModel();
    void ApplyCosmetic(const std::shared_ptr<CosmeticDefinition>& cosmetic, bool isHat);
    void HandleLibraryLoadComplete();
    void Spin();

    ModelType m_Type;
    std::string m_AssetLibrary;
    std::string m_VisualTemplateID;
    platform::Ref<ActorVisual> m_Visual;
    platform::Ref<platform::anim::Animator> m_Animator;
    platform::Ref<CharacterFaceAnimation> m_FaceAnimation;
    std::shared_ptr<ColorAddProperty> m_ColorAddProperty;
    std::shared_ptr<velmo::UpdateHandle> m_SpinUpdateHandle;
    bool m_IsLoaded = false;
    bool m_IsSpinning = false;
    std::shared_ptr<LibraryLoader> m_LibraryLoader;
    std::shared_ptr<velmo::UpdateHandle> m_SelectCallbackDelay;
    std::function<void()> m_SelectCompleteCallback;
};

}  // namespace kvo::zeph
