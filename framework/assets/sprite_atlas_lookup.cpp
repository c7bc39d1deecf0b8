#include "framework/assets/sprite_atlas_lookup.hpp"

#include "platform/core/log.hpp"

namespace velmo {

std::shared_ptr<platform::render::Sprite> SpriteAtlasLookup::GetSpriteByName(
    const std::string& _spriteName) const {
    std::shared_ptr<platform::render::Sprite> sprite;
    if (m_SpriteLookup.TryGetValue(_spriteName, sprite)) return sprite;
    platform::log::error("[SpriteAtlasLookup] Sprite with name " + _spriteName +
                         " doesn't exist in the lookup!");
    return nullptr;
}

bool SpriteAtlasLookup::HasSpriteByName(const std::string& _spriteName) const {
    return m_SpriteLookup.ContainsKey(_spriteName);
}

bool SpriteAtlasLookup::AddSpriteByName(const std::string& _spriteName,
                                        std::shared_ptr<platform::render::Sprite> _sprite) {
    if (m_SpriteLookup.ContainsKey(_spriteName)) return false;
    m_SpriteLookup.Add(_spriteName, std::move(_sprite));
    return true;
}

void SpriteAtlasLookup::AddEmptyEntry() {
    AddSpriteByName("", nullptr);
}

}  // namespace velmo
