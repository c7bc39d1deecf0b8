#pragma once
// Sprite name to sprite: the table of a sprite atlas lookup.
#include <memory>
#include <string>

#include "framework/collections/simple_engine_serializable_dictionary.hpp"
#include "platform/render/sprite.hpp"

namespace velmo::data {

class SerializableStringSpriteDictionary
    : public SimpleEngineSerializableDictionary<std::string, std::shared_ptr<platform::render::Sprite>> {};

}  // namespace velmo::data
