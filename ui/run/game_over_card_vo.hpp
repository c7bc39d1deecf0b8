#pragma once
// One entry of the game-over prompt's card queue: the card's kind and, for unlocks and offers,
// what it shows.
#include <string>

#include "ui/run/game_over_card_type.hpp"

namespace kvo::zeph {

struct GameOverCardVO {
    GameOverCardType Type = GameOverCardType::WIN;
    // The skin of an unlock card.
    std::string SkinID;
    // The product of an offer card.
    std::string IAPID;

    // The object template of the card; both unlock kinds share one. A value without a template
    // throws std::invalid_argument.
    std::string GetTemplateID() const;
};

}  // namespace kvo::zeph
