#pragma once
// Loads an engine scene by name as a command, polled on the asset manager's update handle. The
// progress callback is called each frame until the load is found done (not in that frame).
#include <functional>
#include <memory>
#include <string>

#include "framework/commands/abstract_command.hpp"
#include "platform/core/scenes.hpp"

namespace velmo {

class AssetManager;

class LoadSceneCommand : public AbstractCommand {
public:
    using ProgressCallback = std::function<void(float)>;

    explicit LoadSceneCommand(std::string sceneName, ProgressCallback progressCallback = {},
                              platform::LoadMode loadSceneMode = platform::LoadMode::Additive);
    ~LoadSceneCommand() override;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleUpdate();
    void StopPolling();

    std::shared_ptr<platform::SceneLoad> m_SceneLoader;
    std::string m_SceneName;
    std::shared_ptr<AssetManager> m_AssetManager;
    ProgressCallback m_ProgressCallback;
    platform::LoadMode m_LoadSceneMode;
};

}  // namespace velmo
