#pragma once
// Fills the track ahead of the character with the items of spawn patterns. It draws one pattern
// after another by priority, places each at the next free stretch of track with a lane offset or
// a mirroring, and, as the pattern's cells come within the spawn horizon, raises one spawn event
// per cell with its virtual position. Which pickup a cell becomes follows five spawn timers and
// weighted rolls. It creates no actor: the director listens to the events. What it spawns follows
// the boss's play state.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "run/constants/obstacle_size.hpp"
#include "run/constants/spawn_pattern_item_type.hpp"
#include "run/constants/spawn_pattern_priority.hpp"
#include "run/constants/vuzez_edir_type.hpp"
#include "run/constants/weapon_size.hpp"
#include "run/sessions/boss_state.hpp"
#include "run/spawning/spawn_weights.hpp"

namespace velmo {
class BindingHelper;
class BindingEventArgs;
}  // namespace velmo

namespace kvo::zeph {

class BossSession;
class CameraRig;
class GameSession;
class InitialSetupDefinition;
class PlatformDataVO;
class SpawnDefinition;
class SpawnModeData;
class SpawnPatternDefinition;
class SpawnPatternItem;
class SpawnPatternSession;
class SpawnTimer;
struct EnvironmentResetData;

class SpawnPatternManager : public velmo::VAbstractDisposable {
public:
    static constexpr int32_t INITIAL_BLANK_GRID_SPACES = 20;
    static constexpr float GRID_HEIGHT_MULT = 0.75f;
    static constexpr int32_t SPAWN_SPLINE_SEGMENTS_FROM_CAMERA = 3;
    // Grid depths of the pause after a revive or a nightmare reset.
    static constexpr int32_t RESUME_GRID_SPACES = 10;

    enum class State : int32_t { NOTHING_TO_SPAWN = 0, SPAWNING = 1, BREAK = 2 };
    enum class Mode : int32_t { NONE = 0, DEFAULT = 1, OBSTACLE = 2 };

    struct ActiveSpawnPatternData {
        std::shared_ptr<SpawnPatternSession> Pattern;
        platform::Mat4 TransformMatrix{1.0f};
    };
    struct PreviousSpawnPatternData {
        int32_t Priority = 0;
        int32_t PatternIndex = 0;
        bool WasMirrored = false;
        int32_t LaneOffset = 0;
    };

    // Built from the run's session (GameDataManager); a spawn definition given here replaces the
    // content's. Init follows on the next frame.
    explicit SpawnPatternManager(std::shared_ptr<SpawnDefinition> spawnDefinition = nullptr);
    ~SpawnPatternManager() override;

    // Track positions: x lateral, y height, z along the track.
    platform::Event<platform::Vec3, VuzezEdirType, bool> OnSpawnVuzezEdirPickup;
    platform::Event<platform::Vec3, WeaponSize> OnSpawnWeaponPickup;
    platform::Event<platform::Vec3> OnSpawnHealthPickup;
    platform::Event<platform::Vec3> OnSpawnEnergyPickup;
    platform::Event<platform::Vec3> OnSpawnCollectablePickup;
    platform::Event<platform::Vec3, ObstacleSize> OnSpawnObstacle;
    platform::Event<platform::Vec3, bool> OnSpawnPlatform;
    platform::Event<platform::Vec3> OnSpawnDanger;
    platform::Event<std::shared_ptr<PlatformDataVO>> OnRegisterPlatformData;

    // One track advance: in BREAK the next pattern may start, in SPAWNING the next cells spawn.
    // Nothing happens before Init.
    void OnUpdateRoute();
    void HandleEnvironmentRecenter(const EnvironmentResetData& resetData);
    // After a revive or a nightmare reset: BREAK, the next pattern RESUME_GRID_SPACES grid depths
    // beyond the horizon.
    void Resume();

    // The camera rig's virtual Z plus the spawn distance.
    float CurrentSpawnVirtualZ() const;
    bool ShouldSpawnHealth() const;
    bool ShouldSpawnExtraVuzezEdir() const;
    WeaponSize GenerateWeaponSize() const;
    VuzezEdirType GenerateMultiVuzezEdirType() const;

    // The mode for a boss state; throws for a state outside the enumeration.
    static Mode ModeForBossState(BossState state);
    static std::string ModeName(Mode mode);

