#pragma once
// Commands for the command tests: they log their steps and complete at once or when told.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/commands/abstract_command.hpp"
#include "framework/commands/i_conditional_command.hpp"

namespace velmo::test {

using Log = std::vector<std::string>;

class StepCommand : public AbstractCommand, public IConditionalCommand {
public:
    enum class Mode { Sync, Manual, Throws };

    StepCommand(Log& log, std::string name, Mode mode = Mode::Sync, bool succeeds = true)
        : m_Log(log), m_Name(std::move(name)), m_Mode(mode), m_Succeeds(succeeds) {}

    bool WasSuccessful() const override { return m_Succeeds; }
    const std::string& Name() const { return m_Name; }
    int Executions() const { return m_Executions; }
    // Completes a manual command (again, if called twice).
    void Finish() { CompleteCommand(); }

protected:
    void ExecuteActual() override {
        ++m_Executions;
        m_Log.push_back(m_Name);
        if (m_Mode == Mode::Sync) CompleteCommand();
        if (m_Mode == Mode::Throws) throw std::runtime_error(m_Name + " failed");
    }

private:
    Log& m_Log;
    std::string m_Name;
    Mode m_Mode;
    bool m_Succeeds;
    int m_Executions = 0;
};

inline std::shared_ptr<StepCommand> Sync(Log& log, const std::string& name, bool succeeds = true) {
    return std::make_shared<StepCommand>(log, name, StepCommand::Mode::Sync, succeeds);
}
inline std::shared_ptr<StepCommand> Manual(Log& log, const std::string& name, bool succeeds = true) {
    return std::make_shared<StepCommand>(log, name, StepCommand::Mode::Manual, succeeds);
}

// Appends "<name>:done" to the log whenever the command raises OnComplete.
inline void LogCompletion(ICommand& command, Log& log, const std::string& name) {
    command.OnComplete.add([&log, name](void*, const EventArgs&) { log.push_back(name + ":done"); });
}

}  // namespace velmo::test
