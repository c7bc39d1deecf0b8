/*
 * Fetches copy, sprites and the player's record for the game-over cards, and falls back when a
 * source is absent: copy becomes its key, the other two become null, which callers have to handle.
 */
#include "ui/run/detail/game_over_card_util.hpp"

#include <exception>

#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/log.hpp"

namespace kvo::zeph::detail {

std::string GameOverCopy(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

std::shared_ptr<platform::render::Sprite> GameOverSprite(const std::string& lookupKey,
                                                         const std::string& name) {
    // A card without a lookup key gets no sprite and logs no warning.
    if (lookupKey.empty()) return nullptr;
    try {
        velmo::SpriteAtlasLookup* lookup =
            velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(lookupKey);
        return lookup ? lookup->GetSpriteByName(name) : nullptr;
    } catch (const std::exception& e) {
        platform::log::warning("[GameOverCard] - No sprite lookup " + lookupKey + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<UserData> GameOverUserData() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // The record is asked for only once it is initialized; until then the result is null.
    return app && app->UserDataIsInitialized() ? app->UserData() : nullptr;
}

}  // namespace kvo::zeph::detail
