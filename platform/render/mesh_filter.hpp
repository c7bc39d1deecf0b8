#pragma once
// The mesh of a scene object: a shared mesh, or this object's own copy once mesh() is asked for.
#include <memory>

#include "platform/core/component.hpp"
#include "platform/render/mesh.hpp"

namespace platform::render {

class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return shared_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) {
        shared_ = std::move(mesh);
        owned_ = false;
    }
    // This object's own copy, named "<name> Instance", made on first use (an empty mesh without one).
    const std::shared_ptr<Mesh>& mesh();
    // Takes the mesh as this object's own.
    void setMesh(std::shared_ptr<Mesh> mesh) {
        shared_ = std::move(mesh);
        owned_ = true;
    }

private:
    std::shared_ptr<Mesh> shared_;
    bool owned_ = false;
};

}  // namespace platform::render
