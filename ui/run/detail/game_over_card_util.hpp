#pragma once
// Small lookups the game-over cards share: copy texts, sprites of loaded lookups and the run's
// definitions.
#include <memory>
#include <string>

namespace platform::render {
class Sprite;
}

namespace kvo::zeph {
class UserData;
}

namespace kvo::zeph::detail {

// The copy of the key, or the key without a copy store.
std::string GameOverCopy(const std::string& key);
// The sprite of that name from a loaded lookup; none (with a warning) when the lookup is missing.
std::shared_ptr<platform::render::Sprite> GameOverSprite(const std::string& lookupKey,
                                                         const std::string& name);
// The player's record, or none before it is installed.
std::shared_ptr<UserData> GameOverUserData();

}  // namespace kvo::zeph::detail