    const platform::Vec3& GridToVirtual() const { return m_GridToVirtual; }
    float SpawnVirtualZFromCamera() const { return m_SpawnVirtualZFromCamera; }
    bool IsInitialised() const { return m_IsInitialised; }
    State CurrentState() const { return m_State; }
    Mode CurrentMode() const { return m_Mode; }
    float NextSpawnPatternStart() const { return m_NextSpawnPatternStart; }
    float NextSpawnDelay() const { return m_NextSpawnDelay; }
    const ActiveSpawnPatternData& ActiveData() const { return m_ActiveData; }
    const std::optional<PreviousSpawnPatternData>& PreviousData() const { return m_PreviousData; }
    // The patterns of a mode by priority, or null when the mode's map was never built.
    const std::map<SpawnPatternPriority, std::vector<std::shared_ptr<SpawnPatternDefinition>>>* PriorityMap(
        Mode mode) const;
    SpawnTimer* WeaponSpawnTimer() const { return m_WeaponSpawnTimer.get(); }
    SpawnTimer* ExtraVuzezEdirTimer() const { return m_ExtraVuzezEdirTimer.get(); }
    SpawnTimer* HealthSpawnTimer() const { return m_HealthSpawnTimer.get(); }
    SpawnTimer* EnergySpawnTimer() const { return m_EnergySpawnTimer.get(); }
    SpawnTimer* CollectableSpawnTimer() const { return m_CollectableSpawnTimer.get(); }

protected:
    void DisposeSelf() override;

private:
    using PriorityMapType =
        std::map<SpawnPatternPriority, std::vector<std::shared_ptr<SpawnPatternDefinition>>>;

    void Init();
    void HandleBossBinding(void* sender, const velmo::BindingEventArgs& args);
    void UpdateModeForBossState(BossState state);
    void ApplyMode(Mode mode);
    std::shared_ptr<SpawnModeData> ModeData(Mode mode) const;
    void StartNextSpawnPattern();
    void SpawnNextItems();
    void FlushQueue();
    void SpawnItem(const SpawnPatternItem& item);
    void SpawnDefaultItem(const platform::Vec3& position);
    void SpawnVuzezEdir(const platform::Vec3& position);
    void SpawnSpecialItem(const platform::Vec3& position);
    void SpawnPlatform(const platform::Vec3& position, bool isRamp);
    bool ShouldDropCollectable();
    bool ShouldSpawnWeapon() const;
    float ItemVirtualZ(const SpawnPatternItem& item) const;
    platform::Vec3 VirtualPositionOf(const SpawnPatternItem& item) const;
    BossState CurrentBossState() const;

    platform::Vec3 m_GridToVirtual{0.0f};
    float m_SpawnVirtualZFromCamera = 0.0f;

    std::shared_ptr<GameSession> m_GameSession;
    std::shared_ptr<BossSession> m_BossSession;
    std::shared_ptr<velmo::BindingHelper> m_BossBindings;
    std::shared_ptr<SpawnDefinition> m_SpawnDefinition;

    std::map<Mode, PriorityMapType> m_PriorityMapMap;
    float m_GridSpacesBetweenPatterns = 0.0f;
    bool m_AllowMirroring = false;
    platform::Ref<CameraRig> m_CameraRig;
    bool m_IsInitialised = false;
    State m_State = State::NOTHING_TO_SPAWN;
    Mode m_Mode = Mode::NONE;
    float m_NextSpawnPatternStart = 0.0f;
    ActiveSpawnPatternData m_ActiveData;
    std::optional<PreviousSpawnPatternData> m_PreviousData;
    int32_t m_NextSpawnItemIndex = 0;
    float m_NextSpawnDelay = 0.0f;
    std::shared_ptr<SpawnTimer> m_WeaponSpawnTimer;
    std::shared_ptr<SpawnTimer> m_ExtraVuzezEdirTimer;
    std::shared_ptr<SpawnTimer> m_HealthSpawnTimer;
    std::shared_ptr<SpawnTimer> m_EnergySpawnTimer;
    std::shared_ptr<SpawnTimer> m_CollectableSpawnTimer;
    SpawnWeights m_WeaponSizeWeights;
    SpawnWeights m_VuzezEdirTypeWeights;
    SpawnWeights m_PatternPriorityWeights;
    std::vector<std::shared_ptr<SpawnPatternItem>> m_SpawnItemQueue;
    // The flushed queue's storage, handed back to the queue once its spawns are done.
    std::vector<std::shared_ptr<SpawnPatternItem>> m_FlushingQueue;
    int32_t m_SpecialItemDelayCounter = 0;
};

}  // namespace kvo::zeph
