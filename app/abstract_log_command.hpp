#pragma once
// Base of the start-up and cloud commands: a command with a log colour and prefix. Its lines go
// to the engine log as "[<prefix>] - <message>".
#include <string>

#include "framework/commands/abstract_command.hpp"
#include "platform/core/log.hpp"

namespace kvo::zeph {

class AbstractLogCommand : public velmo::AbstractCommand {
public:
    virtual std::string LogColor() const { return "#ffffff"; }
    virtual std::string LogPrefix() const = 0;

protected:
    void Log(const std::string& message) const { platform::log::info("[" + LogPrefix() + "] - " + message); }
    void LogError(const std::string& message) const {
        platform::log::error("[" + LogPrefix() + "] - " + message);
    }
};

}  // namespace kvo::zeph
