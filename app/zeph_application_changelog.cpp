// ZEPHApplication: the changelog dialog.
#include "app/changelog/changelog_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_manager.hpp"

namespace kvo::zeph {

// Passes the controller's own content group ID as the layer, so the caller needs no layer to get a
// changelog.
std::shared_ptr<ChangelogController> ZEPHApplication::ShowChangelog(std::shared_ptr<ChangelogDataVO> vo) {
    return ShowChangelog(std::move(vo), ChangelogController::CONTENT_GROUP_ID);
}

std::shared_ptr<ChangelogController> ZEPHApplication::ShowChangelog(std::shared_ptr<ChangelogDataVO> vo,
                                                                    const std::string& forcedLayer) {
    // The controller is built and returned even without a content manager, so a returned pointer
    // does not prove that the changelog was shown.
    auto controller = std::make_shared<ChangelogController>(std::move(vo), forcedLayer);
    if (m_ContentManager) m_ContentManager->Show(controller, true);
    return controller;
}

}  // namespace kvo::zeph
