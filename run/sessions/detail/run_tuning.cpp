#include "run/sessions/detail/run_tuning.hpp"

#include <stdexcept>
#include <string>

#include "run/definitions/game_definition.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph::detail {

const InitialSetupDefinition& RequireRunInitialSetup(const char* caller) {
    GameDataManager* registry = GameDataManager::Instance();
    const char* missing = nullptr;
    if (!registry) {
        missing = "run registry";
    } else if (!registry->GameSession) {
        missing = "game session";
    } else if (!registry->GameSession->Definition) {
        missing = "game definition";
    } else if (!registry->GameSession->Definition->InitialSetup) {
        missing = "initial setup definition";
    }
    if (missing)
        throw std::logic_error(std::string("[") + caller + "] - There is no " + missing + " for this run");
    return *registry->GameSession->Definition->InitialSetup;
}

}  // namespace kvo::zeph::detail
