// zeph: runs the game headless on the platform's engine.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "app/boot_scene.hpp"
#include "app/game_libraries.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "platform/codec/json/enum_names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/host/input_script.hpp"
#include "platform/host/main_loop.hpp"
#include "platform/host/make_engine.hpp"
#include "platform/ui/click_point.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"
#include "run/game/run_driver.hpp"
#include "ui/store/stock_purchase_store.hpp"
#include "ui/store/store_data.hpp"

namespace {

struct Options {
    platform::EngineConfig config;
    int64_t frames = 300;
    std::string record;
    bool stage = false;
    kvo::zeph::EpisodeType episode = kvo::zeph::EpisodeType::CITY;
    kvo::zeph::EpisodeStageType episodeStage = kvo::zeph::EpisodeStageType::STAGE_1;
};

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zeph";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/zeph";
    return "zeph-data";
}

constexpr const char* kHelp =
    "usage: zeph [options]\n"
    "Runs the game headless.\n"
    "  --data-dir DIR   folder for saves, preferences and caches (default: $XDG_DATA_HOME/zeph)\n"
    "  --seed N         seed of the random generators, 0 to 4294967295 (default: 1)\n"
    "  --frames N       stop after N frames, 1 or more (default: 300)\n"
    "  --input FILE     play the input script FILE\n"
    "  --record FILE    write the run record to FILE: the log, sounds, animations, contacts and\n"
    "                   random state per frame; also the event log of the run played and, after\n"
    "                   every simulated minute, a census of the run's objects, pools and timers\n"
    "  --stage EPISODE STAGE\n"
    "                   play that stage of that world at once (member names: --stage CITY STAGE_1)\n"
    "                   (arrow keys and space in the input script steer: lanes, jump, stomp, fire)\n"
    "A run played (with --stage, or each one started from the main menu or the game over's replay;\n"
    "swipes and taps on its touch surface steer) prints its summary line and its counts when its\n"
    "world goes or at the end:\n"
    "  run <EPISODE> <STAGE> <WIN|LOSS|UNFINISHED> boss_hp=<n>/<total> hp=<n>/<total> meters=<n>\n"
    "  frames=<n> log=<16 hex digits>\n"
    "  counts spawns=<n> pickups=<n> contacts=<n>\n"
    "  --realtime       pace frames in real time instead of as fast as possible\n"
    "  --help           show this text and exit\n";

