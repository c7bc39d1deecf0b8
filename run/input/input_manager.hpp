#pragma once
// The hub of the character's intents and of the run's pause and resume requests. The HUD's
// controls raise them; the run's environment listens while a run exists.
#include <memory>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"

namespace kvo::zeph {

class InputManager : public velmo::VAbstractDisposable {
public:
    // The hub, made on first use (and again after a disposal).
    static std::shared_ptr<InputManager> Instance();
    // Whether a hub exists now; does not make one.
    static bool HasInstance();

    platform::Event<> OnCharacterFireWeapon;
    platform::Event<> OnCharacterJump;
    platform::Event<> OnCharacterStomp;
    platform::Event<> OnCharacterChangeLaneRight;
    platform::Event<> OnCharacterChangeLaneLeft;
    platform::Event<> OnGamePaused;
    platform::Event<> OnGameResumed;

    // Each raises its event when it has subscribers.
    void DispatchCharacterJump();
    void DispatchCharacterStomp();
    void DispatchCharacterChangeLaneLeft();
    void DispatchCharacterChangeLaneRight();
    void DispatchCharacterFireWeapon();
    void DispatchGamePaused();
    void DispatchGameResumed();

    void Dispose() override;

    // Every subscriber count of the seven events together.
    size_t SubscriberCount() const;

protected:
    // Drops every subscriber and clears the instance; the next user makes a new hub.
    void DisposeSelf() override;
};

}  // namespace kvo::zeph
