#pragma once
// Base of every 2D interface screen: puts the screen's canvas on the interface camera, sorts it by
// its content group's depth and reports a weighted loading progress.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/content_load_progress.hpp"
#include "framework/content/abstract_content_controller.hpp"

namespace platform::render {
class Camera;
}

namespace kvo::zeph {

class AbstractZEPHController : public velmo::AbstractContentController {
public:
    // The tag of the camera every 2D screen renders through.
    static constexpr const char* GUI_CAMERA_TAG = "VFW_Camera2DGui";

    ~AbstractZEPHController() override;

    // The screen's progress source; empty once the screen has played in or was disposed.
    const std::shared_ptr<kvo::zeph::ContentLoadProgress>& ContentLoadProgress() const {
        return m_ContentLoadProgress;
    }
    // Disposes the progress source now, if there is one.
    void CleanContentLoadProgress();

    // Template load x 0.1 + library download x 0.8 + library load x 0.1.
    virtual float GetLoadingProgress() const;

    // Puts the content's canvas on the interface camera and sorts it by its distance.
    void InitAfterTemplateLoadComplete() override;

    // The application's interface camera; without one, the active camera tagged GUI_CAMERA_TAG.
    static platform::render::Camera* GuiCamera2D();

protected:
    AbstractZEPHController(std::string contentGroupID, std::string contentTemplateID,
                           std::vector<std::string> contentRequiredLibraries);

    void DisposeSelf() override;
    // Starts polling the progress; subclasses that add preload steps add them before calling this.
    void PreloadContentHook(velmo::SequentialCommand& sequence, velmo::LibraryHandle* libraryHandle) override;
    // Drops the progress source, then the base step.
    void InitAfterPlayInComplete() override;

private:
    std::shared_ptr<kvo::zeph::ContentLoadProgress> m_ContentLoadProgress;
};

}  // namespace kvo::zeph
