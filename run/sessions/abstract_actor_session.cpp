#include "run/sessions/abstract_actor_session.hpp"

#include <utility>

#include "platform/core/reset.hpp"

namespace kvo::zeph {

namespace {
uint32_t sz_SessionUID = 0;
}  // namespace

PLATFORM_RESET_HOOK(kvoZephAbstractActorSession) {
    sz_SessionUID = 0;
}

uint32_t AbstractActorSession::GetSessionUniqueID() {
    sz_SessionUID = sz_SessionUID == 4294967295u ? FIRST_ID : sz_SessionUID + 1u;
    return sz_SessionUID;
}

void AbstractActorSession::ResetSessionUniqueID() {
    sz_SessionUID = 0;
}

AbstractActorSession::AbstractActorSession(std::shared_ptr<AbstractActorDefinition> definition)
    : m_UID(GetSessionUniqueID()), m_Definition(std::move(definition)) {}

}  // namespace kvo::zeph
