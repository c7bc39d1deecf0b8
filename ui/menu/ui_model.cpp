/*
 * Takes a preview model from a library name to a dressed, animated visual and back. Load readies
 * the library and leads to Instantiate, which makes the visual; InitModel then finds the
 * animators, puts on the stored cosmetics and raises OnLoadComplete. Skin and cosmetic callbacks
 * can arrive late, so they hold the model weakly and compare the visual they were started for with
 * m_Visual. Hat, Effect, IsPaused and IsGreyed outlive Unload and are applied again by the next
 * InitModel. The model must be owned by a shared_ptr, or those callbacks do nothing.
 */
#include "ui/menu/ui_model.hpp"

#include <exception>

#include "actors/actor_visual.hpp"
#include "actors/character_face_animation.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "platform/math/rotation.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "run/modules/color_add_property.hpp"
#include "util/character_skin_util.hpp"
#include "util/effect_util.hpp"
#include "util/hat_util.hpp"
#include "util/library_loader.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* LOG_PREFIX = "[UIModel] - ";

platform::anim::Animator* TaggedAnimator(platform::Object& root, const char* tag) {
    for (platform::anim::Animator* animator : root.getAllInChildren<platform::anim::Animator>(true))
        if (animator->object().compareTag(tag)) return animator;
    return nullptr;
}

}  // namespace

UIModel::UIModel(std::string skinID, std::string assetLibrary, std::string visualTemplateID,
                 ModelType modelType)
    : SkinID(std::move(skinID)),
      m_Type(modelType),
      m_AssetLibrary(std::move(assetLibrary)),
      m_VisualTemplateID(std::move(visualTemplateID)) {
    // The root exists from construction on, so an owner can place it before Load. Only weapons get
    // a spin handle; InitModel and Unload take a null handle to mean no spin.
    Root = &platform::createObject<platform::Transform>(ROOT_NAME)->transform();
    if (m_Type == ModelType::WEAPON) m_SpinUpdateHandle = velmo::UpdateHandle::Create(SPIN_UPDATE_HANDLE_ID);
}

UIModel::~UIModel() = default;

void UIModel::Load() {
    // A loader or a visual marks a load under way or done. The unavailable paths below leave both
    // null, so Load can be tried again later.
    if (m_LibraryLoader || m_Visual) return;
    // Without a library the visual is made inside this call, and a weapon raises OnLoadComplete
    // before Load returns, so listeners must be added beforehand.
    if (m_AssetLibrary.empty()) {
        Instantiate();
        return;
    }
    std::shared_ptr<LibraryLoader> loader;
    try {
        loader = std::make_shared<LibraryLoader>(std::vector<std::string>{m_AssetLibrary});
    } catch (const std::exception& e) {
        // A library the asset manager does not know cannot be brought onto the device.
        platform::log::warning(std::string(LOG_PREFIX) + e.what());
        OnLoadUnavailable.raise(this);
        return;
    }
    ZEPHApplication* app = ZEPHApplication::Instance();
    const bool online = app && app->IsConnectedToNetwork;
    // Being offline is no obstacle when the library is already on the device.
    if (!online && !loader->IsDownloaded()) {
        loader->Dispose();
        OnLoadUnavailable.raise(this);
        return;
    }
    // Stored and subscribed before Load starts, so a completion raised within that call finds
    // everything in place.
    m_LibraryLoader = loader;
    m_LibraryLoader->OnLoadComplete.add(this, &UIModel::HandleLibraryLoadComplete);
    m_LibraryLoader->Load();
}

void UIModel::HandleLibraryLoadComplete() {
    if (!m_Visual) Instantiate();
}

void UIModel::Instantiate() {
    ActorVisual* visual = nullptr;
    try {
        visual = velmo::AssetManager::Instance()->CreateUnmanagedComponent<ActorVisual>(m_VisualTemplateID);
    } catch (const std::exception& e) {
        platform::log::error(std::string(LOG_PREFIX) + "Couldn't make the visual " + m_VisualTemplateID +
                             ": " + e.what());
        return;
    }
    if (!visual) return;
    m_Visual = visual;
    visual->object().transform().setParent(Root.get(), false);
    if (m_Type == ModelType::WEAPON) {
        InitModel();
        return;
    }
    // Never seen before its skin is on.
    visual->object().transform().setLocalScale(platform::Vec3(0.0f));
    // If the model is unloaded and loaded again while the skin is on its way, m_Visual differs
    // from skinned and the old callback is dropped; the newer visual has its own.
    std::weak_ptr<UIModel> weak = weak_from_this();
    platform::Ref<ActorVisual> skinned = m_Visual;
    try {
        CharacterSkinUtil::ApplySkin(visual, SkinID, [weak, skinned] {
            std::shared_ptr<UIModel> model = weak.lock();
            if (model && !model->IsDisposed() && skinned && model->m_Visual == skinned) model->InitModel();
        });
    } catch (const std::exception& e) {
        platform::log::error(std::string(LOG_PREFIX) + "Couldn't apply the skin '" + SkinID +
                             "': " + e.what());
        // Without this the visual would stay at scale 0 and OnLoadComplete would not be raised; it
        // is shown as it is instead.
        InitModel();
    }
}

