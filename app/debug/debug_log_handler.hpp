#pragma once
// A log handler that passes every message and exception to the handler it replaced, then to the
// registered debug console when there is one. Nothing installs it.
#include <exception>
#include <memory>
#include <span>
#include <string_view>

#include "app/debug/debug_console.hpp"
#include "platform/base/format.hpp"

namespace kvo::zeph {

class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void LogFormat(DebugConsole::LogType logType, const platform::Object* context,
                           std::string_view format, std::span<const platform::base::FormatArg> args) = 0;
    virtual void LogException(const std::exception& exception, const platform::Object* context) = 0;
};

class DebugLogHandler : public ILogHandler {
public:
    explicit DebugLogHandler(std::shared_ptr<ILogHandler> replaced) : oldLogHandler(std::move(replaced)) {}

    void LogFormat(DebugConsole::LogType logType, const platform::Object* context, std::string_view format,
                   std::span<const platform::base::FormatArg> args) override;
    void LogException(const std::exception& exception, const platform::Object* context) override;

    std::shared_ptr<ILogHandler> oldLogHandler;
};

}  // namespace kvo::zeph
