/*
 * Dresses a character visual in a skin by one of three routes, which ApplySkin picks from the
 * skin's type. The gold and material routes wait in WithLibrary for an asset library, then hand
 * ReplaceMaterials a function that builds one new material per slot. The model route makes the
 * skin model at once, moves the weapon and hat slots onto it, puts its children under the existing
 * body and restarts that body over two frames. The completion callback is passed down the chosen
 * route.
 */
#include "util/character_skin_util.hpp"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "actors/actor_visual.hpp"
#include "actors/actor_visual_skin_effect.hpp"
#include "actors/character_hat_slot_parent.hpp"
#include "actors/character_weapon_holding_slot.hpp"
#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/shader.hpp"
#include "platform/render/texture.hpp"
#include "run/constants/character_skin_type.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "util/library_loader.hpp"

namespace kvo::zeph {

namespace {

using platform::render::Material;
using platform::render::SkinnedRenderer;

// Calling an empty std::function throws std::bad_function_call, so the optional completion
// callbacks go through this check.
void Run(const std::function<void()>& callback) {
    if (callback) callback();
}

// Loads the library, runs `then` and disposes the loader afterwards, also when `then` throws (the
// loader holds itself until then).
void WithLibrary(const std::string& library, std::function<void()> then) {
    // The handler's copy of the shared pointer keeps the loader alive after this function returns.
    // It is added before Load, so that a load finishing at once still finds it.
    auto loader = std::make_shared<LibraryLoader>(std::vector<std::string>{library});
    loader->OnLoadComplete.add([loader, then = std::move(then)] {
        struct DisposeAtExit {
            LibraryLoader& Loader;
            ~DisposeAtExit() { Loader.Dispose(); }
        } guard{*loader};
        then();
    });
    loader->Load();
}

std::vector<SkinnedRenderer*> ActiveSkinnedRenderers(ActorVisual& visual) {
    std::vector<SkinnedRenderer*> renderers;
    for (SkinnedRenderer* renderer : visual.object().getAllInChildren<SkinnedRenderer>())
        if (renderer->enabled()) renderers.push_back(renderer);
    return renderers;
}

// Every shared material of every active skinned renderer, each slot its own replacement.
template <typename Make>
void ReplaceMaterials(ActorVisual& visual, Make make) {
    for (SkinnedRenderer* renderer : ActiveSkinnedRenderers(visual)) {
        std::vector<std::shared_ptr<Material>> replaced;
        replaced.reserve(renderer->sharedMaterials().size());
        // The new list is set only after this loop, so the list being read does not change
        // meanwhile. Null slots are replaced too: three slots give three new materials in the same
        // order.
        for (const std::shared_ptr<Material>& old : renderer->sharedMaterials()) {
            std::shared_ptr<Material> copy = make(old.get());
            // The main texture with its scale and offset carries over, so the character keeps its
            // own texture under the new material. The shared originals are only read. make must
            // not return null, since its result is written to here.
            if (old) {
                copy->setMainTexture(old->mainTexture());
                copy->setMainTextureScale(old->mainTextureScale());
                copy->setMainTextureOffset(old->mainTextureOffset());
            }
            replaced.push_back(std::move(copy));
        }
        renderer->setSharedMaterials(std::move(replaced));
    }
}

// The first active animator under the visual, self first, whose object is tagged as the body.
platform::Transform* BodyRoot(ActorVisual& visual) {
    for (platform::anim::Animator* animator : visual.object().getAllInChildren<platform::anim::Animator>())
        if (animator->enabled() && animator->object().tag() == CharacterSkinUtil::BODY_TAG)
            return &animator->transform();
    return nullptr;
}

}  // namespace

int CharacterSkinUtil::GOLD_REFLECTION_MAP_PROP_ID() {
    // Looked up on the first call and kept for later ones.
    static const int id = platform::render::Shader::propertyToId(GOLD_REFLECTION_MAP_PROPERTY);
    return id;
}

void CharacterSkinUtil::ApplySkin(ActorVisual* characterVisual, const std::string& skinID,
                                  std::function<void()> onCompleteCallback) {
    if (skinID.empty()) {
        if (onCompleteCallback) velmo::UpdateHandle::CallNextFrame(std::move(onCompleteCallback));
        return;
    }
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->AppData() || !app->AppData()->GameDefinition)
        throw std::logic_error("[CharacterSkinUtil] - No game definition to find skin " + skinID + " in");
    // The lookup comes before the check of the visual, so an unknown id is reported even when
    // there is no visual left to dress.
    const std::shared_ptr<CharacterSkinDefinition> skin =
        app->AppData()->GameDefinition->GetCharacterSkinDefinitionByID(skinID);
    if (!characterVisual || characterVisual->isDestroyed()) {
        // Nothing to dress: the look is as good as in place.
        Run(onCompleteCallback);
        return;
    }
    switch (skin->Type) {
        case CharacterSkinType::PREMIUM_MATERIAL:
            ApplyMaterialAndEffect(skin->AssetLibrary, skin->MaterialID, skin->EffectTemplateID,
                                   characterVisual, std::move(onCompleteCallback));
            return;
        case CharacterSkinType::GOLD:
            MakeGold(characterVisual, std::move(onCompleteCallback));
            return;
        // Every type without its own case lands here, so a new skin type is treated as a model
        // swap until it gets one.
        default:
            SwapModel(*characterVisual, skin->ModelTemplateID, std::move(onCompleteCallback));
            return;
    }
}

