#pragma once
// Reads the local player save. LocalUserPayload holds its bytes, or null when the file is missing,
// unreadable or does not decode to a player record.
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/abstract_command.hpp"

namespace velmo {
class LoadFromDiskCommand;
}

namespace kvo::zeph {

class LoadLocalUserDataCommand : public velmo::AbstractCommand {
public:
    using ByteArray = std::shared_ptr<const std::vector<uint8_t>>;

    LoadLocalUserDataCommand() = default;

    const ByteArray& LocalUserPayload() const { return m_LocalUserPayload; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleLoadComplete();

    std::shared_ptr<velmo::LoadFromDiskCommand> m_LoadFilesCommand;
    std::string m_FilePath;
    ByteArray m_LocalUserPayload;
};

}  // namespace kvo::zeph
