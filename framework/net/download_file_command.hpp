#pragma once
// Downloads the bytes of one address as a command. The bytes stay in memory and are readable in
// the OnComplete handlers only: the command disposes itself (and drops them) right after.
#include <memory>
#include <string>

#include "framework/commands/abstract_command.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "framework/net/download_file_rest_service.hpp"

namespace velmo {

class DownloadFileCommand : public AbstractCommand {
public:
    explicit DownloadFileCommand(std::string url);

    bool WasDownloadedSuccessfully() const { return m_WasDownloadedSuccessfully; }
    // Empty after a success, the service's DebugLog after a failure.
    const std::string& ErrorReason() const { return m_ErrorReason; }
    // The download progress, 0..1; 0 without a service.
    float Progress() const;
    // The downloaded body; none without a service.
    DownloadFileRESTService::Bytes DownloadedBytes() const;

    // Once per frame while the request is in flight. Sender: the command.
    EventHandler OnProgress;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleServiceSuccess(void* sender, const RESTServiceEventArgs& args);
    void HandleServiceFailure(void* sender, const RESTServiceEventArgs& args);
    void HandleServiceProgress(void* sender, const RESTServiceEventArgs& args);
    void UnsubscribeFromService();

    std::string m_URL;
    std::shared_ptr<DownloadFileRESTService> m_Service;
    bool m_WasDownloadedSuccessfully = false;
    std::string m_ErrorReason;
};

}  // namespace velmo
