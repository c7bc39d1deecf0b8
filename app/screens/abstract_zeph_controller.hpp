#pragma once
// Base of every 2D interface screen: puts the screen's canvas on the interface camera, sorts it by
// its content group's depth and reports a weighted loading progress.
#include <string>
#include <vector>

#include "app/screens/abstract_load_progress_controller.hpp"

namespace platform::render {
class Camera;
}

namespace kvo::zeph {

class AbstractZEPHController : public AbstractLoadProgressController {
public:
    // The tag of the camera every 2D screen renders through.
    static constexpr const char* GUI_CAMERA_TAG = "VFW_Camera2DGui";

    ~AbstractZEPHController() override;

    // Puts the content's canvas on the interface camera and sorts it by its distance.
    void InitAfterTemplateLoadComplete() override;

    // The application's interface camera; without one, the active camera tagged GUI_CAMERA_TAG.
    static platform::render::Camera* GuiCamera2D();

protected:
    AbstractZEPHController(std::string contentGroupID, std::string contentTemplateID,
                           std::vector<std::string> contentRequiredLibraries);
};

}  // namespace kvo::zeph
