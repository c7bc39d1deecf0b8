#include "app/screens/abstract_zeph_controller.hpp"

#include <cmath>

#include "app/screens/abstract_zeph_content.hpp"
#include "app/screens/detail/screen_load_weights.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"

namespace kvo::zeph {

AbstractZEPHController::AbstractZEPHController(std::string contentGroupID, std::string contentTemplateID,
                                               std::vector<std::string> contentRequiredLibraries)
    : AbstractContentController(std::move(contentGroupID), std::move(contentTemplateID),
                                std::move(contentRequiredLibraries)) {
    m_ContentLoadProgress =
        std::make_shared<kvo::zeph::ContentLoadProgress>(*this, [this] { return GetLoadingProgress(); });
}

AbstractZEPHController::~AbstractZEPHController() = default;

void AbstractZEPHController::CleanContentLoadProgress() {
    std::shared_ptr<kvo::zeph::ContentLoadProgress> progress = std::move(m_ContentLoadProgress);
    m_ContentLoadProgress = nullptr;
    if (progress) progress->Dispose();
}

float AbstractZEPHController::GetLoadingProgress() const {
    return detail::WeightedLoadProgress(m_ContentTemplateLoadProgress, m_LibraryDownloadToDiskProgress,
                                        m_LibraryLoadIntoMemoryProgress);
}

platform::render::Camera* AbstractZEPHController::GuiCamera2D() {
    if (ZEPHApplication* app = ZEPHApplication::Instance()) {
        if (platform::render::Camera* camera = app->GuiCamera2D()) return camera;
    }
    platform::Object* object = platform::findWithTag(GUI_CAMERA_TAG);
    return object ? object->get<platform::render::Camera>() : nullptr;
}

void AbstractZEPHController::InitAfterTemplateLoadComplete() {
    AbstractZEPHContent* content = GetContent<AbstractZEPHContent>();
    if (!content) {
        platform::log::error("[ZEPH Controller] - " + ToString() +
                             " has no AbstractZEPHContent at the root of " + m_ContentTemplateID);
        return;
    }
    platform::Object& root = content->sceneObject();
    platform::ui::Canvas* canvas = root.get<platform::ui::Canvas>();
    if (!canvas) {
        platform::log::error("[ZEPH Controller] - " + ToString() + " has no Canvas on its content");
        return;
    }
    platform::render::Camera* camera = GuiCamera2D();
    if (!camera) {
        platform::log::error("[ZEPH Controller] - No camera tagged " + std::string(GUI_CAMERA_TAG) + " for " +
                             ToString());
        return;
    }
    platform::Transform& transform = root.transform();
    const platform::Vec3 localPosition = transform.localPosition();
    canvas->setWorldCamera(camera);
    transform.setLocalPosition(localPosition);
    canvas->setPixelPerfect(false);
    canvas->setPlaneDistance(std::fabs(transform.position().z - camera->object().transform().position().z));
    canvas->setSortingOrder(static_cast<int>(-canvas->planeDistance()));
}

void AbstractZEPHController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                                velmo::LibraryHandle* libraryHandle) {
    if (m_ContentLoadProgress) m_ContentLoadProgress->Init();
    AbstractContentController::PreloadContentHook(sequence, libraryHandle);
}

void AbstractZEPHController::InitAfterPlayInComplete() {
    CleanContentLoadProgress();
    AbstractContentController::InitAfterPlayInComplete();
}

void AbstractZEPHController::DisposeSelf() {
    CleanContentLoadProgress();
    AbstractContentController::DisposeSelf();
}

}  // namespace kvo::zeph
