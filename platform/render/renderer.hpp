#pragma once
// Base of everything that would draw: enabled flag, materials, a property block and bounds.
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/bounds.hpp"
#include "platform/render/material.hpp"
#include "platform/render/property_block.hpp"

namespace platform::render {

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first slot, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first slot (adds it when the list is empty).
    void setSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copies, named "<name> (Instance)", made on first use of each slot.
    std::vector<std::shared_ptr<Material>> materials();
    std::shared_ptr<Material> material();
    // Assigning puts the given materials in the slots; a later materials() copies them again.
    void setMaterials(std::vector<std::shared_ptr<Material>> materials) {
        setSharedMaterials(std::move(materials));
    }
    void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }

    // Copies this renderer's block into out (an empty block when none is set).
    void getPropertyBlock(PropertyBlock& out) const { out = block_; }
    // Copies the block in; an empty block removes it.
    void setPropertyBlock(const PropertyBlock& block) { block_ = block; }
    bool hasPropertyBlock() const { return !block_.isEmpty(); }

    // World-space box: the local bounds through the transform.
    Bounds bounds() const;
    // Local-space bounds; subclasses derive them from what they draw.
    virtual Bounds localBounds() const { return Bounds(); }

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
    PropertyBlock block_;
};

}  // namespace platform::render
