#pragma once
// Sprite name to sprite: the table of a sprite atlas lookup.
#include <memory>
#include <string>

#include "framework/collections/simple_engine_serializable_dictionary.hpp"
#include "platform/render/sprite.hpp"

namespace velmo::data {

class SerializableStringSpriteDictionary
    : public SimpleEngineSerializableDictionary<std::string, std::shared_ptr<platform::render::Sprite>> {
public:
    // Orders two sprites by name as the culture compares text: letters without regard to case
    // first, then lower case before upper case. 0 when either sprite is missing.
    static int SortSprites(const platform::render::Sprite* left, const platform::render::Sprite* right);
};

}  // namespace velmo::data
