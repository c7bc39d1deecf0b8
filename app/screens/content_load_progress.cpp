/*
 * Polls a progress function on each update and passes its value to the listeners of
 * OnLoadProgress. Init starts the polling through an update handle, and disposal ends it for good,
 * as Init does nothing afterwards.
 */
#include "app/screens/content_load_progress.hpp"

#include "framework/content/abstract_content_controller.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/delayed/update_handle.hpp"

namespace kvo::zeph {

ContentLoadProgress::ContentLoadProgress(const velmo::AbstractContentController& controller,
                                         std::function<float()> getProgressFunc)
    : m_GetProgressFunc(std::move(getProgressFunc)), m_ID(controller.ContentTemplateID() + ID_SUFFIX) {}

ContentLoadProgress::~ContentLoadProgress() {
    // Still set only if polling was started and DisposeSelf has not cleaned it up.
    if (m_ContentLoaderUpdateHandle) m_ContentLoaderUpdateHandle->Dispose();
}

void ContentLoadProgress::Init() {
    if (IsDisposed()) return;
    // Drops the handle of an earlier Init, so a second call does not report progress twice per
    // update.
    CleanUpdateHandle();
    m_ContentLoaderUpdateHandle = velmo::UpdateHandle::Create(m_ID);
    m_ContentLoaderUpdateHandle->OnUpdate.add(this, &ContentLoadProgress::HandleUpdate);
}

void ContentLoadProgress::CleanUpdateHandle() {
    std::shared_ptr<velmo::UpdateHandle> handle = std::move(m_ContentLoaderUpdateHandle);
    m_ContentLoaderUpdateHandle = nullptr;
    if (!handle) return;
    handle->OnUpdate.remove(this, &ContentLoadProgress::HandleUpdate);
    handle->Dispose();
}

void ContentLoadProgress::HandleUpdate() {
    // Without listeners the progress is not even computed.
    if (!m_GetProgressFunc || OnLoadProgress.empty()) return;
    velmo::ActionExtensions::Dispatch(OnLoadProgress, m_GetProgressFunc());
}

void ContentLoadProgress::DisposeSelf() {
    OnLoadProgress.clear();
    m_GetProgressFunc = nullptr;
    CleanUpdateHandle();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
