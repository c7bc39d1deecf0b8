#pragma once
// Sprites of the run's screens by lookup key and name. A lookup whose library is not in memory is
// logged and gives no sprite, like a name the lookup lacks: the image shows nothing and the run
// goes on.
#include <exception>
#include <memory>
#include <string>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "platform/core/log.hpp"
#include "platform/render/sprite.hpp"

namespace kvo::zeph::detail {

inline velmo::SpriteAtlasLookup* FindSpriteLookup(const std::string& key) {
    try {
        return velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(key);
    } catch (const std::exception& e) {
        platform::log::error(e.what());
        return nullptr;
    }
}

inline std::shared_ptr<platform::render::Sprite> SpriteFrom(velmo::SpriteAtlasLookup* lookup,
                                                            const std::string& name) {
    return lookup ? lookup->GetSpriteByName(name) : nullptr;
}

}  // namespace kvo::zeph::detail
