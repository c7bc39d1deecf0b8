#pragma once
// Base of the 3D game screen: the weighted loading progress of every screen, no canvas work.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/content_load_progress.hpp"
#include "framework/content/abstract_content_controller.hpp"

namespace kvo::zeph {

class AbstractZEPHGameController : public velmo::AbstractContentController {
public:
    ~AbstractZEPHGameController() override;

    // The screen's progress source; empty once the screen has played in or was disposed.
    const std::shared_ptr<kvo::zeph::ContentLoadProgress>& ContentLoadProgress() const {
        return m_ContentLoadProgress;
    }
    // Disposes the progress source now, if there is one.
    void CleanContentLoadProgress();

    // Template load x 0.1 + library download x 0.8 + library load x 0.1.
    virtual float GetLoadingProgress() const;

    void InitAfterTemplateLoadComplete() override {}

protected:
    AbstractZEPHGameController(std::string contentGroupID, std::string contentTemplateID,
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
