/*
 * Hangs a cosmetic's template instance in the slot that a Kind finds on a character visual. Apply
 * empties the slot first, then attaches at once or, if the cosmetic names an asset library, after
 * that library has loaded. Because loads can overlap, each call takes a number, and s_LatestCall
 * decides which finished load may still attach.
 */
#include "util/cosmetic_attachment.hpp"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "actors/actor_visual.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "util/library_loader.hpp"

namespace kvo::zeph {

namespace {

// The newest call per kind and visual; a pending attachment of an older one is dropped.
std::map<std::pair<int32_t, const ActorVisual*>, uint64_t> s_LatestCall;
uint64_t s_NextCall = 0;

PLATFORM_RESET_HOOK(kvoZephCosmeticAttachment) {
    s_LatestCall.clear();
    s_NextCall = 0;
}

void Run(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace

void CosmeticAttachment::Apply(const Kind& kind, ActorVisual* visual, const CosmeticDefinition* cosmetic,
                               std::function<void()> onCompleteCallback) {
    Remove(kind, visual);
    const bool live = visual && !visual->isDestroyed();
    const std::pair<int32_t, const ActorVisual*> key(kind.Id, visual);
    if (!live || !cosmetic || cosmetic->TemplateID.empty()) {
        // Forgetting the entry also cancels a load still pending for this kind and visual, which
        // would otherwise fill the slot just emptied.
        if (live) s_LatestCall.erase(key);
        Run(onCompleteCallback);
        return;
    }
    const uint64_t call = ++s_NextCall;
    s_LatestCall[key] = call;
    const std::string templateID = cosmetic->TemplateID;
    if (cosmetic->AssetLibrary.empty()) {
        s_LatestCall.erase(key);
        Attach(kind, visual, templateID);
        Run(onCompleteCallback);
        return;
    }
    auto loader = std::make_shared<LibraryLoader>(std::vector<std::string>{cosmetic->AssetLibrary});
    platform::Ref<ActorVisual> ref(visual);
    loader->OnLoadComplete.add(
        [loader, kind, key, call, ref, templateID, callback = std::move(onCompleteCallback)] {
            // If call 1 is still loading when call 2 starts, the entry holds 2, so call 1 attaches
            // nothing but still disposes its loader and calls back. The pointer in the key is only
            // compared; the visual itself is reached through the Ref.
            auto latest = s_LatestCall.find(key);
            const bool newest = latest != s_LatestCall.end() && latest->second == call;
            if (newest) {
                s_LatestCall.erase(latest);
                Attach(kind, ref.get(), templateID);
            }
            loader->Dispose();
            Run(callback);
        });
    loader->Load();
}

void CosmeticAttachment::Remove(const Kind& kind, ActorVisual* visual) {
    if (!visual || visual->isDestroyed()) return;
    platform::Transform* slot = kind.FindSlot(*visual);
    if (!slot) return;
    // Runs backwards because each detached child shortens the list.
    for (int i = slot->childCount() - 1; i >= 0; --i) {
        platform::Transform* child = slot->child(i);
        child->setParent(nullptr, false);
        platform::destroy(&child->object());
    }
}

void CosmeticAttachment::Attach(const Kind& kind, ActorVisual* visual, const std::string& templateID) {
    platform::Transform* slot = visual && !visual->isDestroyed() ? kind.FindSlot(*visual) : nullptr;
    if (!slot) {
        platform::log::warning(kind.MissingSlotWarning);
        return;
    }
    platform::Transform* instance =
        velmo::AssetManager::Instance()->CreateUnmanagedComponent<platform::Transform>(templateID);
    if (!instance) return;
    instance->setParent(slot, false);
    // Overwrites the pose the instance came with, so that the slot decides its placement.
    instance->setLocalPosition(platform::Vec3(0.0f));
    instance->setLocalRotation(platform::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    instance->setLocalScale(platform::Vec3(1.0f));
    auto* mesh = visual->object().getInChildren<platform::render::SkinnedRenderer>(true);
    // The layer comes from the character's skinned renderer, so the cosmetic is on the same layer
    // as the body, or from the slot if there is no such renderer.
    SetLayerRecursively(instance->object(), mesh ? mesh->object().layer() : slot->object().layer());
}

void CosmeticAttachment::SetLayerRecursively(platform::Object& object, int layer) {
    object.setLayer(layer);
    for (int i = 0; i < object.transform().childCount(); ++i)
        SetLayerRecursively(object.transform().child(i)->object(), layer);
}

}  // namespace kvo::zeph
