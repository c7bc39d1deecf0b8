#include "platform/host/make_engine.hpp"

#include <random>

#include "platform/anim/animator_system.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/codec/crypto.hpp"
#include "platform/core/random.hpp"
#include "platform/host/front_end.hpp"
#include "platform/input/input.hpp"
#include "platform/io/io_system.hpp"
#include "platform/net/net_system.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/render_system.hpp"
#include "platform/services/services_system.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::host {

std::unique_ptr<Engine> makeEngine(EngineConfig config) {
    auto engine = std::make_unique<Engine>(std::move(config));
    // Virtual pacing draws crypto bytes from the identity stream, so runs replay; real time uses OS entropy.
    if (engine->config().pacing == Pacing::Virtual) {
        codec::crypto::setRandomSource([](uint8_t* out, size_t n) {
            if (Engine::currentOrNull()) {
                fillIdentityBytes(out, n);
            } else {
                std::random_device device;
                for (size_t i = 0; i < n; ++i) out[i] = uint8_t(device());
            }
        });
    } else {
        codec::crypto::setRandomSource({});
    }
    engine->addSystem<io::IoSystem>(engine->config().dataRoot);
    engine->addSystem<input::InputSystem>();
    engine->addSystem<physics::PhysicsSystem>();
    engine->addSystem<tween::TweenSystem>();
    engine->addSystem<anim::AnimatorSystem>();
    engine->addSystem<audio::AudioSystem>();
    engine->addSystem<render::RenderSystem>();
    engine->addSystem<ui::UISystem>();
    auto& netSystem = engine->addSystem<net::NetSystem>(engine->config());
    auto& servicesSystem = engine->addSystem<services::ServicesSystem>();
    netSystem.setReachability([&servicesSystem] { return servicesSystem.network().isReachable(); });
    engine->addSystem<HostSystem>();
    return engine;
}

}  // namespace platform::host
