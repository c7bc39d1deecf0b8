#pragma once
// Reads the settings file into the application's LocalSettings and applies the audio mutes. A missing
// file gives the defaults; a file that does not decode gives the defaults and is rewritten.
#include <memory>
#include <string>

#include "framework/commands/abstract_command.hpp"

namespace velmo {
class LoadFromDiskCommand;
}

namespace kvo::zeph {

class LoadLocalSettingsCommand : public velmo::AbstractCommand {
public:
    LoadLocalSettingsCommand() = default;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleLoadComplete();

    std::shared_ptr<velmo::LoadFromDiskCommand> m_LoadFilesCommand;
    std::string m_FilePath;
};

}  // namespace kvo::zeph
