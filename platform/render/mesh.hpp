#pragma once
// Meshes: a vertex array and its bounds. Always held by shared_ptr.
#include <string>
#include <vector>

#include "platform/core/resources.hpp"
#include "platform/math/bounds.hpp"
#include "platform/math/vector.hpp"

namespace platform::render {

class Mesh : public Asset {
public:
    explicit Mesh(std::string name = {}, std::vector<Vec3> vertices = {});
    // Copies the name, the vertices, the bounds and the dynamic flag (not the asset key).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    const std::vector<Vec3>& vertices() const { return vertices_; }
    int vertexCount() const { return int(vertices_.size()); }
    // Writing vertices keeps the bounds until recalculateBounds.
    void setVertices(std::vector<Vec3> vertices) { vertices_ = std::move(vertices); }
    const Bounds& bounds() const { return bounds_; }
    void setBounds(const Bounds& b) { bounds_ = b; }
    // The box around every vertex (empty at the origin without vertices).
    void recalculateBounds();

    // Marks the mesh as rewritten often; a flag for the (absent) uploader.
    void markDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

private:
    std::string name_;
    std::vector<Vec3> vertices_;
    Bounds bounds_;
    bool dynamic_ = false;
};

}  // namespace platform::render
