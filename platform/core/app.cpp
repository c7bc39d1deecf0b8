#include "platform/core/app.hpp"

#include "platform/core/engine.hpp"

namespace platform {

void AppLifecycle::quit() { quitRequested_ = true; }

void AppControl::pause() {
    Engine& e = Engine::current();
    e.dispatcher().post([&e] {
        e.deliverFocus(false);
        e.deliverPause(true);
    });
}

void AppControl::resume() {
    Engine& e = Engine::current();
    e.dispatcher().post([&e] {
        e.deliverPause(false);
        e.deliverFocus(true);
    });
}

void AppControl::quit() { Engine::current().app().quit(); }

}  // namespace platform