void CharacterSkinUtil::SwapModel(ActorVisual& characterVisual, const std::string& modelTemplateID,
                                  std::function<void()> onCompleteCallback) {
    // Checked before the model is made, so that a failure changes nothing.
    platform::Transform* body = BodyRoot(characterVisual);
    if (!body)
        throw std::runtime_error("[CharacterSkinUtil] - No active animator tagged " + std::string(BODY_TAG) +
                                 " under " + characterVisual.object().name());
    if (body->object().getInChildren<CharacterWeaponHoldingSlot>() == nullptr)
        throw std::runtime_error("[CharacterSkinUtil] - No active CharacterWeaponHoldingSlot under " +
                                 body->object().name());
    platform::Transform* model =
        velmo::AssetManager::Instance()->CreateUnmanagedComponent<platform::Transform>(modelTemplateID);
    if (!model)
        throw std::runtime_error("[CharacterSkinUtil] - The skin model " + modelTemplateID +
                                 " could not be made");
    // Both transfers must come before ReplaceChildObjects, which destroys the body's old children,
    // with any slots still among them, and the model's root. The roles flip there: the model is
    // the old root, and its children move into the body.
    TransferWeaponSlots(*body, *model);
    TransferHatSlot(*body, *model);
    ReplaceChildObjects(*model, *body);
    // Off for one frame, so that the animator rebinds to the new bones.
    platform::Ref<platform::Transform> bodyRef(body);
    // A swap in frame 10 switches the body off in frame 11 and on again in frame 12, where the
    // callback runs. The outer lambda is mutable so that it can move the callback into the inner
    // one.
    velmo::UpdateHandle::CallNextFrame([bodyRef, callback = std::move(onCompleteCallback)]() mutable {
        platform::Transform* live = bodyRef.get();
        if (!live) return;
        live->object().setActive(false);
        velmo::UpdateHandle::CallNextFrame([bodyRef, callback = std::move(callback)] {
            platform::Transform* again = bodyRef.get();
            if (!again) return;
            again->object().setActive(true);
            Run(callback);
        });
    });
}

void CharacterSkinUtil::TransferWeaponSlots(platform::Transform& oldRoot, platform::Transform& newRoot) {
    const std::vector<CharacterWeaponHoldingSlot*> slots =
        oldRoot.object().getAllInChildren<CharacterWeaponHoldingSlot>();
    if (slots.empty()) return;
    // The first slot's parent stands for all slots: if it is named "Hand" and the model has an
    // active "Hand", every slot goes there. Without a match they go to the model's root, and
    // ReplaceChildObjects then moves them to the body with the root's other children.
    platform::Transform* firstParent = slots.front()->transform().parent();
    const std::string boneName = firstParent ? firstParent->object().name() : std::string();
    platform::Transform* target = &newRoot;
    // The last active transform of that name wins.
    for (platform::Transform* candidate : newRoot.object().getAllInChildren<platform::Transform>())
        if (candidate->object().name() == boneName) target = candidate;
    for (CharacterWeaponHoldingSlot* slot : slots) slot->transform().setParent(target, false);
}

void CharacterSkinUtil::TransferHatSlot(platform::Transform& oldRoot, platform::Transform& newRoot) {
    // The search goes from each root towards its parents. Unless both sides have the component,
    // nothing is transferred and no error is raised.
    CharacterHatSlotParent* bodyParent = oldRoot.object().getInParent<CharacterHatSlotParent>();
    CharacterHatSlotParent* modelParent = newRoot.object().getInParent<CharacterHatSlotParent>();
    if (bodyParent && modelParent) bodyParent->TransferReferences(*modelParent);
}

void CharacterSkinUtil::ReplaceChildObjects(platform::Transform& oldRoot, platform::Transform& newRoot) {
    // Counting down keeps the remaining indexes valid while children leave the list: three
    // children go as 2, 1, 0. Detaching each one first means it no longer counts as a child when
    // the new ones arrive.
    for (int i = newRoot.childCount() - 1; i >= 0; --i) {
        platform::Transform* child = newRoot.child(i);
        child->setParent(nullptr, false);
        platform::destroy(&child->object());
    }
    while (oldRoot.childCount() > 0) oldRoot.child(0)->setParent(&newRoot, false);
    // Destroyed last, when it has no children left; any child still attached would be destroyed
    // with it.
    platform::destroy(&oldRoot.object());
}

