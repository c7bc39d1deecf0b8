#pragma once
// The boss collision rig's run state; it has no definition.
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class BossCollisionRigSession : public AbstractActorSession {
public:
    BossCollisionRigSession() : AbstractActorSession(nullptr) {}
};

}  // namespace kvo::zeph
