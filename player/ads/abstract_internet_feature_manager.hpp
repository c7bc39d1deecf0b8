#pragma once
// Common base of the online feature managers: starts a manager once the device is online and
// tells whether it is available (online and initialised).
#include <string>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"

namespace kvo::zeph {

class AbstractInternetFeatureManager : public velmo::VAbstractDisposable {
public:
    // Sender: the manager.
    velmo::EventHandler OnInitializeComplete;

    // Starts the manager once: only while connected and neither initialising nor initialised.
    void Init();
    // Clears initialising, marks initialised and raises OnInitializeComplete.
    void CompleteInit();
    // Connected to the network and initialised.
    bool IsAvailable() const;
    bool IsInitializing() const { return m_IsInitializing; }
    bool IsInitialized() const { return m_IsInitialized; }

    // The managers' diagnostics hook; it writes nothing.
    void Log(const std::string& message) const { (void)message; }

    virtual std::string LogColor() const = 0;
    virtual std::string LogPrefix() const = 0;

protected:
    AbstractInternetFeatureManager() = default;

    void DisposeSelf() override;
    virtual void InternalInit() = 0;

    bool m_IsInitializing = false;
    bool m_IsInitialized = false;
};

}  // namespace kvo::zeph
