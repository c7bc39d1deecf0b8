/*
 * Narrows the actor's session to a danger's and drops the kill-complete listeners on pooling and
 * disposal, so a reused hazard doesn't notify earlier subscribers.
 */
#include "actors/danger.hpp"

#include "run/sessions/danger_session.hpp"

namespace kvo::zeph {

kvo::zeph::DangerSession* Danger::DangerSession() const {
    return dynamic_cast<kvo::zeph::DangerSession*>(Session().get());
}

void Danger::ResetToPool() {
    m_OnHandleCharacterKilledComplete.clear();
    AbstractActor::ResetToPool();
}

void Danger::DisposeSelf() {
    m_OnHandleCharacterKilledComplete.clear();
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
