#pragma once
// Reads the local player save. LocalUserPayload holds its bytes, or null when the file is missing,
// or unreadable and not decoding to a player record with no usable backup. A good save is copied to
// the backup; a damaged one is kept beside the save and the backup is read in its place.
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
    // Beside the save, before anything overwrites it.
    void KeepDamagedCopy(const std::vector<uint8_t>& bytes) const;

    std::shared_ptr<velmo::LoadFromDiskCommand> m_LoadFilesCommand;
    std::string m_FilePath;
    ByteArray m_LocalUserPayload;
};

}  // namespace kvo::zeph
