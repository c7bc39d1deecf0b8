#pragma once
// Start-up step: compares the running build with the app data's required and recommended
// versions. An older build than required gets the required-update dialog, whose only way on is
// the store, and the step never completes; an older build than recommended gets a dialog that
// also lets the player go on. After a visit to the store the check runs again when the game
// resumes, so the dialog comes back for as long as the build is still older.
#include "framework/commands/abstract_command.hpp"
#include "framework/core/event_handler_extensions.hpp"

namespace kvo::zeph {

class CheckBuildNumbersCommand : public velmo::AbstractCommand {
public:
    CheckBuildNumbersCommand() = default;

    // Waiting for the game to resume after the store was opened.
    bool IsWaitingForResume() const { return m_IsWaitingForResume; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void CheckBuildNumbers();
    void ShowRequiredUpdateDialog();
    void ShowRecommendedUpdateDialog();
    void OpenStore();
    void HandleOnAppResumed(void* sender, const velmo::EventArgs& args);
    void UnsubscribeFromResume();

    bool m_IsWaitingForResume = false;
};

}  // namespace kvo::zeph
