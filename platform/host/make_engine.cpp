#include "platform/host/make_engine.hpp"

#include "platform/host/front_end.hpp"
#include "platform/input/input.hpp"
#if __has_include("platform/io/io_system.hpp")
#include "platform/io/io_system.hpp"
#define PLATFORM_HAS_IO 1
#endif

namespace platform::host {

std::unique_ptr<Engine> makeEngine(EngineConfig config) {
    auto engine = std::make_unique<Engine>(std::move(config));
#ifdef PLATFORM_HAS_IO
    engine->addSystem<io::IoSystem>(engine->config().dataRoot);
#endif
    engine->addSystem<input::InputSystem>();
    engine->addSystem<HostSystem>();
    return engine;
}

}  // namespace platform::host
