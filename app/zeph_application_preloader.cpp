#include <memory>

#include "app/preloader/view_preloader_controller.hpp"
#include "app/zeph_application.hpp"
#include "content/populate_app_data.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/core/reset.hpp"

namespace kvo::zeph {

bool ZEPHApplication::ShowPreloaderOnStart = true;
void (*ZEPHApplication::BuildAppData)(kvo::zeph::AppData&) = &PopulateAppData::Populate;

PLATFORM_RESET_HOOK(zeph_application_show_preloader) {
    ZEPHApplication::ShowPreloaderOnStart = true;
    ZEPHApplication::BuildAppData = &PopulateAppData::Populate;
}

void ZEPHApplication::InitPreloaderView() {
    if (!m_ContentManager || !ShowPreloaderOnStart) return;
    // Without content the start-up does not run; the fatal dialog is up instead.
    if (!InitAppData()) return;
    m_ContentManager->Show(std::make_shared<ViewPreloaderController>(), false);
}

}  // namespace kvo::zeph
