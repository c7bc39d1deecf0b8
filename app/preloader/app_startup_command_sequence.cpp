/*
 * Chains three start-up commands and, once the last has finished, asks the application for the
 * main menu. Execute builds and starts the chain, HandleOnComplete leaves the screen, and
 * DisposeSelf drops a chain that is still held. A second Execute returns early while the first
 * chain is in place.
 */
#include "app/preloader/app_startup_command_sequence.hpp"

#include "app/commands/check_for_starting_ink_command.hpp"
#include "app/commands/create_all_missing_portraits_command.hpp"
#include "app/commands/show_oskel_fenn_prompt_command.hpp"
#include "app/zeph_application.hpp"
#include "framework/commands/sequential_command.hpp"

namespace kvo::zeph {

AppStartupCommandSequence::AppStartupCommandSequence() = default;

AppStartupCommandSequence::~AppStartupCommandSequence() = default;

void AppStartupCommandSequence::Execute() {
    if (IsDisposed() || m_CommandSequence) return;
    m_CommandSequence = std::make_shared<velmo::SequentialCommand>();
    m_CommandSequence->AppendCommand(std::make_shared<CheckForStartingInkCommand>());
    m_CommandSequence->AppendCommand(std::make_shared<ShowOskelFennPromptCommand>());
    m_CommandSequence->AppendCommand(std::make_shared<CreateAllMissingPortraitsCommand>());
    // The local copy keeps the chain alive if it finishes inside Execute and the menu change
    // disposes this object, which clears the member.
    std::shared_ptr<velmo::SequentialCommand> sequence = m_CommandSequence;
    sequence->OnComplete.add(this, &AppStartupCommandSequence::HandleOnComplete);
    sequence->Execute();
}

void AppStartupCommandSequence::HandleOnComplete(void*, const velmo::EventArgs&) {
    // GoToMainMenu may release the last outside owner, so this lock keeps the object alive until
    // the method returns.
    std::shared_ptr<AppStartupCommandSequence> self = weak_from_this().lock();
    if (m_CommandSequence)
        m_CommandSequence->OnComplete.remove(this, &AppStartupCommandSequence::HandleOnComplete);
    if (ZEPHApplication* app = ZEPHApplication::Instance()) app->GoToMainMenu();
}

void AppStartupCommandSequence::DisposeSelf() {
    std::shared_ptr<velmo::SequentialCommand> sequence = std::move(m_CommandSequence);
    m_CommandSequence = nullptr;
    if (sequence && !sequence->IsDisposed()) sequence->Dispose();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
