#pragma once
// A pooled scenery object on a segment. It takes the distance-fade variants of its materials once,
// when it is created, and joins static batching at most once.
#include <memory>
#include <string>

#include "framework/core/v_behaviour.hpp"

namespace platform::render {
class Material;
}

namespace kvo::zeph {

class DecorativeDefinition;

class DecorativeVisual final : public velmo::VBehaviour {
public:
    DecorativeVisual();

    void onCreate() override;

    const std::shared_ptr<DecorativeDefinition>& Definition() const { return m_Definition; }
    void SetDefinition(std::shared_ptr<DecorativeDefinition> definition) {
        m_Definition = std::move(definition);
    }
    bool IsBatched() const { return m_Batched; }

    void InitFromPool(std::shared_ptr<DecorativeDefinition> definition) {
        SetDefinition(std::move(definition));
    }
    // Identity local rotation and unit local scale.
    void ResetToPool();
    void SetupStaticBatch();

    static std::string GetMaterialSwapKey(const platform::render::Material& material);
    // The managed fade material of the swap table, or the material itself.
    static std::shared_ptr<platform::render::Material> GetFadeOrDefaultMaterial(
        const std::shared_ptr<platform::render::Material>& material);

private:
    void SwapToDistanceFadeMaterials();

    std::shared_ptr<DecorativeDefinition> m_Definition;
    bool m_Batched = false;
};

}  // namespace kvo::zeph
