/*
 * Fetches the raw bytes of the local app-data file through a nested load command and keeps them as
 * the payload. The listener is attached before the load starts, so a load that finishes at once is
 * still heard. The completion handler takes the bytes, drops the nested command and completes this
 * one.
 */
#include "player/persistence/load_local_server_data_command.hpp"

#include "framework/caching/load_from_disk_command.hpp"
#include "player/persistence/file_path_constants.hpp"

namespace kvo::zeph {

void LoadLocalServerDataCommand::ExecuteActual() {
    m_FilePath = FilePathConstants::FILE_PATH_LOCAL_APP_DATA();
    m_LoadFilesCommand = std::make_shared<velmo::LoadFromDiskCommand>(m_FilePath);
    m_LoadFilesCommand->OnComplete.add([this](void*, const velmo::EventArgs&) { HandleLoadComplete(); },
                                       this);
    m_LoadFilesCommand->Execute();
}

void LoadLocalServerDataCommand::HandleLoadComplete() {
    m_LocalAppDataPayload = m_LoadFilesCommand->GetFileData(m_FilePath);
    m_LoadFilesCommand->Dispose();
    m_LoadFilesCommand.reset();
    CompleteCommand();
}

void LoadLocalServerDataCommand::DisposeSelf() {
    if (m_LoadFilesCommand) {
        m_LoadFilesCommand->Dispose();
        m_LoadFilesCommand.reset();
    }
    m_LocalAppDataPayload.reset();
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
