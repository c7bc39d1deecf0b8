/*
 * Prepares scenery models for drawing: on creation their materials are exchanged for the
 * distance-fade ones named in a swap table, and static batching can be requested once afterwards.
 * Materials are matched by a key derived from their name, and those without a table entry stay in
 * use.
 */
#include "actors/decorative_visual.hpp"

#include <map>
#include <vector>

#include "actors/abstract_actor.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/static_batching.hpp"
#include "run/constants/material_constants.hpp"
#include "run/definitions/decorative_definition.hpp"

namespace kvo::zeph {

DecorativeVisual::DecorativeVisual() = default;

void DecorativeVisual::onCreate() {
    SwapToDistanceFadeMaterials();
}

// Undoes rotation and scale only; the position is left for whoever places the piece next.
void DecorativeVisual::ResetToPool() {
    transform().setLocalRotation(platform::identityQuat());
    transform().setLocalScale(platform::Vec3(1.0f));
}

void DecorativeVisual::SetupStaticBatch() {
    // The flag outlasts pooling, so a reused piece is not marked again.
    if (m_Batched) return;
    platform::render::markStatic(sceneObject());
    m_Batched = true;
}

std::string DecorativeVisual::GetMaterialSwapKey(const platform::render::Material& material) {
    return AbstractActor::GetMaterialSwapKey(material.name());
}

// Null comes back as null, and a material without a table entry comes back unchanged.
std::shared_ptr<platform::render::Material> DecorativeVisual::GetFadeOrDefaultMaterial(
    const std::shared_ptr<platform::render::Material>& material) {
    if (!material) return material;
    const std::string* fadeKey = MaterialConstants::MATERIAL_SWAP_TABLE.find(GetMaterialSwapKey(*material));
    if (!fadeKey) return material;
    return velmo::AssetManager::Instance()->GetManagedAsset<platform::render::Material>(*fadeKey);
}

void DecorativeVisual::SwapToDistanceFadeMaterials() {
    const std::vector<platform::render::Renderer*> renderers =
        sceneObject().getAllInChildren<platform::render::Renderer>(true);
    // One replacement per key, the first material of that key deciding.
    std::map<std::string, std::shared_ptr<platform::render::Material>> replacements;
    // All replacements are chosen before any renderer is altered, so the keys come from the
    // original names and not from materials already swapped.
    for (platform::render::Renderer* renderer : renderers) {
        for (const auto& material : renderer->sharedMaterials()) {
            if (!material) continue;
            std::string key = GetMaterialSwapKey(*material);
            // Checked first so that each key is resolved once, however many renderers share it.
            if (!replacements.contains(key))
                replacements.emplace(std::move(key), GetFadeOrDefaultMaterial(material));
        }
    }
    for (platform::render::Renderer* renderer : renderers) {
        const auto& materials = renderer->sharedMaterials();
        if (materials.empty()) continue;
        if (materials.size() > 1) {
            std::vector<std::shared_ptr<platform::render::Material>> swapped;
            swapped.reserve(materials.size());
            // Null entries are kept in place, so the other materials keep their indices. The new
            // list is complete before it is set, as the loop still reads the renderer's current
            // one.
            for (const auto& m : materials) swapped.push_back(m ? replacements[GetMaterialSwapKey(*m)] : m);
            renderer->setSharedMaterials(std::move(swapped));
        } else if (const auto& m = materials.front()) {
            renderer->setSharedMaterial(replacements[GetMaterialSwapKey(*m)]);
        }
    }
}

}  // namespace kvo::zeph
