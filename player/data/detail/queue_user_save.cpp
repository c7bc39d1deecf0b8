#include "player/data/detail/queue_user_save.hpp"

#include "app/zeph_application.hpp"
#include "player/persistence/save_manager.hpp"

namespace kvo::zeph::detail {

void QueueUserLocalSaveAndServerSync() {
    ZEPHApplication* application = ZEPHApplication::Instance();
    if (application && application->m_SaveManager)
        application->m_SaveManager->QueueUserLocalSaveAndServerSync();
}

}  // namespace kvo::zeph::detail