// Order matters here: the tint and the animators must be in place before UpdateState and
// UpdateAnimator use them, and m_IsLoaded is set before the event so that listeners can call
// SetHat or SetLocked with immediate effect.
void UIModel::InitModel() {
    ActorVisual* visual = m_Visual.get();
    if (!visual) return;
    platform::Object& object = visual->object();
    object.transform().setLocalScale(platform::Vec3(1.0f));
    if (m_ColorAddProperty) m_ColorAddProperty->Dispose();
    m_ColorAddProperty = std::make_shared<ColorAddProperty>(object);
    if (m_Type == ModelType::CHARACTER) {
        m_Animator = TaggedAnimator(object, BODY_TAG);
        m_FaceAnimation = object.getInChildren<CharacterFaceAnimation>(true);
        if (CharacterFaceAnimation* face = m_FaceAnimation.get())
            face->InitAnimations(TaggedAnimator(object, FACE_TAG));
    }
    UpdateState();
    UpdateAnimator();
    if (Hat) ApplyCosmetic(Hat, true);
    if (Effect) ApplyCosmetic(Effect, false);
    // m_IsSpinning keeps Spin from being registered twice, and tells Unload whether there is a
    // registration to remove.
    if (m_SpinUpdateHandle && !m_IsSpinning) {
        m_SpinUpdateHandle->OnUpdate.add(this, &UIModel::Spin);
        m_IsSpinning = true;
    }
    m_IsLoaded = true;
    OnLoadComplete.raiseIfAny();
}

// The loaded flag falls first, so setters called from here on just store their values. The select
// callback runs last because it is the caller's code: it finds a fully emptied model and may call
// Load again.
void UIModel::Unload() {
    m_IsLoaded = false;
    if (ActorVisual* visual = m_Visual.get()) visual->Dispose();
    m_Visual = nullptr;
    m_Animator = nullptr;
    m_FaceAnimation = nullptr;
    if (m_ColorAddProperty) m_ColorAddProperty->Dispose();
    m_ColorAddProperty = nullptr;
    if (m_LibraryLoader) m_LibraryLoader->Dispose();
    m_LibraryLoader = nullptr;
    if (m_SpinUpdateHandle && m_IsSpinning) m_SpinUpdateHandle->OnUpdate.remove(this, &UIModel::Spin);
    m_IsSpinning = false;
    CompleteSelectAnimation();
}

// Before loading, the hat waits for InitModel. On a loaded model a null hat is passed on to
// HatUtil too, whereas InitModel skips null.
void UIModel::SetHat(std::shared_ptr<CosmeticDefinition> hat) {
    Hat = std::move(hat);
    if (m_IsLoaded) ApplyCosmetic(Hat, true);
}

void UIModel::SetEffect(std::shared_ptr<CosmeticDefinition> effect) {
    Effect = std::move(effect);
    if (m_IsLoaded) ApplyCosmetic(Effect, false);
}

void UIModel::ApplyCosmetic(const std::shared_ptr<CosmeticDefinition>& cosmetic, bool isHat) {
    ActorVisual* visual = m_Visual.get();
    if (!visual) return;
    std::weak_ptr<UIModel> weak = weak_from_this();
    platform::Ref<ActorVisual> dressed = m_Visual;
    // The new cosmetic's renderers are tinted too.
    auto onComplete = [weak, dressed] {
        std::shared_ptr<UIModel> model = weak.lock();
        if (!model || model->IsDisposed() || !dressed || model->m_Visual != dressed ||
            !model->m_ColorAddProperty)
            return;
        // The property is replaced, not extended, so UpdateState must follow to hand the new one
        // the current colour.
        model->m_ColorAddProperty->Dispose();
        model->m_ColorAddProperty = std::make_shared<ColorAddProperty>(dressed->object());
        model->UpdateState();
    };
    if (isHat)
        HatUtil::ApplyHat(visual, cosmetic.get(), onComplete);
    else
        EffectUtil::ApplyEffect(visual, cosmetic.get(), onComplete);
}

