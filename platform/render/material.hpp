#pragma once
// Materials: a name, a shader and typed shader properties. Always held by shared_ptr.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/resources.hpp"
#include "platform/math/color.hpp"
#include "platform/render/detail/property_table.hpp"
#include "platform/render/shader.hpp"

namespace platform::render {

class Texture;

class Material : public Asset {
public:
    explicit Material(std::shared_ptr<Shader> shader = nullptr, std::string name = {});
    // Copies the name, the shader and every property (not the asset key).
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void setShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    // True when the shader declares the property or the material holds a value for it.
    bool hasProperty(int id) const;
    bool hasProperty(std::string_view name) const { return hasProperty(Shader::propertyToId(name)); }

    // Unset values read as 0, transparent black, the zero vector or no texture.
    void setFloat(int id, float v) { props_.setFloat(id, v); }
    void setFloat(std::string_view name, float v) { setFloat(Shader::propertyToId(name), v); }
    float getFloat(int id) const { return props_.getFloat(id).value_or(0.0f); }
    float getFloat(std::string_view name) const { return getFloat(Shader::propertyToId(name)); }
    void setVector(int id, Vec4 v) { props_.setVector(id, v); }
    void setVector(std::string_view name, Vec4 v) { setVector(Shader::propertyToId(name), v); }
    Vec4 getVector(int id) const { return props_.getVector(id).value_or(Vec4(0.0f)); }
    Vec4 getVector(std::string_view name) const { return getVector(Shader::propertyToId(name)); }
    // Colours share the vector slots.
    void setColor(int id, const Color& c) { setVector(id, c.toVec4()); }
    void setColor(std::string_view name, const Color& c) { setColor(Shader::propertyToId(name), c); }
    Color getColor(int id) const { return Color::fromVec4(getVector(id)); }
    Color getColor(std::string_view name) const { return getColor(Shader::propertyToId(name)); }
    void setTexture(int id, std::shared_ptr<Texture> texture) { props_.setTexture(id, std::move(texture)); }
    // The texture must be owned by a shared_ptr (all engine textures are).
    void setTexture(int id, Texture* texture);
    void setTexture(int id, std::nullptr_t) { props_.setTexture(id, nullptr); }
    void setTexture(std::string_view name, std::shared_ptr<Texture> t) {
        setTexture(Shader::propertyToId(name), std::move(t));
    }
    std::shared_ptr<Texture> getTexture(int id) const;
    std::shared_ptr<Texture> getTexture(std::string_view name) const {
        return getTexture(Shader::propertyToId(name));
    }
    void setTextureOffset(int id, Vec2 offset) { props_.setTextureOffset(id, offset); }
    void setTextureScale(int id, Vec2 scale) { props_.setTextureScale(id, scale); }
    Vec2 getTextureOffset(int id) const;
    Vec2 getTextureScale(int id) const;
    void setTextureOffset(std::string_view name, Vec2 o) { setTextureOffset(Shader::propertyToId(name), o); }
    void setTextureScale(std::string_view name, Vec2 s) { setTextureScale(Shader::propertyToId(name), s); }
    Vec2 getTextureOffset(std::string_view name) const {
        return getTextureOffset(Shader::propertyToId(name));
    }
    Vec2 getTextureScale(std::string_view name) const { return getTextureScale(Shader::propertyToId(name)); }

    // "_MainTex" and "_Color".
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }
    Vec2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
    void setMainTextureOffset(Vec2 o) { setTextureOffset("_MainTex", o); }
    Vec2 mainTextureScale() const { return getTextureScale("_MainTex"); }
    void setMainTextureScale(Vec2 s) { setTextureScale("_MainTex", s); }
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& c) { setColor("_Color", c); }

    const detail::PropertyTable& properties() const { return props_; }

private:
    std::string name_;
    std::shared_ptr<Shader> shader_;
    detail::PropertyTable props_;
};

}  // namespace platform::render
