#pragma once
// The game-over prompt. Only its library list exists so far: the start of a run loads it with the
// game screens.
#include <string>
#include <vector>

namespace kvo::zeph {

class GameSession;

class PromptGameOverController {
public:
    static std::vector<std::string> RequiredLibrariesForGameSessionVO(const GameSession& gameSession);
};

}  // namespace kvo::zeph
