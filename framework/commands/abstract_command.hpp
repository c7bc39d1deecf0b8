#pragma once
// Base of every command: Execute runs ExecuteActual from IDLE only; CompleteCommand raises
// OnComplete and then disposes the command unless WillDisposeOnComplete was cleared.
//
// Commands are held by std::shared_ptr (std::make_shared). The owner keeps a running command
// until it completes; the command keeps itself alive through its own Execute and while it
// raises OnComplete, so handlers may let go of it or dispose it there.
#include <memory>

#include "framework/commands/i_command.hpp"
#include "framework/core/v_abstract_disposable.hpp"

namespace velmo {

class AbstractCommand : public VAbstractDisposable,
                        public virtual ICommand,
                        public std::enable_shared_from_this<AbstractCommand> {
public:
    ~AbstractCommand() override = default;

    bool IsDisposed() const override { return VAbstractDisposable::IsDisposed(); }
    void Dispose() override { VAbstractDisposable::Dispose(); }

    CommandStateEnum State() const override { return m_State; }
    void Execute() final;

    // Dispose right after completing.
    bool WillDisposeOnComplete = true;

protected:
    AbstractCommand() = default;

    // The subclass's work; it must end, now or later, in CompleteCommand.
    virtual void ExecuteActual() = 0;
    virtual void CompleteCommand();
    void DisposeSelf() override;

    void SetState(CommandStateEnum state) { m_State = state; }
    // A strong reference while this command is shared-owned, otherwise empty.
    std::shared_ptr<AbstractCommand> KeepAlive() { return weak_from_this().lock(); }

private:
    CommandStateEnum m_State = CommandStateEnum::IDLE;
};

}  // namespace velmo
