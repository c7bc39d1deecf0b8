#include "platform/host/main_loop.hpp"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/host/run_recorder.hpp"

namespace platform::host {

int runMainLoop(Engine& engine, const LoopOptions& options) {
    std::unique_ptr<ScriptPlayer> player;
    const std::string& scriptPath = engine.config().inputScript;
    if (!scriptPath.empty()) {
        std::ifstream in(scriptPath);
        if (!in) {
            log::error("[Platform Host] - Cannot read input script " + scriptPath);
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        try {
            player = std::make_unique<ScriptPlayer>(parseInputScript(text.str()));
        } catch (const ScriptError& e) {
            log::error("[Platform Host] - Input script " + scriptPath + ", " + e.what());
            return 2;
        }
        player->setClickResolver(options.clickResolver);
    }
    std::unique_ptr<RunRecorder> recorder;
    if (!options.recordPath.empty()) recorder = std::make_unique<RunRecorder>(engine, options.recordPath);

    engine.boot();
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    while (!engine.hasQuit()) {
        if (options.maxFrames > 0 && engine.frameIndex() >= options.maxFrames) break;
        if (player) {
            try {
                player->beforeFrame(engine.frameIndex() + 1);
            } catch (const ScriptError& e) {
                log::error("[Platform Host] - Input script stopped the run at " + std::string(e.what()));
                return 2;
            }
        }
        engine.step();
        if (recorder) recorder->flush();
        if (options.afterFrame) options.afterFrame(engine.frameIndex());
        if (recorder && options.recordLines) {
            for (const std::string& line : options.recordLines()) recorder->append(line);
        }
        if (engine.config().pacing == Pacing::RealTime) {
            next += std::chrono::nanoseconds(int64_t(engine.config().frameDelta * 1e9));
            std::this_thread::sleep_until(next);
        }
    }
    return 0;
}

}  // namespace platform::host
