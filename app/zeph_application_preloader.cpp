#include <memory>

#include "app/preloader/view_preloader_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/core/reset.hpp"

namespace kvo::zeph {

bool ZEPHApplication::ShowPreloaderOnStart = true;

PLATFORM_RESET_HOOK(zeph_application_show_preloader) {
    ZEPHApplication::ShowPreloaderOnStart = true;
}

void ZEPHApplication::InitPreloaderView() {
    if (!m_ContentManager || !ShowPreloaderOnStart) return;
    m_ContentManager->Show(std::make_shared<ViewPreloaderController>(), false);
}

}  // namespace kvo::zeph
