/*
 * Checks the player's record for the starting grant, gives the Ink if it is missing, and completes
 * in the same call whatever the outcome.
 */
#include "app/commands/check_for_starting_ink_command.hpp"

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "player/data/ink_earn_type.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/initial_setup_definition.hpp"

namespace kvo::zeph {

void CheckForStartingInkCommand::ExecuteActual() {
    if (ZEPHApplication* app = ZEPHApplication::Instance()) {
        std::shared_ptr<UserData> userData = app->UserData();
        if (!userData->HasReceivedStartingInk()) {
            std::shared_ptr<AppData> appData = app->AppData();
            // Each link is tested before the next is followed; if one is null, the amount is 0.
            const bool hasSetup = appData && appData->GameDefinition && appData->GameDefinition->InitialSetup;
            userData->GiveInk(hasSetup ? appData->GameDefinition->InitialSetup->StartingInk : 0,
                              InkEarnType::STARTING_INK);
            // The mark is set after a grant of 0 as well, so later runs skip the player.
            userData->SetHasReceivedStartingInk(true);
        }
    }
    CompleteCommand();
}

}  // namespace kvo::zeph
