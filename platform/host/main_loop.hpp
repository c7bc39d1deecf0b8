#pragma once
// The executable's loop: steps frames, paces them in real-time mode, plays an input script.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/host/input_script.hpp"

namespace platform::host {

struct LoopOptions {
    int64_t maxFrames = 0;   // 0: until quit
    std::string recordPath;  // run record, empty for none
    ClickResolver clickResolver;
    std::function<void(int64_t frame)> afterFrame;
    // Lines the caller adds to the run record after each frame (after afterFrame).
    std::function<std::vector<std::string>()> recordLines;
};

// Returns the process exit code: 0 after a quit or the frame limit, 2 for a script error.
int runMainLoop(Engine& engine, const LoopOptions& options);

}  // namespace platform::host
