#pragma once
// The run's world. While it exists, the back key's quit dialog pauses the run: the SFX and Boss
// groups go quiet and the run clock runs at the paused modifier until the dialog hides.
#include <memory>

#include "framework/core/v_abstract_disposable.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class GameSession;

class Environment : public velmo::VAbstractDisposable {
public:
    static constexpr const char* QUIT_DIALOG_SHOWING = "ANDROID_QUIT_DIALOG_SHOWING";
    static constexpr const char* QUIT_DIALOG_HIDING = "ANDROID_QUIT_DIALOG_HIDING";

    Environment(std::shared_ptr<GameSession> gameSession, platform::Transform* gameWorldRoot);
    ~Environment() override;

    const std::shared_ptr<GameSession>& Session() const { return m_GameSession; }
    bool IsPaused() const { return m_IsPaused; }
    bool IsSimulationStarted() const { return m_IsSimulationStarted; }

    // Creates and starts the run clock; the run begins.
    void StartSimulation();

protected:
    void DisposeSelf() override;

private:
    void HandleQuitDialogShowing();
    void HandleQuitDialogHiding();

    std::shared_ptr<GameSession> m_GameSession;
    platform::Transform* m_GameWorldRoot = nullptr;
    float m_KeptTimeModifier = 1.0f;
    bool m_IsPaused = false;
    bool m_IsSimulationStarted = false;
};

}  // namespace kvo::zeph
