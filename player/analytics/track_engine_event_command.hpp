#pragma once
// Sends one custom event to the engine's own analytics service when the application reports a
// network connection, and completes in every case. The headless engine's analytics service is its
// log: one info line "[ENGINE ANALYTICS] - <event> {<key>=<value>, ...}" per event sent.
#include <map>
#include <string>

#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class TrackEngineEventCommand : public velmo::AbstractCommand {
public:
    using Parameters = std::map<std::string, std::string>;

    TrackEngineEventCommand(std::string eventName, Parameters parameters);

    const std::string& EventName() const { return m_EventName; }
    const Parameters& EventParameters() const { return m_Parameters; }

protected:
    void DisposeSelf() override;
    void ExecuteActual() override;

private:
    std::string m_EventName;
    Parameters m_Parameters;
};

}  // namespace kvo::zeph
