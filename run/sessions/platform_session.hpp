#pragma once
// A platform's run state; its definition is read through the base.
#include <memory>
#include <utility>

#include "run/definitions/platform_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class PlatformSession : public AbstractActorSession {
public:
    explicit PlatformSession(std::shared_ptr<PlatformDefinition> definition)
        : AbstractActorSession(std::move(definition)) {}
};

}  // namespace kvo::zeph
