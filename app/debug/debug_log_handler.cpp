#include "app/debug/debug_log_handler.hpp"

namespace kvo::zeph {

void DebugLogHandler::LogFormat(DebugConsole::LogType logType, const platform::Object* context,
                                std::string_view format, std::span<const platform::base::FormatArg> args) {
    if (oldLogHandler) oldLogHandler->LogFormat(logType, context, format, args);
    if (DebugConsole* console = DebugConsole::Instance.get())
        console->NotifyLog(logType, context, format, args);
}

void DebugLogHandler::LogException(const std::exception& exception, const platform::Object* context) {
    if (oldLogHandler) oldLogHandler->LogException(exception, context);
    if (DebugConsole* console = DebugConsole::Instance.get()) console->NotifyException(exception, context);
}

}  // namespace kvo::zeph
