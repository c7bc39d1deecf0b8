#include "framework/assets/load_scene_command.hpp"

#include "framework/assets/asset_manager.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/engine.hpp"

namespace velmo {

LoadSceneCommand::LoadSceneCommand(std::string sceneName, ProgressCallback progressCallback,
                                   platform::LoadMode loadSceneMode)
    : m_SceneName(std::move(sceneName)),
      m_AssetManager(AssetManager::Instance()),
      m_ProgressCallback(std::move(progressCallback)),
      m_LoadSceneMode(loadSceneMode) {}

LoadSceneCommand::~LoadSceneCommand() = default;

void LoadSceneCommand::ExecuteActual() {
    m_SceneLoader = platform::scenes().loadAsync(m_SceneName, m_LoadSceneMode);
    if (m_AssetManager && m_AssetManager->UpdateHandle())
        m_AssetManager->UpdateHandle()->OnUpdate.add(this, &LoadSceneCommand::HandleUpdate);
}

void LoadSceneCommand::HandleUpdate() {
    if (!m_SceneLoader) return;
    if (m_SceneLoader->isDone()) {
        StopPolling();
        CompleteCommand();
        return;
    }
    if (m_ProgressCallback) m_ProgressCallback(m_SceneLoader->progress());
}

void LoadSceneCommand::StopPolling() {
    if (m_AssetManager && m_AssetManager->UpdateHandle())
        m_AssetManager->UpdateHandle()->OnUpdate.remove(this, &LoadSceneCommand::HandleUpdate);
}

void LoadSceneCommand::DisposeSelf() {
    StopPolling();
    m_SceneLoader.reset();
    m_AssetManager.reset();
    m_ProgressCallback = {};
    AbstractCommand::DisposeSelf();
}

}  // namespace velmo
