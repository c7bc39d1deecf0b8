#pragma once
// Typed shader property values by property id: shared by materials, property blocks and globals.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/vector.hpp"

namespace platform::render {
class Texture;
}

namespace platform::render::detail {

struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vec2 offset{0.0f};
    Vec2 scale{1.0f};
};

class PropertyTable {
public:
    void setFloat(int id, float v);
    void setVector(int id, Vec4 v);
    void setTexture(int id, std::shared_ptr<Texture> texture);
    void setTextureOffset(int id, Vec2 offset);
    void setTextureScale(int id, Vec2 scale);

    std::optional<float> getFloat(int id) const;
    std::optional<Vec4> getVector(int id) const;
    const TextureSlot* textureSlot(int id) const;

    bool has(int id) const { return values_.count(id) != 0; }
    bool empty() const { return values_.empty(); }
    void clear() { values_.clear(); }
    // Ids in ascending order.
    std::vector<int> ids() const;

private:
    enum class Kind { Float, Vector, Texture };
    struct Value {
        Kind kind = Kind::Float;
        float f = 0.0f;
        Vec4 v{0.0f};
        TextureSlot tex;
    };
    Value& slot(int id, Kind kind);
    std::map<int, Value> values_;
};

}  // namespace platform::render::detail
