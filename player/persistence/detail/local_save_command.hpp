#pragma once
// The write shared by the local save commands: the bytes go to m_FilePath on a worker thread, or
// at once on the calling thread under the file-system lock; either way through a temporary file
// renamed over the old one. The command completes with WasSuccessful and Exception set.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/commands/abstract_command.hpp"
#include "platform/core/result.hpp"

namespace velmo {
class SaveToDiskCommand;
}

namespace kvo::zeph::detail {

class LocalSaveCommand : public velmo::AbstractCommand {
public:
    // Read both in the OnComplete handler.
    bool WasSuccessful = false;
    std::optional<platform::Error> Exception;

protected:
    void WriteAndComplete(std::vector<uint8_t> bytes, bool synchronous);
    void FailAndComplete(const std::string& message);
    void DisposeSelf() override;

    std::string m_FilePath;

private:
    void HandleSaveComplete();

    std::shared_ptr<velmo::SaveToDiskCommand> m_SaveFilesCommand;
};

}  // namespace kvo::zeph::detail
