/*
 * Reads the session flag once per enabling; a later change of the flag raises nothing by itself.
 */
#include "effects/is_ingame_event.hpp"

#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

void IsIngameEvent::onEnable() {
    if (GameSession::IS_IN_GAME)
        InGame.raise();
    else
        OutOfGame.raise();
}

}  // namespace kvo::zeph
