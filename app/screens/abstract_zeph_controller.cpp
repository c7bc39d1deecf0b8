/*
 * Fits the canvas of a 2D screen to the interface camera once the template is loaded. The setup
 * needs the content, a canvas on its root object and a camera; the first one that is missing is
 * logged and ends the setup before the canvas is changed.
 */
#include "app/screens/abstract_zeph_controller.hpp"

#include <cmath>

#include "app/screens/abstract_zeph_content.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"

namespace kvo::zeph {

AbstractZEPHController::AbstractZEPHController(std::string contentGroupID, std::string contentTemplateID,
                                               std::vector<std::string> contentRequiredLibraries)
    : AbstractLoadProgressController(std::move(contentGroupID), std::move(contentTemplateID),
                                     std::move(contentRequiredLibraries)) {}

AbstractZEPHController::~AbstractZEPHController() = default;

platform::render::Camera* AbstractZEPHController::GuiCamera2D() {
    // An application without a camera also falls through to the tag search. The result is null if
    // no object has the tag or the tagged one has no Camera.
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
    // Saved before the camera is assigned and written back after it, so the depth measured below
    // is the screen's own even if the assignment moves the transform.
    const platform::Vec3 localPosition = transform.localPosition();
    canvas->setWorldCamera(camera);
    transform.setLocalPosition(localPosition);
    canvas->setPixelPerfect(false);
    // With the root at z 20 and the camera at z -10 the distance is 30 and the order -30; a root
    // at z 10 gets -20 and sorts above it. The cast drops fractions, so screens less than one unit
    // apart can share an order.
    canvas->setPlaneDistance(std::fabs(transform.position().z - camera->object().transform().position().z));
    canvas->setSortingOrder(static_cast<int>(-canvas->planeDistance()));
}

}  // namespace kvo::zeph
