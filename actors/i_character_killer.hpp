#pragma once
// A kind that can kill the character: the victory command asks it to play its part of the
// character's death and waits for OnHandleCharacterKilledComplete.
#include "framework/core/event_handler_extensions.hpp"

namespace kvo::zeph {

class ICharacterKiller {
public:
    virtual ~ICharacterKiller() = default;

    // Raised with the killer as sender once its part of the death has played.
    virtual velmo::EventHandler& OnHandleCharacterKilledComplete() = 0;
    virtual void OnHandleCharacterKilled() = 0;
};

}  // namespace kvo::zeph
