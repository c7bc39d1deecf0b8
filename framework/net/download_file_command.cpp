#include "framework/net/download_file_command.hpp"

namespace velmo {

DownloadFileCommand::DownloadFileCommand(std::string url) : m_URL(std::move(url)) {}

float DownloadFileCommand::Progress() const {
    return m_Service ? m_Service->DownloadProgress() : 0.0f;
}

DownloadFileRESTService::Bytes DownloadFileCommand::DownloadedBytes() const {
    return m_Service ? m_Service->DownloadedBytes() : nullptr;
}

void DownloadFileCommand::ExecuteActual() {
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    m_Service = std::make_shared<DownloadFileRESTService>(m_URL);
    m_Service->OnSuccess.add(this, &DownloadFileCommand::HandleServiceSuccess);
    m_Service->OnFailure.add(this, &DownloadFileCommand::HandleServiceFailure);
    m_Service->OnProgress.add(this, &DownloadFileCommand::HandleServiceProgress);
    // Sent at once, not through the queue.
    std::shared_ptr<DownloadFileRESTService> service = m_Service;
    service->Call({}, {}, {}, false);
}

void DownloadFileCommand::UnsubscribeFromService() {
    if (!m_Service) return;
    m_Service->OnSuccess.remove(this, &DownloadFileCommand::HandleServiceSuccess);
    m_Service->OnFailure.remove(this, &DownloadFileCommand::HandleServiceFailure);
    m_Service->OnProgress.remove(this, &DownloadFileCommand::HandleServiceProgress);
}

void DownloadFileCommand::HandleServiceSuccess(void*, const RESTServiceEventArgs&) {
    m_WasDownloadedSuccessfully = true;
    m_ErrorReason.clear();
    UnsubscribeFromService();
    CompleteCommand();
}

void DownloadFileCommand::HandleServiceFailure(void*, const RESTServiceEventArgs&) {
    m_WasDownloadedSuccessfully = false;
    m_ErrorReason = m_Service ? m_Service->DebugLog() : std::string();
    UnsubscribeFromService();
    CompleteCommand();
}

void DownloadFileCommand::HandleServiceProgress(void*, const RESTServiceEventArgs&) {
    EventHandlerExtensions::Dispatch(OnProgress, this);
}

void DownloadFileCommand::DisposeSelf() {
    OnProgress.clear();
    UnsubscribeFromService();
    // Abandons a request in flight and drops the bytes.
    if (m_Service) m_Service->Dispose();
    m_Service.reset();
    AbstractCommand::DisposeSelf();
}

}  // namespace velmo
