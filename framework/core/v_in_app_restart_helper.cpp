#include "framework/core/v_in_app_restart_helper.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"

namespace velmo {

namespace {
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}
}  // namespace

VInAppRestartHelper::VInAppRestartHelper() : VBehaviour(platform::Hooks::Update) {}

bool VInAppRestartHelper::IsOnWhiteList(const std::string& name) const {
    return std::any_of(WhiteList.begin(), WhiteList.end(),
                       [&name](const std::string& entry) { return Lower(entry) == name; });
}

void VInAppRestartHelper::onStart() {
    const std::vector<platform::Object*> roots = platform::sceneGraph().roots();
    for (platform::Object* root : roots) {
        if (!root || root->isDestroyed() || !root->activeInHierarchy()) continue;
        if (&root->transform() == &transform()) continue;
        if (IsOnWhiteList(Lower(root->name()))) continue;
        platform::destroy(root);
    }
    m_ElapsedTime = 0.0f;
    m_IsDelayComplete = false;
}

void VInAppRestartHelper::onUpdate() {
    m_ElapsedTime += platform::Time::delta();
    if (m_IsDelayComplete || !(m_ElapsedTime > DelayTime)) return;
    m_IsDelayComplete = true;
    platform::Scenes& scenes = platform::scenes();
    // The start scene starts the application afresh (the engine's restart builds it); any other
    // scene is loaded in place of the loaded ones.
    const std::string& startScene = platform::Engine::current().config().bootScene;
    if (SceneToLoadName.empty() || SceneToLoadName == startScene || !scenes.has(SceneToLoadName)) {
        if (!SceneToLoadName.empty() && SceneToLoadName != startScene)
            platform::log::error("[VInAppRestartHelper] - Unknown scene " + SceneToLoadName +
                                 "; restarting the start scene");
        scenes.restartApplication();
        return;
    }
    scenes.load(SceneToLoadName);
}

}  // namespace velmo
