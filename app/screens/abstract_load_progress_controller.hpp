#pragma once
// What the 2D and the 3D screen bases share: a screen's weighted loading progress, reported
// through a progress source from the preload until the screen has played in or is disposed.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/content_load_progress.hpp"
#include "framework/content/abstract_content_controller.hpp"

namespace kvo::zeph {

class AbstractLoadProgressController : public velmo::AbstractContentController {
public:
    ~AbstractLoadProgressController() override;

    // The screen's progress source; empty once the screen has played in or was disposed.
    const std::shared_ptr<kvo::zeph::ContentLoadProgress>& ContentLoadProgress() const {
        return m_ContentLoadProgress;
    }
    // Disposes the progress source now, if there is one.
    void CleanContentLoadProgress();

    // Template load x 0.1 + library download x 0.8 + library load x 0.1.
    virtual float GetLoadingProgress() const;

protected:
    AbstractLoadProgressController(std::string contentGroupID, std::string contentTemplateID,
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
