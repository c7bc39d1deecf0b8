#pragma once
// The camera rig's run state; it has no definition.
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class CameraRigSession : public AbstractActorSession {
public:
    CameraRigSession() : AbstractActorSession(nullptr) {}
};

}  // namespace kvo::zeph
