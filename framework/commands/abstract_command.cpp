#include "framework/commands/abstract_command.hpp"

namespace velmo {

void AbstractCommand::Execute() {
    if (m_State != CommandStateEnum::IDLE) return;
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    m_State = CommandStateEnum::EXECUTING;
    ExecuteActual();
}

void AbstractCommand::CompleteCommand() {
    // A disposed command stays disposed; its subscribers are gone anyway.
    if (IsDisposed()) return;
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    m_State = CommandStateEnum::COMPLETE;
    EventHandlerExtensions::Dispatch(OnComplete, static_cast<ICommand*>(this));
    if (WillDisposeOnComplete) Dispose();
}

void AbstractCommand::DisposeSelf() {
    OnComplete.clear();
    m_State = CommandStateEnum::DISPOSED;
    VAbstractDisposable::DisposeSelf();
}

}  // namespace velmo
