/*
 * Writes one named event with its parameters to the log if the player host reports a network
 * connection, then completes the command.
 */
#include "player/analytics/track_engine_event_command.hpp"

#include <utility>

#include "platform/core/log.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

TrackEngineEventCommand::TrackEngineEventCommand(std::string eventName, Parameters parameters)
    : m_EventName(std::move(eventName)), m_Parameters(std::move(parameters)) {}

void TrackEngineEventCommand::ExecuteActual() {
    PlayerHost* app = PlayerHost::Current();
    if (app && app->IsConnectedToNetwork) {
        std::string line = "[ENGINE ANALYTICS] - " + m_EventName + " {";
        bool first = true;
        for (const auto& [key, value] : m_Parameters) {
            // The separator goes before each pair but the first: {a=1, b=2}. Keys come out sorted,
            // as std::map keeps them.
            line += (first ? "" : ", ") + key + "=" + value;
            first = false;
        }
        platform::log::info(line + "}");
    }
    // Stays outside the condition, so being offline does not leave the command unfinished.
    CompleteCommand();
}

void TrackEngineEventCommand::DisposeSelf() {
    m_EventName.clear();
    m_Parameters.clear();
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
