/*
 * Keeps one shared hub in a static pointer, makes it on demand and forwards each dispatch call to
 * the matching event. Disposal clears the events first and then the pointer, so code that asks for
 * the hub later gets a fresh one without the old subscribers and has to subscribe again.
 */
#include "run/input/input_manager.hpp"

#include "platform/core/reset.hpp"

namespace kvo::zeph {

namespace {
std::shared_ptr<InputManager> s_Instance;

void Dispatch(const platform::Event<>& event) {
    if (!event.empty()) event.raise();
}
}  // namespace

// Releases the static reference without calling Dispose; a holder of the old pointer keeps a hub
// that Instance no longer returns.
PLATFORM_RESET_HOOK(kvoZephInputManager) {
    s_Instance.reset();
}

std::shared_ptr<InputManager> InputManager::Instance() {
    if (!s_Instance) s_Instance = std::make_shared<InputManager>();
    return s_Instance;
}

bool InputManager::HasInstance() {
    return s_Instance != nullptr;
}

void InputManager::DispatchCharacterJump() {
    Dispatch(OnCharacterJump);
}
void InputManager::DispatchCharacterStomp() {
    Dispatch(OnCharacterStomp);
}
void InputManager::DispatchCharacterChangeLaneLeft() {
    Dispatch(OnCharacterChangeLaneLeft);
}
void InputManager::DispatchCharacterChangeLaneRight() {
    Dispatch(OnCharacterChangeLaneRight);
}
void InputManager::DispatchCharacterFireWeapon() {
    Dispatch(OnCharacterFireWeapon);
}
void InputManager::DispatchGamePaused() {
    Dispatch(OnGamePaused);
}
void InputManager::DispatchGameResumed() {
    Dispatch(OnGameResumed);
}

size_t InputManager::SubscriberCount() const {
    return OnCharacterFireWeapon.count() + OnCharacterJump.count() + OnCharacterStomp.count() +
           OnCharacterChangeLaneRight.count() + OnCharacterChangeLaneLeft.count() + OnGamePaused.count() +
           OnGameResumed.count();
}

void InputManager::Dispose() {
    // The instance may be the last owner: it stays alive until the disposal is done.
    std::shared_ptr<InputManager> keep = s_Instance;
    VAbstractDisposable::Dispose();
}

void InputManager::DisposeSelf() {
    // The events are listed by hand, here and in SubscriberCount; a new event left out here would
    // keep its subscribers after disposal.
    for (platform::Event<>* event :
         {&OnCharacterFireWeapon, &OnCharacterJump, &OnCharacterStomp, &OnCharacterChangeLaneRight,
          &OnCharacterChangeLaneLeft, &OnGamePaused, &OnGameResumed})
        event->clear();
    // A hub that is not the current one leaves the static pointer alone, so disposing it does not
    // take away the hub in use.
    if (s_Instance.get() == this) s_Instance.reset();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
