#pragma once
// The boss coming back to life on a nightmare stage, after its death: the music fades out, the
// camera frames the boss, and once it is in place the boss plays its resurrection, each event of
// which the camera follows; at its end the music fades back in and the command completes. The
// director then resets the boss. It listens to the boss's events from its construction on.
#include "bosses/common/boss_base_command.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class BossEventActions;
class CameraRig;
class GameDataManager;

class BossResurrectionCommand : public BossBaseCommand {
public:
    static constexpr const char* INTRO_SFX = "BossResurrectionIntro.asset";
    static constexpr const char* MIDDLE_SFX = "BossResurrectionMiddle.asset";
    static constexpr float REVIVING_SHAKE_DURATION = 1.0f;

    BossResurrectionCommand();
    ~BossResurrectionCommand() override;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleOnTransitionComplete();
    void HandleOnResurrectionStart();
    void HandleOnResurrectionTwitching();
    void HandleOnResurrectionAnticipate();
    void HandleOnResurrectionFloating();
    void HandleOnResurrectionReviving();
    void HandleOnResurrectionComplete();
    void UnsubscribeCameraRig();

    kvo::zeph::GameDataManager* m_GameDataManager = nullptr;
    platform::Ref<CameraRig> m_CameraRig;
    bool m_IsSubscribedToCameraRig = false;
    platform::Ref<BossEventActions> m_Relay;
};

}  // namespace kvo::zeph
