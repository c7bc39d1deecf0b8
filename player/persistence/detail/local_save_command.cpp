/*
 * Carries a save to its end by one of two routes, a worker command or a direct write. Both record
 * the outcome first and complete the command last, because completion handlers read the outcome.
 */
#include "player/persistence/detail/local_save_command.hpp"

#include "framework/caching/save_to_disk_command.hpp"
#include "player/persistence/detail/local_file_write.hpp"

namespace kvo::zeph::detail {

void LocalSaveCommand::WriteAndComplete(std::vector<uint8_t> bytes, bool synchronous) {
    if (!synchronous) {
        m_SaveFilesCommand = std::make_shared<velmo::SaveToDiskCommand>(m_FilePath, std::move(bytes));
        // Subscribed before Execute, so that a completion cannot be missed.
        m_SaveFilesCommand->OnComplete.add([this](void*, const velmo::EventArgs&) { HandleSaveComplete(); },
                                           this);
        m_SaveFilesCommand->Execute();
        return;
    }
    platform::Result<void> written = WriteLocalFileSynchronously(m_FilePath, bytes);
    WasSuccessful = written.ok();
    if (!WasSuccessful) Exception = written.error();
    CompleteCommand();
}

// For a save that fails before there are bytes to write; no file is touched.
void LocalSaveCommand::FailAndComplete(const std::string& message) {
    WasSuccessful = false;
    Exception = platform::Error{platform::ErrorKind::Other, 0, message};
    CompleteCommand();
}

// The outcome is copied out before the worker command is disposed and released.
void LocalSaveCommand::HandleSaveComplete() {
    WasSuccessful = m_SaveFilesCommand->WasSuccessful();
    Exception = m_SaveFilesCommand->Exception();
    m_SaveFilesCommand->Dispose();
    m_SaveFilesCommand.reset();
    CompleteCommand();
}

void LocalSaveCommand::DisposeSelf() {
    // Set only while a worker write is pending; its handler captures this object.
    if (m_SaveFilesCommand) {
        m_SaveFilesCommand->Dispose();
        m_SaveFilesCommand.reset();
    }
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph::detail