void UIModel::SetLocked(bool locked) {
    IsPaused = locked;
    IsGreyed = locked;
    if (m_IsLoaded) UpdateState();
}

// Missing parts are skipped, so this can run in any phase. Speed 0 freezes body and face where
// they are, and the all-zero colour stands for no tint.
void UIModel::UpdateState() {
    const float speed = IsPaused ? 0.0f : 1.0f;
    if (platform::anim::Animator* body = m_Animator.get()) body->setSpeed(speed);
    if (CharacterFaceAnimation* face = m_FaceAnimation.get())
        if (platform::anim::Animator* faceAnimator = face->Animator()) faceAnimator->setSpeed(speed);
    if (m_ColorAddProperty)
        m_ColorAddProperty->SetColor(IsGreyed ? LOCKED_COLOR : platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

void UIModel::UpdateAnimator() {
    if (platform::anim::Animator* body = m_Animator.get()) body->setTrigger(IDLE_HASH);
}

void UIModel::ChangeFace(const std::string& faceTrigger) {
    if (CharacterFaceAnimation* face = m_FaceAnimation.get()) face->ChangeFace(faceTrigger);
}

void UIModel::PlaySelectAnimation(std::function<void()> onComplete) {
    // A select animation still pending is completed first, so its callback runs before the new one
    // begins.
    CompleteSelectAnimation();
    platform::anim::Animator* body = m_Animator.get();
    if (!body) {
        platform::log::warning(platform::base::format(
            "Skipping the select animation for skin '{0}', its model is not loaded yet", SkinID));
        if (onComplete) onComplete();
        return;
    }
    body->setTrigger(SELECT_HASH);
    // -1 means no clip was found, so a clip of length 0 still counts. A clip of 1.2 s leads to the
    // callback after 1.7 s.
    float length = -1.0f;
    for (const platform::anim::Clip& clip : body->clips())
        if (clip.name == SELECT_NAME) {
            length = clip.length;
            break;
        }
    if (length < 0.0f) {
        platform::log::warning(platform::base::format(
            "Skipping the select animation for skin '{0}', no '{1}' clip on its animator", SkinID,
            SELECT_NAME));
        if (onComplete) onComplete();
        return;
    }
    m_SelectCompleteCallback = std::move(onComplete);
    m_SelectCallbackDelay = velmo::UpdateHandle::Create(SELECT_UPDATE_HANDLE_ID);
    m_SelectCallbackDelay->CallLaterSeconds(length + SELECT_CALLBACK_DELAY,
                                            [this] { CompleteSelectAnimation(); });
}

// The pending state is moved into locals and cleared before the callback runs, so the callback may
// start another select animation without losing its handle, and a second completion finds nothing
// to do. A null m_SelectCallbackDelay means nothing is pending.
void UIModel::CompleteSelectAnimation() {
    if (!m_SelectCallbackDelay) return;
    std::function<void()> callback = std::move(m_SelectCompleteCallback);
    m_SelectCompleteCallback = nullptr;
    std::shared_ptr<velmo::UpdateHandle> handle = std::move(m_SelectCallbackDelay);
    m_SelectCallbackDelay = nullptr;
    handle->Dispose();
    if (callback) callback();
}

void UIModel::Spin() {
    if (IsPaused || !m_IsLoaded) return;
    platform::Transform* root = Root.get();
    if (!root) return;
    // At 60 frames a second one step is 90 / 60 = 1.5 degrees. The step is multiplied on the left,
    // so it turns about the parent's vertical axis even when the root is tilted.
    root->setLocalRotation(
        platform::angleAxis(platform::Time::delta() * SPIN_DEG_PER_SEC, platform::Vec3(0.0f, 1.0f, 0.0f)) *
        root->localRotation());
}

void UIModel::DisposeSelf() {
    // The events are cleared first so that their listeners hear nothing during teardown; a pending
    // select callback still runs inside Unload. The root goes after the visual beneath it has been
    // disposed.
    OnLoadComplete.clear();
    OnLoadUnavailable.clear();
    Unload();
    if (m_SpinUpdateHandle) m_SpinUpdateHandle->Dispose();
    m_SpinUpdateHandle = nullptr;
    if (platform::Transform* root = Root.get()) platform::destroy(&root->object());
    Root = nullptr;
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
