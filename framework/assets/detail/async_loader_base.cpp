#include "framework/assets/detail/async_loader_base.hpp"

namespace velmo::detail {

AsyncLoaderBase::AsyncLoaderBase(ProgressCallback progressCallback)
    : m_ProgressCallback(std::move(progressCallback)) {}

void AsyncLoaderBase::Load() {
    if (IsDisposed() || m_IsLoading) return;
    m_IsLoading = true;
    StartRequest();
    std::shared_ptr<AsyncLoaderBase> self = shared_from_this();
    m_Poll.Start([self] { self->Poll(); });
}

void AsyncLoaderBase::Poll() {
    std::shared_ptr<AsyncLoaderBase> self = shared_from_this();
    if (m_ProgressCallback) m_ProgressCallback(RequestProgress());
    if (IsDisposed() || !IsRequestDone()) return;
    m_Poll.Stop();
    try {
        Finish();
    } catch (...) {
        Dispose();
        throw;
    }
}

void AsyncLoaderBase::DisposeSelf() {
    m_Poll.Forget();
    m_ProgressCallback = {};
    VAbstractDisposable::DisposeSelf();
}

}  // namespace velmo::detail
