#pragma once
// The id of the game actor record.

namespace kvo::zeph {

class GameActorConstants {
public:
    GameActorConstants() = delete;

    static constexpr const char* ID_GAME_ACTOR = "game_actor";
};

}  // namespace kvo::zeph
