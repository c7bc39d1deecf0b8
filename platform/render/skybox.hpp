#pragma once
// The sky a camera clears to: a material on the camera's object.
#include <memory>

#include "platform/core/component.hpp"
#include "platform/render/material.hpp"

namespace platform::render {

class Skybox : public Component {
public:
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

private:
    std::shared_ptr<Material> material_;
};

}  // namespace platform::render
