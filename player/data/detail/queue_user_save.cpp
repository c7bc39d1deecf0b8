/*
 * Forwards a save request to the current host's save manager, and drops it silently when either
 * one is null.
 */
#include "player/data/detail/queue_user_save.hpp"

#include "player/persistence/save_manager.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph::detail {

void QueueUserLocalSaveAndServerSync() {
    PlayerHost* application = PlayerHost::Current();
    if (application && application->m_SaveManager)
        application->m_SaveManager->QueueUserLocalSaveAndServerSync();
}

}  // namespace kvo::zeph::detail
