#include "platform/render/detail/property_table.hpp"

#include "platform/render/texture.hpp"

namespace platform::render::detail {

PropertyTable::Value& PropertyTable::slot(int id, Kind kind) {
    Value& v = values_[id];
    if (v.kind != kind) {
        v = Value{};
        v.kind = kind;
    }
    return v;
}

void PropertyTable::setFloat(int id, float v) {
    slot(id, Kind::Float).f = v;
}
void PropertyTable::setVector(int id, Vec4 v) {
    slot(id, Kind::Vector).v = v;
}
void PropertyTable::setTexture(int id, std::shared_ptr<Texture> texture) {
    slot(id, Kind::Texture).tex.texture = std::move(texture);
}
void PropertyTable::setTextureOffset(int id, Vec2 offset) {
    slot(id, Kind::Texture).tex.offset = offset;
}
void PropertyTable::setTextureScale(int id, Vec2 scale) {
    slot(id, Kind::Texture).tex.scale = scale;
}

std::optional<float> PropertyTable::getFloat(int id) const {
    auto it = values_.find(id);
    if (it == values_.end() || it->second.kind != Kind::Float) return std::nullopt;
    return it->second.f;
}

std::optional<Vec4> PropertyTable::getVector(int id) const {
    auto it = values_.find(id);
    if (it == values_.end() || it->second.kind != Kind::Vector) return std::nullopt;
    return it->second.v;
}

const TextureSlot* PropertyTable::textureSlot(int id) const {
    auto it = values_.find(id);
    if (it == values_.end() || it->second.kind != Kind::Texture) return nullptr;
    return &it->second.tex;
}

std::vector<int> PropertyTable::ids() const {
    std::vector<int> out;
    out.reserve(values_.size());
    for (auto& [id, v] : values_) out.push_back(id);
    return out;
}

}  // namespace platform::render::detail
