#pragma once
// Completes on the first frame update on which its condition returns true.
#include <functional>
#include <memory>

#include "framework/commands/abstract_command.hpp"

namespace velmo {

class UpdateHandle;

class WaitOnFlagCommand : public AbstractCommand {
public:
    static constexpr const char* UPDATE_HANDLE_ID = "Wait On Flag";
    using Condition = std::function<bool()>;

    // The condition is first tested on the first pump pass after Execute; without one the
    // command never completes.
    explicit WaitOnFlagCommand(Condition condition);
    ~WaitOnFlagCommand() override;

protected:
    void ExecuteActual() override;
    void CompleteCommand() override;
    void DisposeSelf() override;

private:
    void HandleUpdate();

    Condition m_Func;
    std::shared_ptr<UpdateHandle> m_UpdateHandle;
};

}  // namespace velmo
