/*
 * Ties a progress source to the life of a screen. The constructor creates it, PreloadContentHook
 * starts it, and the end of the play-in or the disposal drops it, whichever comes first.
 */
#include "app/screens/abstract_load_progress_controller.hpp"

#include "app/screens/detail/screen_load_weights.hpp"

namespace kvo::zeph {

AbstractLoadProgressController::AbstractLoadProgressController(
    std::string contentGroupID, std::string contentTemplateID,
    std::vector<std::string> contentRequiredLibraries)
    : AbstractContentController(std::move(contentGroupID), std::move(contentTemplateID),
                                std::move(contentRequiredLibraries)) {
    // The callback captures this, so the source must not poll once the controller is gone. It
    // calls the virtual method at poll time, so an override in a subclass takes effect.
    m_ContentLoadProgress =
        std::make_shared<kvo::zeph::ContentLoadProgress>(*this, [this] { return GetLoadingProgress(); });
}

AbstractLoadProgressController::~AbstractLoadProgressController() = default;

void AbstractLoadProgressController::CleanContentLoadProgress() {
    // The member is emptied before Dispose runs, so a nested or later call finds nothing and does
    // not dispose the source again.
    std::shared_ptr<kvo::zeph::ContentLoadProgress> progress = std::move(m_ContentLoadProgress);
    m_ContentLoadProgress = nullptr;
    if (progress) progress->Dispose();
}

float AbstractLoadProgressController::GetLoadingProgress() const {
    return detail::WeightedLoadProgress(m_ContentTemplateLoadProgress, m_LibraryDownloadToDiskProgress,
                                        m_LibraryLoadIntoMemoryProgress);
}

void AbstractLoadProgressController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                                        velmo::LibraryHandle* libraryHandle) {
    // After a cleanup there is no source, and the preload goes on without reporting progress.
    if (m_ContentLoadProgress) m_ContentLoadProgress->Init();
    AbstractContentController::PreloadContentHook(sequence, libraryHandle);
}

void AbstractLoadProgressController::InitAfterPlayInComplete() {
    CleanContentLoadProgress();
    AbstractContentController::InitAfterPlayInComplete();
}

void AbstractLoadProgressController::DisposeSelf() {
    CleanContentLoadProgress();
    AbstractContentController::DisposeSelf();
}

}  // namespace kvo::zeph