void CharacterSkinUtil::MakeGold(ActorVisual* characterVisual, std::function<void()> onCompleteCallback) {
    // The load may outlast the visual, so a Ref is captured instead of the raw pointer. It yields
    // null for a destroyed visual, and the handler then skips the materials.
    platform::Ref<ActorVisual> visual(characterVisual);
    WithLibrary(GOLD_LIBRARY, [visual, callback = std::move(onCompleteCallback)] {
        HandleOnGoldLibraryLoaded(visual.get(), callback);
    });
}

void CharacterSkinUtil::HandleOnGoldLibraryLoaded(ActorVisual* characterVisual,
                                                  const std::function<void()>& onCompleteCallback) {
    if (characterVisual) {
        // Shader and cube map are fetched once and shared by all the gold materials made below. A
        // material named "Body" is replaced by one named "Body (Gold)".
        std::shared_ptr<platform::render::Shader> shader = platform::render::Shader::find(GOLD_SHADER_NAME);
        std::shared_ptr<platform::render::Texture> cubeMap =
            velmo::AssetManager::Instance()->CreateUnmanagedAsset<platform::render::Texture>(
                GOLD_REFLECTION_MAP);
        ReplaceMaterials(*characterVisual, [&](const Material* old) {
            auto gold = std::make_shared<Material>(
                shader, (old ? old->name() : std::string()) + GOLD_MATERIAL_SUFFIX);
            gold->setTexture(GOLD_REFLECTION_MAP_PROP_ID(), cubeMap);
            return gold;
        });
    }
    Run(onCompleteCallback);
}

void CharacterSkinUtil::ApplyMaterialAndEffect(const std::string& assetLibrary, const std::string& materialID,
                                               const std::string& effectID, ActorVisual* characterVisual,
                                               std::function<void()> onCompleteCallback) {
    platform::Ref<ActorVisual> visual(characterVisual);
    WithLibrary(assetLibrary, [visual, materialID, effectID, callback = std::move(onCompleteCallback)] {
        if (!materialID.empty() && !effectID.empty()) {
            // The effect is attached from the material step's callback, so the materials are
            // replaced first. The other way round, active skinned renderers inside the effect
            // would already be under the visual and would get the skin material too.
            HandleOnMaterialLibraryLoaded(materialID, visual.get(), [visual, effectID, callback] {
                HandleOnEffectLibraryLoaded(effectID, visual.get(), callback);
            });
        } else if (!materialID.empty()) {
            HandleOnMaterialLibraryLoaded(materialID, visual.get(), callback);
        } else if (!effectID.empty()) {
            HandleOnEffectLibraryLoaded(effectID, visual.get(), callback);
        } else {
            Run(callback);
        }
    });
}

void CharacterSkinUtil::HandleOnMaterialLibraryLoaded(const std::string& materialID,
                                                      ActorVisual* characterVisual,
                                                      const std::function<void()>& onCompleteCallback) {
    if (characterVisual) {
        std::shared_ptr<Material> skinMaterial =
            velmo::AssetManager::Instance()->CreateUnmanagedAsset<Material>(materialID);
        if (!skinMaterial)
            throw std::runtime_error("[CharacterSkinUtil] - The skin material " + materialID +
                                     " could not be made");
        ReplaceMaterials(*characterVisual, [&](const Material* old) {
            // Each slot needs its own copy, because ReplaceMaterials writes that slot's texture
            // settings into it. With one shared instance, all slots would show the texture written
            // last.
            auto copy = std::make_shared<Material>(*skinMaterial);
            copy->setName((old ? old->name() : std::string()) + " (" + materialID + ")");
            return copy;
        });
    }
    Run(onCompleteCallback);
}

void CharacterSkinUtil::HandleOnEffectLibraryLoaded(const std::string& effectID, ActorVisual* characterVisual,
                                                    const std::function<void()>& onCompleteCallback) {
    if (characterVisual) {
        platform::Transform* effect =
            velmo::AssetManager::Instance()->CreateUnmanagedComponent<platform::Transform>(effectID);
        // Unlike a missing skin material, an effect that cannot be made is passed over and the
        // callback still runs.
        if (effect) {
            effect->setParent(&characterVisual->transform(), false);
            if (auto* skinEffect = effect->object().get<ActorVisualSkinEffect>())
                skinEffect->SetActorVisual(characterVisual);
        }
    }
    Run(onCompleteCallback);
}

}  // namespace kvo::zeph
