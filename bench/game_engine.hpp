#pragma once
// A game engine made as zeph makes one: the built-in and the game libraries and the boot scene.
#include <memory>

#include "app/boot_scene.hpp"
#include "app/game_libraries.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "platform/host/make_engine.hpp"

inline std::unique_ptr<platform::Engine> MakeGameEngine(const platform::EngineConfig& config,
                                                        bool showTitle = true) {
    auto engine = platform::host::makeEngine(config);
    velmo::registerBuiltIns(engine->resources());
    kvo::zeph::RegisterGameLibraries(engine->resources(), engine->templates());
    // Set after the engine is made: making it resets the process-wide switches.
    kvo::zeph::ZEPHApplication::ShowPreloaderOnStart = showTitle;
    kvo::zeph::DefineBootScene(engine->scenes());
    return engine;
}
