#pragma once
// Base of the commands that use the cloud service. They never fail their caller: errors are
// logged and the command completes. Those that need the network complete at once when the
// device is offline.
#include <memory>
#include <string>

#include "app/abstract_log_command.hpp"

namespace kvo::zeph {

class ErrorGenericController;

class AbstractEngineServicesApiCommand : public AbstractLogCommand {
public:
    static constexpr const char* NO_INTERNET_MESSAGE = "No Internet Detected, will have to play locally.";

    std::string LogColor() const override { return "#72bcd4"; }
    std::string LogPrefix() const override { return "ENGINE SERVICES API"; }

protected:
    AbstractEngineServicesApiCommand() = default;

    // Every concrete command overrides it.
    void ExecuteActual() override;
    void DisposeSelf() override;

    // The offline rule: false (after logging and completing) when the device has no network.
    bool CheckIsConnected();
    static bool IsConnectedToNetwork();
    // Completes unless the command has completed or been disposed already.
    void CompleteOnce();

    std::shared_ptr<ErrorGenericController> m_ErrorController;
};

}  // namespace kvo::zeph
