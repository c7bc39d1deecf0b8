#include "framework/core/v_behaviour.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/reset.hpp"

namespace velmo {

namespace {
bool s_IsAppQuitting = false;
bool s_QuitSubscribed = false;

void SubscribeToQuitting() {
    if (s_QuitSubscribed) return;
    s_QuitSubscribed = true;
    platform::Engine::current().app().quitting.add([] { s_IsAppQuitting = true; });
}
}  // namespace

PLATFORM_RESET_HOOK(velmoVBehaviour) {
    s_IsAppQuitting = false;
    s_QuitSubscribed = false;
}

VBehaviour::VBehaviour(platform::Hooks hooks) : Component(hooks) { SubscribeToQuitting(); }

bool VBehaviour::IsAppQuitting() {
    SubscribeToQuitting();
    return s_IsAppQuitting;
}

void VBehaviour::Dispose() {
    if (m_IsDisposed) return;
    DisposeSelf();
    m_IsDisposed = true;
    if (!m_IsSceneObjectDestroyed) {
        m_IsSceneObjectDestroyed = true;
        platform::destroy(&object());
    }
}

void VBehaviour::onDestroy() {
    if (m_IsSceneObjectDestroyed) return;
    m_IsSceneObjectDestroyed = true;
    Dispose();
}

}  // namespace velmo
