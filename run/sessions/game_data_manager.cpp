#include "run/sessions/game_data_manager.hpp"

#include "platform/core/reset.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

namespace {
GameDataManager* s_Instance = nullptr;

// The difficulty tier of the registry's session; 0 without one.
int32_t CurrentRunTier() {
    if (!s_Instance || !s_Instance->GameSession) return 0;
    return s_Instance->GameSession->DifficultyScalingTier;
}
}  // namespace

PLATFORM_RESET_HOOK(kvoZephGameDataManager) {
    s_Instance = nullptr;
}

GameDataManager* GameDataManager::Instance() {
    return s_Instance;
}

GameDataManager::GameDataManager() {
    s_Instance = this;
    DifficultyScaling::SetDefaultTierSource(&CurrentRunTier);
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
