#pragma once
// The sync of the player record under its own log prefix; nothing creates it.
#include <string>

#include "player/cloud/sync_user_data_command.hpp"

namespace kvo::zeph {

class SyncBackupUserDataCommand : public SyncUserDataCommand {
public:
    SyncBackupUserDataCommand() = default;

    std::string LogPrefix() const override { return "SYNC BACKUP USER DATA"; }
};

}  // namespace kvo::zeph
