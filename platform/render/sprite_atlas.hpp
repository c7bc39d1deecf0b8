#pragma once
// A named set of sprites.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/resources.hpp"
#include "platform/render/sprite.hpp"

namespace platform::render {

class SpriteAtlas : public Asset {
public:
    explicit SpriteAtlas(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // False, and no change, when the name is taken.
    bool add(const std::string& spriteName, std::shared_ptr<Sprite> sprite);
    // Exact, case-sensitive; null when missing.
    std::shared_ptr<Sprite> getSprite(const std::string& spriteName) const;
    bool has(const std::string& spriteName) const { return sprites_.count(spriteName) != 0; }
    int spriteCount() const { return int(sprites_.size()); }
    // Sorted.
    std::vector<std::string> names() const;

private:
    std::string name_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace platform::render
