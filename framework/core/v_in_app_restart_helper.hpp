#pragma once
// The component of the restart scene "SceneReset". Its start hook destroys every active root
// object that is not its own and whose lower-cased name is not on the white list; once more than
// DelayTime seconds of scaled time have passed it loads SceneToLoadName (once): the start scene
// through the engine's restart, which builds it afresh in the same process, any other scene in
// place of the loaded ones.
#include <string>
#include <vector>

#include "framework/core/v_behaviour.hpp"

namespace velmo {

class VInAppRestartHelper : public VBehaviour {
public:
    static constexpr const char* SCENE_RESET = "SceneReset";

    VInAppRestartHelper();

    // The scene to load after the delay; empty means the start scene.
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
