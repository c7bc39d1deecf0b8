/*
 * Starts the portrait rendering with a game timer running and completes from its callback. The
 * timer is created only if none exists, and m_GameTimer stays null when another owner's timer is
 * in use, which is how the callback knows what to dispose.
 */
#include "app/commands/create_all_missing_portraits_command.hpp"

#include "run/timing/game_timer.hpp"
#include "util/character_portrait_util.hpp"

namespace kvo::zeph {

void CreateAllMissingPortraitsCommand::ExecuteActual() {
    if (!GameTimer::Instance()) {
        GameTimer::CreateInstance();
        m_GameTimer = GameTimer::Instance();
        if (m_GameTimer) m_GameTimer->Start();
    }
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    CharacterPortraitUtil::CreateAllMissingPortraits([weak] {
        if (auto self = std::static_pointer_cast<CreateAllMissingPortraitsCommand>(weak.lock()))
            self->HandlePortraitsCreated();
    });
}

void CreateAllMissingPortraitsCommand::HandlePortraitsCreated() {
    // A callback that comes after the command has stopped executing leaves the timer and the state
    // alone.
    if (State() != velmo::CommandStateEnum::EXECUTING) return;
    if (std::shared_ptr<GameTimer> timer = std::move(m_GameTimer)) timer->Dispose();
    m_GameTimer = nullptr;
    CompleteCommand();
}

void CreateAllMissingPortraitsCommand::DisposeSelf() {
    m_GameTimer = nullptr;
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
