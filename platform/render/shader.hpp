#pragma once
// Shaders by name, shader property ids, and the global shader values.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.hpp"
#include "platform/math/vector.hpp"

namespace platform::render {

class Shader {
public:
    Shader(std::string name, std::vector<std::string> propertyNames);

    // Registers (or replaces) a shader of this engine.
    static std::shared_ptr<Shader> define(std::string name, std::vector<std::string> propertyNames);
    // Null for unknown names; a miss is remembered until the name is defined.
    static std::shared_ptr<Shader> find(std::string_view name);

    // Stable ids in order of first use, for the life of the process (cleared by the reset hooks).
    static int propertyToId(std::string_view name);
    // Empty for an id never handed out.
    static std::string propertyName(int id);

    static void setGlobalFloat(int id, float v);
    static void setGlobalFloat(std::string_view name, float v) { setGlobalFloat(propertyToId(name), v); }
    static void setGlobalVector(int id, Vec4 v);
    static void setGlobalVector(std::string_view name, Vec4 v) { setGlobalVector(propertyToId(name), v); }
    static void setGlobalColor(int id, const Color& c) { setGlobalVector(id, c.toVec4()); }
    static void setGlobalColor(std::string_view name, const Color& c) {
        setGlobalColor(propertyToId(name), c);
    }
    // Unset globals read as 0.
    static float getGlobalFloat(int id);
    static float getGlobalFloat(std::string_view name) { return getGlobalFloat(propertyToId(name)); }
    static Vec4 getGlobalVector(int id);
    static Vec4 getGlobalVector(std::string_view name) { return getGlobalVector(propertyToId(name)); }
    static Color getGlobalColor(int id) { return Color::fromVec4(getGlobalVector(id)); }
    static Color getGlobalColor(std::string_view name) { return getGlobalColor(propertyToId(name)); }

    const std::string& name() const { return name_; }
    bool hasProperty(int id) const;
    bool hasProperty(std::string_view name) const { return hasProperty(propertyToId(name)); }
    const std::vector<int>& propertyIds() const { return propertyIds_; }

private:
    std::string name_;
    std::vector<int> propertyIds_;
};

}  // namespace platform::render
