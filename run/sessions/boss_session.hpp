#pragma once
// The run's boss: its hit points for the stage played, its play state, and the boss content and
// per-stage attack data forwarded to the boss logic.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "run/constants/episode_stage_type.hpp"
#include "run/constants/minion_type.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/boss_state.hpp"

namespace kvo::zeph {

class BossSession final : public AbstractActorSession {
public:
    using PatternList = BossDefinition::PatternList;

    static constexpr const char* BINDING_PLAY_STATE_CHANGED = "BINDING_PLAY_STATE_CHANGED";
    static constexpr const char* BINDING_HIT_POINTS_CHANGED = "BINDING_HIT_POINTS_CHANGED";

    // Full hit points for the stage (no binding raised), state BENCHED. Both records are required.
    BossSession(std::shared_ptr<BossDefinition> definition, std::shared_ptr<StageDefinition> stageDefinition);

    // The boss's hit points for a stage: (stage multiplier × total) × difficulty multiplier once
    // the player has beaten any level, else the content's NewPlayerBossHealthMultiplier × total;
    // rounded to the nearest integer, halves to even.
    static int32_t BossHealthForStage(const BossDefinition& definition,
                                      const StageDefinition& stageDefinition);

    // The stored definition as a BossDefinition, or null.
    std::shared_ptr<BossDefinition> Definition() const { return DefinitionAs<BossDefinition>(); }

    EpisodeStageType Stage() const { return m_Stage; }

    int32_t TotalHitPoints() const { return m_TotalHitPoints; }
    // Stores the total only; raises nothing.
    void SetTotalHitPoints(int32_t value) { m_TotalHitPoints = value; }
    int32_t CurrentHitPoints() const { return m_CurrentHitPoints; }
    // Clamped to 0 … TotalHitPoints; a change raises "BINDING_HIT_POINTS_CHANGED".
    void SetCurrentHitPoints(int32_t value);

    BossState State() const { return m_State; }
    // Raises "BINDING_PLAY_STATE_CHANGED" every time, also for the present state.
    void SetState(BossState state);

    // Total ← ceil((NightmareModeHitPointsMultiplier × total) × difficulty multiplier), then full
    // hit points through the setter.
    void ResetBossForNightmareMode();

    // Current ÷ total, clamped to 0 … 1.
    float HitPointPercentage() const;

    // Forwarded from the boss definition.
    const std::string& BossAssetLibrary() const { return Boss().BossAssetLibrary; }
    const std::string& BossUIAssetLibrary() const { return Boss().BossUIAssetLibrary; }
    const std::string& BossUIAssetLibraryLookup() const { return Boss().BossUIAssetLibraryLookup; }
    const std::string& BossPortraitIconName() const { return Boss().BossPortraitIconName; }
    const std::string& BossPortraitIconNameHurt() const { return Boss().BossPortraitIconNameHurt; }
    int32_t CollisionRigBasedDamage() const { return Boss().CollisionRigBasedDamage; }
    float OrientationSpeedDegreesPerSecond() const { return Boss().OrientationSpeedDegreesPerSecond; }
    const std::shared_ptr<BossBehaviourPatternDefinition>& Entrance() const { return Boss().Entrance; }
    const std::shared_ptr<BossBehaviourPatternDefinition>& Exit() const { return Boss().Exit; }

    // The boss definition's data for the session's stage.
    const PatternList& PrimaryAttacksFirstLeg() const { return Boss().PrimaryAttacksFirstLeg(m_Stage); }
    const PatternList& PrimaryAttacksSecondLeg() const { return Boss().PrimaryAttacksSecondLeg(m_Stage); }
    const PatternList& PrimaryAttacksThirdLeg() const { return Boss().PrimaryAttacksThirdLeg(m_Stage); }
    const PatternList& SecondaryAttacksFirstLeg() const { return Boss().SecondaryAttacksFirstLeg(m_Stage); }
    const PatternList& SecondaryAttacksSecondLeg() const { return Boss().SecondaryAttacksSecondLeg(m_Stage); }
    const PatternList& SecondaryAttacksThirdLeg() const { return Boss().SecondaryAttacksThirdLeg(m_Stage); }
    const std::vector<MinionType>& MinionOptionsFirstLeg() const {
        return Boss().MinionOptionsFirstLeg(m_Stage);
    }
    const std::vector<MinionType>& MinionOptionsSecondLeg() const {
        return Boss().MinionOptionsSecondLeg(m_Stage);
    }
    const std::vector<MinionType>& MinionOptionsThirdLeg() const {
        return Boss().MinionOptionsThirdLeg(m_Stage);
    }
    const std::shared_ptr<ObstacleModeVO>& FirstObstacleModeData() const {
        return Boss().FirstObstacleModeData(m_Stage);
    }
    const std::shared_ptr<ObstacleModeVO>& SecondObstacleModeData() const {
        return Boss().SecondObstacleModeData(m_Stage);
    }
    float SecondaryAttackFrequency() const { return Boss().SecondaryAttackFrequency(m_Stage); }

private:
    // The stored boss definition; throws std::logic_error when it was replaced by another kind.
    const BossDefinition& Boss() const;

    EpisodeStageType m_Stage = EpisodeStageType::STAGE_1;
    int32_t m_TotalHitPoints = 0;
    int32_t m_CurrentHitPoints = 0;
    BossState m_State = BossState::BENCHED;
};

}  // namespace kvo::zeph
