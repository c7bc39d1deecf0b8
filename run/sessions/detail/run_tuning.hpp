#pragma once
// The current run's global tuning, as the actor sessions read it.
#include "run/definitions/initial_setup_definition.hpp"

namespace kvo::zeph::detail {

// GameDataManager::Instance()->GameSession->Definition->InitialSetup; throws std::logic_error
// naming the caller when there is no run registry, session, content or tuning record.
const InitialSetupDefinition& RequireRunInitialSetup(const char* caller);

}  // namespace kvo::zeph::detail
