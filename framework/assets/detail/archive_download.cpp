#include "framework/assets/detail/archive_download.hpp"

#include "framework/net/download_file_command.hpp"

namespace velmo::detail {

namespace {

// One DownloadFileCommand, reported through the package handle's callbacks.
class CommandArchiveDownload : public ArchiveDownload,
                               public std::enable_shared_from_this<CommandArchiveDownload> {
public:
    CommandArchiveDownload(Progress progress, Complete complete)
        : m_Progress(std::move(progress)), m_Complete(std::move(complete)) {}
    ~CommandArchiveDownload() override { Cancel(); }

    void Begin(const std::string& url) {
        m_Command = std::make_shared<DownloadFileCommand>(url);
        std::weak_ptr<CommandArchiveDownload> weak = weak_from_this();
        m_Command->OnProgress.add([weak](void* sender, const EventArgs&) {
            auto self = weak.lock();
            if (!self || !self->m_Progress) return;
            self->m_Progress(static_cast<DownloadFileCommand*>(sender)->Progress());
        });
        m_Command->OnComplete.add([weak](void* sender, const EventArgs&) {
            auto self = weak.lock();
            if (!self || !self->m_Command) return;
            // The sender is the command seen as its ICommand.
            auto* command = dynamic_cast<DownloadFileCommand*>(static_cast<ICommand*>(sender));
            if (!command) return;
            Result result{command->WasDownloadedSuccessfully(), command->DownloadedBytes(),
                          command->ErrorReason()};
            // The bytes stay with the result: the command drops its own right after this event.
            self->m_Command.reset();
            Complete complete = std::move(self->m_Complete);
            self->m_Progress = nullptr;
            if (complete) complete(result);
        });
        std::shared_ptr<DownloadFileCommand> command = m_Command;
        command->Execute();
    }

    void Cancel() override {
        m_Progress = nullptr;
        m_Complete = nullptr;
        std::shared_ptr<DownloadFileCommand> command = std::move(m_Command);
        if (command) command->Dispose();
    }

private:
    Progress m_Progress;
    Complete m_Complete;
    std::shared_ptr<DownloadFileCommand> m_Command;
};

}  // namespace

std::shared_ptr<ArchiveDownload> ArchiveDownload::Start(const std::string& url, Progress progress,
                                                        Complete complete) {
    auto download = std::make_shared<CommandArchiveDownload>(std::move(progress), std::move(complete));
    download->Begin(url);
    return download;
}

}  // namespace velmo::detail
