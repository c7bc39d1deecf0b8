#pragma once
// Renderers of meshes: the mesh filter's mesh, or a skinned renderer's own shared mesh.
#include <memory>

#include "platform/render/mesh.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/renderer.hpp"

namespace platform::render {

// Draws the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    Bounds localBounds() const override {
        MeshFilter* f = get<MeshFilter>();
        return f && f->sharedMesh() ? f->sharedMesh()->bounds() : Bounds();
    }
};

class SkinnedRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    Bounds localBounds() const override { return mesh_ ? mesh_->bounds() : Bounds(); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace platform::render
