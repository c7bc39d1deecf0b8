#pragma once
// A pooled actor held across frames together with the session it carried when it was taken: it
// reads null once the actor is destroyed, has left play or carries another session (the pool
// handed it out again).
#include <cstdint>

#include "platform/core/ref.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

template <typename T>
class PooledActorRef {
public:
    PooledActorRef() = default;
    PooledActorRef(std::nullptr_t) {}
    PooledActorRef(T* actor) : m_Actor(actor), m_SessionUID(SessionUIDOf(actor)) {}

    T* get() const {
        T* actor = m_Actor.get();
        if (!actor || m_SessionUID == 0 || actor->HasBeenFlaggedForCulling() ||
            SessionUIDOf(actor) != m_SessionUID)
            return nullptr;
        return actor;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    uint32_t SessionUID() const { return m_SessionUID; }
    void reset() { *this = PooledActorRef(); }

private:
    static uint32_t SessionUIDOf(const T* actor) {
        return actor && actor->Session() ? actor->Session()->UID() : 0;
    }

    platform::Ref<T> m_Actor;
    uint32_t m_SessionUID = 0;
};

}  // namespace kvo::zeph
