#include "platform/render/mesh.hpp"

namespace platform::render {

Mesh::Mesh(std::string name, std::vector<Vec3> vertices)
    : name_(std::move(name)), vertices_(std::move(vertices)) {
    recalculateBounds();
}

Mesh::Mesh(const Mesh& other)
    : Asset(),
      name_(other.name_),
      vertices_(other.vertices_),
      bounds_(other.bounds_),
      dynamic_(other.dynamic_) {}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vec3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

}  // namespace platform::render
