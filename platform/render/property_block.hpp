#pragma once
// Per-renderer property overrides: property id -> value, read and written as a whole.
#include <memory>
#include <string_view>

#include "platform/math/color.hpp"
#include "platform/render/detail/property_table.hpp"
#include "platform/render/shader.hpp"

namespace platform::render {

class Texture;

class PropertyBlock {
public:
    bool isEmpty() const { return props_.empty(); }
    void clear() { props_.clear(); }
    bool has(int id) const { return props_.has(id); }

    void setFloat(int id, float v) { props_.setFloat(id, v); }
    void setFloat(std::string_view name, float v) { setFloat(Shader::propertyToId(name), v); }
    float getFloat(int id) const { return props_.getFloat(id).value_or(0.0f); }
    float getFloat(std::string_view name) const { return getFloat(Shader::propertyToId(name)); }
    void setVector(int id, Vec4 v) { props_.setVector(id, v); }
    void setVector(std::string_view name, Vec4 v) { setVector(Shader::propertyToId(name), v); }
    Vec4 getVector(int id) const { return props_.getVector(id).value_or(Vec4(0.0f)); }
    Vec4 getVector(std::string_view name) const { return getVector(Shader::propertyToId(name)); }
    void setColor(int id, const Color& c) { setVector(id, c.toVec4()); }
    void setColor(std::string_view name, const Color& c) { setColor(Shader::propertyToId(name), c); }
    Color getColor(int id) const { return Color::fromVec4(getVector(id)); }
    Color getColor(std::string_view name) const { return getColor(Shader::propertyToId(name)); }
    void setTexture(int id, std::shared_ptr<Texture> t) { props_.setTexture(id, std::move(t)); }
    std::shared_ptr<Texture> getTexture(int id) const {
        const detail::TextureSlot* s = props_.textureSlot(id);
        return s ? s->texture : nullptr;
    }

    const detail::PropertyTable& properties() const { return props_; }

private:
    detail::PropertyTable props_;
};

}  // namespace platform::render
