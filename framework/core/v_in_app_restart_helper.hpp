#pragma once
// The component of the restart scene "SceneReset". Its start hook destroys every active root
// object that is not its own and whose lower-cased name is not on the white list; once more than
// DelayTime seconds of scaled time have passed it restarts the application (once), which builds
// the start scene afresh in the same process.
#include <string>
#include <vector>

#include "framework/core/v_behaviour.hpp"

namespace velmo {

class VInAppRestartHelper : public VBehaviour {
public:
    static constexpr const char* SCENE_RESET = "SceneReset";

    VInAppRestartHelper();

    // The start scene; the engine's restart builds its configured start scene.
    std::string SceneToLoadName;
    float DelayTime = 1.0f;
    std::vector<std::string> WhiteList;

    // Whether some white-list entry, lower-cased, equals the (already lower-cased) name.
    bool IsOnWhiteList(const std::string& name) const;

    void onStart() override;
    void onUpdate() override;

    bool IsDelayComplete() const { return m_IsDelayComplete; }

private:
    bool m_IsDelayComplete = false;
    float m_ElapsedTime = 0.0f;
};

}  // namespace velmo
