#include "platform/render/material.hpp"

#include "platform/render/texture.hpp"

namespace platform::render {

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : name_(std::move(name)), shader_(std::move(shader)) {
    if (name_.empty() && shader_) name_ = shader_->name();
}

Material::Material(const Material& other)
    : Asset(), name_(other.name_), shader_(other.shader_), props_(other.props_) {}

bool Material::hasProperty(int id) const {
    return props_.has(id) || (shader_ && shader_->hasProperty(id));
}

void Material::setTexture(int id, Texture* texture) {
    setTexture(id, texture ? texture->shared_from_this() : std::shared_ptr<Texture>());
}

std::shared_ptr<Texture> Material::getTexture(int id) const {
    const detail::TextureSlot* s = props_.textureSlot(id);
    return s ? s->texture : nullptr;
}

Vec2 Material::getTextureOffset(int id) const {
    const detail::TextureSlot* s = props_.textureSlot(id);
    return s ? s->offset : Vec2(0.0f);
}

Vec2 Material::getTextureScale(int id) const {
    const detail::TextureSlot* s = props_.textureSlot(id);
    return s ? s->scale : Vec2(1.0f);
}

}  // namespace platform::render
