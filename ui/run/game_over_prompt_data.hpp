#pragma once
// What the game-over prompt is opened with: whether the run ended in the player's win.

namespace kvo::zeph {

struct GameOverPromptData {
    bool DidPlayerWin = false;
};

}  // namespace kvo::zeph
