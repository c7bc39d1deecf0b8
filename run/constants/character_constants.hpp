#pragma once
// The characters' ids, their display order and the fixed values of character display.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/rotation.hpp"
#include "platform/math/vector.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/detail/id_map.hpp"

namespace kvo::zeph {

class CharacterConstants {
public:
    CharacterConstants() = delete;

    static constexpr int32_t DEFAULT_LEVEL = 1;
    static constexpr const char* EPISODE_GAME_OVER_LOSE_ICON = "GameOverLose";

    // Given to character models shown in menus, portraits and cards.
    static inline const platform::Quat MODEL_DISPLAY_ROTATION = platform::euler(0.0f, -165.0f, 0.0f);

    static constexpr std::array<CharacterType, 3> CHARACTER_ORDER = {
        CharacterType::NUBBO, CharacterType::GRUMO, CharacterType::VESKA};
    // The character every player owns.
    static constexpr CharacterType FIRST_CHARACTER = CHARACTER_ORDER[0];

    // Fails for a value that is not in the map.
    static std::string GetIDForType(CharacterType type) { return detail::IdForValue(CHARACTER_ID_MAP, type); }
    // The first character whose id is the text; no match fails.
    static CharacterType GetTypeForID(std::string_view id) {
        return detail::ValueForId(CHARACTER_ID_MAP, id, "CHARACTER_ID_MAP");
    }

private:
    static constexpr detail::IdMap<CharacterType, 3> CHARACTER_ID_MAP = {{
        {CharacterType::NUBBO, "character_nubbo"},
        {CharacterType::GRUMO, "character_grumo"},
        {CharacterType::VESKA, "character_veska"},
    }};
};

}  // namespace kvo::zeph
