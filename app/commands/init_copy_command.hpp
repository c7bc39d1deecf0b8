#pragma once
// Start-up step: lays the app data's copy texts over the built-in ones, turning each "\n" escape
// (a backslash and the letter n) into a line break.
#include <string>

#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class InitCopyCommand : public velmo::AbstractCommand {
public:
    InitCopyCommand() = default;

    // Every backslash followed by the letter n becomes a line break; other text stays.
    static std::string ReplaceLineBreakEscapes(const std::string& text);

protected:
    void ExecuteActual() override;
};

}  // namespace kvo::zeph
