#include "app/screens/abstract_zeph_game_controller.hpp"

#include "app/screens/detail/screen_load_weights.hpp"

namespace kvo::zeph {

AbstractZEPHGameController::AbstractZEPHGameController(std::string contentGroupID,
                                                       std::string contentTemplateID,
                                                       std::vector<std::string> contentRequiredLibraries)
    : AbstractContentController(std::move(contentGroupID), std::move(contentTemplateID),
                                std::move(contentRequiredLibraries)) {
    m_ContentLoadProgress =
        std::make_shared<kvo::zeph::ContentLoadProgress>(*this, [this] { return GetLoadingProgress(); });
}

AbstractZEPHGameController::~AbstractZEPHGameController() = default;

void AbstractZEPHGameController::CleanContentLoadProgress() {
    std::shared_ptr<kvo::zeph::ContentLoadProgress> progress = std::move(m_ContentLoadProgress);
    m_ContentLoadProgress = nullptr;
    if (progress) progress->Dispose();
}

float AbstractZEPHGameController::GetLoadingProgress() const {
    return detail::WeightedLoadProgress(m_ContentTemplateLoadProgress, m_LibraryDownloadToDiskProgress,
                                        m_LibraryLoadIntoMemoryProgress);
}

void AbstractZEPHGameController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                                    velmo::LibraryHandle* libraryHandle) {
    if (m_ContentLoadProgress) m_ContentLoadProgress->Init();
    AbstractContentController::PreloadContentHook(sequence, libraryHandle);
}

void AbstractZEPHGameController::InitAfterPlayInComplete() {
    CleanContentLoadProgress();
    AbstractContentController::InitAfterPlayInComplete();
}

void AbstractZEPHGameController::DisposeSelf() {
    CleanContentLoadProgress();
    AbstractContentController::DisposeSelf();
}

}  // namespace kvo::zeph
