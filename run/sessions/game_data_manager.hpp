#pragma once
// The run registry: through its Instance every run object finds the session, the director, the
// spline, the scene roots, the camera, the character, the boss and its collision rig. The
// environment fills it while it builds the run; it owns only the spline.
#include <memory>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"

namespace kvo::zeph {

class Boss;
class BossCollisionRig;
class CameraRig;
class Character;
class EnvironmentSpline;
class GameSession;
class GameplayDirector;
class IGroundHeightSource;

class GameDataManager : public velmo::VAbstractDisposable {
public:
    // The registry being built or in use, or null.
    static GameDataManager* Instance();

    // Becomes the Instance.
    GameDataManager();
    ~GameDataManager() override;

    std::shared_ptr<kvo::zeph::GameplayDirector> GameplayDirector;
    std::shared_ptr<kvo::zeph::GameSession> GameSession;
    platform::Ref<platform::Transform> ObstacleRoot;
    platform::Ref<platform::Transform> PickupRoot;
    platform::Ref<platform::Transform> EnvironmentRoot;
    platform::Ref<platform::Transform> WeaponRoot;
    platform::Ref<platform::Transform> PoolRoot;
    platform::Ref<platform::Transform> SegmentRoot;
    platform::Ref<platform::Transform> EffectRoot;
    std::shared_ptr<EnvironmentSpline> Spline;
    platform::Ref<kvo::zeph::CameraRig> CameraRig;
    platform::Ref<kvo::zeph::Character> Character;
    platform::Ref<kvo::zeph::Boss> Boss;
    platform::Ref<kvo::zeph::BossCollisionRig> BossCollisionRig;
    platform::Ref<platform::render::Camera> Camera;
    // The ground under the actors that fall (the director's platforms); null means ground 0.
    IGroundHeightSource* GroundHeightSource = nullptr;

protected:
    // Clears Instance and drops every reference.
    void DisposeSelf() override;
};

}  // namespace kvo::zeph
