#pragma once
// A component of a sprite-lookup template (asset key ending "_VUSpriteLookup.template") holding
// one table from sprite names to sprites. Fetched as a managed component by that key and asked
// by exact, case-sensitive name.
#include <memory>
#include <string>

#include "framework/collections/serializable_string_sprite_dictionary.hpp"
#include "framework/core/v_behaviour.hpp"
#include "platform/render/sprite.hpp"

namespace velmo {

class SpriteAtlasLookup : public VBehaviour {
public:
    SpriteAtlasLookup() = default;

    // The sprite of that name; a missing name logs an error and gives null.
    std::shared_ptr<platform::render::Sprite> GetSpriteByName(const std::string& _spriteName) const;
    bool HasSpriteByName(const std::string& _spriteName) const;
    // Adds the pair when the name is new; false (and no change) when it is present.
    bool AddSpriteByName(const std::string& _spriteName, std::shared_ptr<platform::render::Sprite> _sprite);
    // The empty name with no sprite.
    void AddEmptyEntry();

private:
    data::SerializableStringSpriteDictionary m_SpriteLookup;
};

}  // namespace velmo
