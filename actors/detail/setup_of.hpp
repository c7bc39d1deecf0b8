#pragma once
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

// The running session's initial setup, or null while no session or definition is installed.
inline const InitialSetupDefinition* SetupOf(const GameDataManager* registry) {
    if (!registry || !registry->GameSession || !registry->GameSession->Definition) return nullptr;
    return registry->GameSession->Definition->InitialSetup.get();
}

}  // namespace kvo::zeph
