// zeph: runs the game headless on the platform's engine.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/boot_scene.hpp"
#include "app/game_libraries.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/host/main_loop.hpp"
#include "platform/host/make_engine.hpp"
#include "platform/ui/click_point.hpp"

namespace {

struct Options {
    platform::EngineConfig config;
    int64_t frames = 300;
    std::string record;
};

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zeph";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/zeph";
    return "zeph-data";
}

void usage() {
    std::cerr << "usage: zeph [--data-dir DIR] [--seed N] [--frames N] [--input FILE] [--record FILE] [--realtime]\n";
}

bool parse(int argc, char** argv, Options& o) {
    o.config.dataRoot = defaultDataDir();
    o.config.bootScene = kvo::zeph::BOOT_SCENE;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        try {
            if (a == "--data-dir" && value(v)) {
                o.config.dataRoot = v;
            } else if (a == "--seed" && value(v)) {
                o.config.seed = uint32_t(std::stoul(v));
            } else if (a == "--frames" && value(v)) {
                o.frames = std::stoll(v);
            } else if (a == "--input" && value(v)) {
                o.config.inputScript = v;
            } else if (a == "--record" && value(v)) {
                o.record = v;
            } else if (a == "--realtime") {
                o.config.pacing = platform::Pacing::RealTime;
            } else {
                return false;
            }
        } catch (const std::exception&) {
            std::cerr << "zeph: bad value for " << a << ": " << v << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.config.dataRoot, ec);
    if (ec) {
        std::cerr << "zeph: cannot use the data folder " << options.config.dataRoot << ": " << ec.message() << "\n";
        return 1;
    }

    auto engine = platform::host::makeEngine(options.config);
    engine->logs().setStderr(true);
    velmo::registerBuiltIns(engine->resources());
    kvo::zeph::RegisterGameLibraries(engine->resources(), engine->templates());
    platform::log::info("[ZEPH] - Data folder " + options.config.dataRoot);

    kvo::zeph::DefineBootScene(engine->scenes());

    platform::host::LoopOptions loop;
    loop.maxFrames = options.frames;
    loop.recordPath = options.record;
    loop.clickResolver = platform::ui::clickPoint;
    int code = platform::host::runMainLoop(*engine, loop);
    platform::log::info("[ZEPH] - Stopped after " + std::to_string(engine->frameIndex()) + " frames");
    return code;
}