// Whole decimal numbers only, within [lo, hi].
bool parseWhole(const std::string& text, uint64_t lo, uint64_t hi, uint64_t& out) {
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    uint64_t v = std::stoull(text);
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

enum class Parsed { Run, Help, Bad };

Parsed parse(int argc, char** argv, Options& o) {
    o.config.dataRoot = defaultDataDir();
    o.config.bootScene = kvo::zeph::BOOT_SCENE;
    auto bad = [](const std::string& text) {
        std::cerr << "zeph: " << text << " (see zeph --help)\n";
        return Parsed::Bad;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") return Parsed::Help;
        if (a == "--realtime") {
            o.config.pacing = platform::Pacing::RealTime;
            continue;
        }
        if (a == "--stage") {
            if (i + 2 >= argc) return bad("--stage needs a world and a stage");
            const std::string episode = argv[++i];
            const std::string stage = argv[++i];
            auto e = platform::codec::json::enumFromName<kvo::zeph::EpisodeType>(episode);
            if (!e) return bad("--stage takes a world (CITY, JUNKYARD, LIBRARY, PIRATE), not " + episode);
            auto s = platform::codec::json::enumFromName<kvo::zeph::EpisodeStageType>(stage);
            if (!s) return bad("--stage takes a stage such as STAGE_1 or NIGHTMARE, not " + stage);
            o.stage = true;
            o.episode = *e;
            o.episodeStage = *s;
            continue;
        }
        bool takesValue =
            a == "--data-dir" || a == "--seed" || a == "--frames" || a == "--input" || a == "--record";
        if (!takesValue) return bad("unknown option " + a);
        if (i + 1 >= argc) return bad(a + " needs a value");
        std::string v = argv[++i];
        uint64_t n = 0;
        if (a == "--seed") {
            if (!parseWhole(v, 0, UINT32_MAX, n))
                return bad("--seed takes a whole number from 0 to 4294967295, not " + v);
            o.config.seed = uint32_t(n);
        } else if (a == "--frames") {
            if (!parseWhole(v, 1, INT64_MAX, n))
                return bad("--frames takes a whole number of at least 1, not " + v);
            o.frames = int64_t(n);
        } else if (v.empty()) {
            return bad(a + " needs a non-empty value");
        } else if (a == "--data-dir") {
            o.config.dataRoot = v;
        } else if (a == "--input") {
            // A script that cannot be read or parsed stops the start with one line.
            std::ifstream in(v);
            std::stringstream text;
            if (in) text << in.rdbuf();
            if (!in) return bad("--input cannot read " + v);
            try {
                platform::host::parseInputScript(text.str());
            } catch (const platform::host::ScriptError& e) {
                return bad("--input " + v + ", " + e.what());
            }
            o.config.inputScript = v;
        } else {
            if (!std::ofstream(v, std::ios::app)) return bad("--record cannot write " + v);
            o.record = v;
        }
    }
    return Parsed::Run;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    switch (parse(argc, argv, options)) {
        case Parsed::Help:
            std::cout << kHelp;
            return 0;
        case Parsed::Bad:
            return 2;
        case Parsed::Run:
            break;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.config.dataRoot, ec);
    if (ec) {
        std::cerr << "zeph: cannot use the data folder " << options.config.dataRoot << ": " << ec.message()
                  << "\n";
        return 1;
    }

    auto engine = platform::host::makeEngine(options.config);
    engine->logs().setStderr(true);
    velmo::registerBuiltIns(engine->resources());
    kvo::zeph::RegisterGameLibraries(engine->resources(), engine->templates());
    platform::log::info("[ZEPH] - Data folder " + options.config.dataRoot);

    // A stage played at once skips the title and its start-up flow.
    if (options.stage) kvo::zeph::ZEPHApplication::ShowPreloaderOnStart = false;
    kvo::zeph::DefineBootScene(engine->scenes());

    platform::host::LoopOptions loop;
    loop.maxFrames = options.frames;
    loop.recordPath = options.record;
    loop.clickResolver = platform::ui::clickPoint;
    // A stage played at once starts its run; otherwise every run the player starts from the menu
    // (or from the game over's replay) is followed the same way, one after the other.
    auto driver = std::make_unique<kvo::zeph::RunDriver>(options.episode, options.episodeStage);
    bool begun = false;
    // Counts the drivers made, so the run record starts over with each run's log.
    int64_t followed = 0;
    {
        platform::Engine* running = engine.get();
        const uint32_t seed = options.config.seed;
        const bool stage = options.stage;
        const kvo::zeph::EpisodeType episode = options.episode;
        const kvo::zeph::EpisodeStageType episodeStage = options.episodeStage;
        loop.afterFrame = [&driver, &begun, &followed, running, seed, stage, episode, episodeStage](int64_t) {
            if (!stage && begun && driver->IsRunGone()) {
                // The run's world went: its lines now, and the next run is followed afresh.
                if (driver->HasRunStarted())
                    std::cout << driver->Summary() << "\n" << driver->Counts() << std::endl;
                driver = std::make_unique<kvo::zeph::RunDriver>(episode, episodeStage);
                ++followed;
                begun = false;
            }
            if (!begun && kvo::zeph::ZEPHApplication::Instance())
                begun = stage ? driver->Begin(seed) : driver->Follow(seed);
            driver->AfterFrame();
            if (stage && driver->IsEnded()) running->app().quit();
        };
        // The run's event log goes into the run record as it grows, and after every simulated
        // minute of the run a census of what it holds and of each of its pools.
        loop.recordLines = [&driver, &followed, current = int64_t(0), written = size_t(0),
                            minutes = int64_t(0)]() mutable {
            if (current != followed) {
                current = followed;
                written = 0;
                minutes = 0;
            }
            std::vector<std::string> lines;
            const std::vector<kvo::zeph::RunEvent>& log = driver->Log();
            for (; written < log.size(); ++written) lines.push_back("run " + log[written].ToString());
            constexpr int64_t FRAMES_PER_MINUTE = 3600;
            if (driver->IsRunning() && driver->Frames() >= (minutes + 1) * FRAMES_PER_MINUTE) {
                ++minutes;
                lines.push_back("census minute=" + std::to_string(minutes) + " " +
                                kvo::zeph::RunDriver::Census());
                lines.push_back("pools minute=" + std::to_string(minutes) + " " +
                                kvo::zeph::RunDriver::PoolCensus());
            }
            return lines;
        };
    }
    // The store is stocked once the application has its built-in data, before it asks for products.
    loop.afterFrame = [stocked = false, next = loop.afterFrame](int64_t frame) mutable {
        kvo::zeph::ZEPHApplication* application = kvo::zeph::ZEPHApplication::Instance();
        if (!stocked && application && application->AppData() && application->AppData()->Store) {
            kvo::zeph::StockPurchaseStore(*application->AppData()->Store);
            stocked = true;
        }
        if (next) next(frame);
    };
    int code = platform::host::runMainLoop(*engine, loop);
    platform::log::info("[ZEPH] - Stopped after " + std::to_string(engine->frameIndex()) + " frames");
    if (options.stage || driver->HasRunStarted())
        std::cout << driver->Summary() << "\n" << driver->Counts() << std::endl;
    return code;
}
