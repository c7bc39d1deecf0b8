#include "platform/render/renderer.hpp"

#include <algorithm>

#include "platform/core/transform.hpp"
#include "platform/render/render_system.hpp"

namespace platform::render {

Renderer::Renderer() {
    if (RenderSystem* s = findSystem()) s->renderers_.push_back(this);
}

Renderer::~Renderer() {
    if (RenderSystem* s = findSystem()) std::erase(s->renderers_, this);
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        owned_[0] = false;
    }
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i] || !materials_[i]) continue;
        auto copy = std::make_shared<Material>(*materials_[i]);
        copy->setName(materials_[i]->name() + " (Instance)");
        materials_[i] = std::move(copy);
        owned_[i] = true;
    }
    return materials_;
}

std::shared_ptr<Material> Renderer::material() {
    auto all = materials();
    return all.empty() ? nullptr : all[0];
}

Bounds Renderer::bounds() const {
    Bounds local = localBounds();
    Mat4 m = transform().localToWorld();
    Vec3 lo = local.min(), hi = local.max();
    Bounds out;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        Vec3 w = Vec3(m * Vec4(corner, 1.0f));
        if (first) {
            out = Bounds(w, Vec3(0.0f));
            first = false;
        } else {
            out.encapsulate(w);
        }
    }
    return out;
}

}  // namespace platform::render
