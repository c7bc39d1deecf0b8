#pragma once
// The game-over prompt as the run sees it: opened while an ending plays, it starts its cards
// when asked (or by itself when the player skips) and says so once.
#include "platform/core/event.hpp"

namespace kvo::zeph {

class IGameOverPrompt {
public:
    virtual ~IGameOverPrompt() = default;

    // Raised once, when the cards begin.
    platform::Event<> OnBeginShowingCards;

    // Starts the cards once the prompt has played in; later calls do nothing.
    virtual void BeginShowingCards() = 0;
};

}  // namespace kvo::zeph
