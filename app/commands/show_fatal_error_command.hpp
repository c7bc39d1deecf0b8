#pragma once
// The fatal-error dialog. Its OK button restarts the game, or, when the player data is to be
// wiped, logs the player out first (which saves and syncs when it can, wipes the local player
// data and restarts). The command never completes: the restart ends it.
#include <string>

#include "app/abstract_log_command.hpp"

namespace kvo::zeph {

class ShowFatalErrorCommand : public AbstractLogCommand {
public:
    explicit ShowFatalErrorCommand(bool shouldWipeUserData) : m_ShouldWipeUserData(shouldWipeUserData) {}

    std::string LogColor() const override { return "#229999"; }
    std::string LogPrefix() const override { return "FATAL ERROR"; }

    bool ShouldWipeUserData() const { return m_ShouldWipeUserData; }

protected:
    void ExecuteActual() override;

private:
    bool m_ShouldWipeUserData;
};

}  // namespace kvo::zeph
