#pragma once
// Reads the local app-data file. LocalAppDataPayload holds its bytes, or null when the file cannot
// be read. Nothing decodes it.
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/abstract_command.hpp"

namespace velmo {
class LoadFromDiskCommand;
}

namespace kvo::zeph {

class LoadLocalServerDataCommand : public velmo::AbstractCommand {
public:
    using ByteArray = std::shared_ptr<const std::vector<uint8_t>>;

    LoadLocalServerDataCommand() = default;

    const ByteArray& LocalAppDataPayload() const { return m_LocalAppDataPayload; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleLoadComplete();

    std::shared_ptr<velmo::LoadFromDiskCommand> m_LoadFilesCommand;
    std::string m_FilePath;
    ByteArray m_LocalAppDataPayload;
};

}  // namespace kvo::zeph
