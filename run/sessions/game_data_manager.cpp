#include "run/sessions/game_data_manager.hpp"

#include "platform/core/reset.hpp"

namespace kvo::zeph {

namespace {
GameDataManager* s_Instance = nullptr;
}  // namespace

PLATFORM_RESET_HOOK(kvoZephGameDataManager) {
    s_Instance = nullptr;
}

GameDataManager* GameDataManager::Instance() {
    return s_Instance;
}

GameDataManager::GameDataManager() {
    s_Instance = this;
}

GameDataManager::~GameDataManager() {
    if (s_Instance == this) s_Instance = nullptr;
}

void GameDataManager::DisposeSelf() {
    if (s_Instance == this) s_Instance = nullptr;
    GameplayDirector.reset();
    GameSession.reset();
    ObstacleRoot.reset();
    PickupRoot.reset();
    EnvironmentRoot.reset();
    WeaponRoot.reset();
    PoolRoot.reset();
    SegmentRoot.reset();
    EffectRoot.reset();
    Spline.reset();
    CameraRig.reset();
    Character.reset();
    Boss.reset();
    BossCollisionRig.reset();
    Camera.reset();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
