#include "platform/render/sprite_atlas.hpp"

namespace platform::render {

bool SpriteAtlas::add(const std::string& spriteName, std::shared_ptr<Sprite> sprite) {
    return sprites_.emplace(spriteName, std::move(sprite)).second;
}

std::shared_ptr<Sprite> SpriteAtlas::getSprite(const std::string& spriteName) const {
    auto it = sprites_.find(spriteName);
    return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (auto& [n, s] : sprites_) out.push_back(n);
    return out;
}

}  // namespace platform::render
