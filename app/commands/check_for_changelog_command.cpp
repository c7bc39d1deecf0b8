/*
 * Keeps the command executing on the shown dialog's play-out event, and completes at once when no
 * changelog is unseen or Show returns no controller.
 */
#include "app/commands/check_for_changelog_command.hpp"

#include "app/changelog/changelog_controller.hpp"
#include "util/changelog_util.hpp"

namespace kvo::zeph {

void CheckForChangelogCommand::ExecuteActual() {
    if (ChangelogUtil::HasUnseenChangelog()) m_Controller = ChangelogUtil::Show();
    if (!m_Controller) {
        CompleteCommand();
        return;
    }
    m_Controller->OnPlayOutComplete.add(this, &CheckForChangelogCommand::HandleChangelogPlayOutComplete);
}

// The state test keeps a late event from completing a command that is no longer executing.
void CheckForChangelogCommand::HandleChangelogPlayOutComplete(void*, const velmo::EventArgs&) {
    Unsubscribe();
    if (State() == velmo::CommandStateEnum::EXECUTING) CompleteCommand();
}

void CheckForChangelogCommand::Unsubscribe() {
    if (m_Controller)
        m_Controller->OnPlayOutComplete.remove(this,
                                               &CheckForChangelogCommand::HandleChangelogPlayOutComplete);
}

// Unsubscribes while m_Controller is still set, since Unsubscribe does nothing once it is null.
void CheckForChangelogCommand::DisposeSelf() {
    Unsubscribe();
    m_Controller = nullptr;
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
