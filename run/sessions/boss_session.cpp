#include "run/sessions/boss_session.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/math/math_util.hpp"
#include "run/definitions/definition_context.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/sessions/session_player_context.hpp"

namespace kvo::zeph {

namespace {
const std::shared_ptr<BossDefinition>& RequireBoss(const std::shared_ptr<BossDefinition>& definition) {
    if (!definition) throw std::invalid_argument("[BossSession] - A boss session needs a boss definition");
    return definition;
}

float NewPlayerBossHealthMultiplier() {
    DefinitionContext* context = DefinitionContext::Current();
    std::shared_ptr<GameDefinition> content = context ? context->GetGameDefinition() : nullptr;
    if (!content || !content->InitialSetup) {
        throw std::logic_error("[BossSession] - No InitialSetupDefinition in the application content");
    }
    return content->InitialSetup->NewPlayerBossHealthMultiplier;
}
}  // namespace

BossSession::BossSession(std::shared_ptr<BossDefinition> definition,
                         std::shared_ptr<StageDefinition> stageDefinition)
    : AbstractActorSession(RequireBoss(definition)) {
    if (!stageDefinition)
        throw std::invalid_argument("[BossSession] - A boss session needs a stage definition");
    m_TotalHitPoints = BossHealthForStage(*definition, *stageDefinition);
    m_CurrentHitPoints = m_TotalHitPoints;
    m_Stage = stageDefinition->Stage;
}

int32_t BossSession::BossHealthForStage(const BossDefinition& definition,
                                        const StageDefinition& stageDefinition) {
    SessionPlayerContext* player = SessionPlayerContext::Current();
    float x;
    if (player && player->HasUserBeatenAnyLevel()) {
        x = (stageDefinition.BossHealthMultiplier * float(definition.TotalHitPoints)) *
            DifficultyScaling::BossHealthMultiplier();
    } else {
        x = NewPlayerBossHealthMultiplier() * float(definition.TotalHitPoints);
    }
    return platform::roundToInt(double(x));
}

const BossDefinition& BossSession::Boss() const {
    const std::shared_ptr<BossDefinition> boss = Definition();
    if (!boss) throw std::logic_error("[BossSession] - The session's definition is not a boss definition");
    return *boss;
}

void BossSession::SetCurrentHitPoints(int32_t value) {
    value = std::clamp(value, 0, std::max(0, m_TotalHitPoints));
    if (value == m_CurrentHitPoints) return;
    m_CurrentHitPoints = value;
    if (std::shared_ptr<velmo::BindingHelper> bindings = Bindings())
        bindings->Dispatch(BINDING_HIT_POINTS_CHANGED);
}

void BossSession::SetState(BossState state) {
    m_State = state;
    if (std::shared_ptr<velmo::BindingHelper> bindings = Bindings())
        bindings->Dispatch(BINDING_PLAY_STATE_CHANGED);
}

void BossSession::ResetBossForNightmareMode() {
    const float total = (Boss().NightmareModeHitPointsMultiplier * float(m_TotalHitPoints)) *
                        DifficultyScaling::BossHealthMultiplier();
    SetTotalHitPoints(platform::ceilToInt(total));
    SetCurrentHitPoints(m_TotalHitPoints);
}

float BossSession::HitPointPercentage() const {
    if (m_TotalHitPoints <= 0) return 0.0f;
    return platform::clamp01(float(m_CurrentHitPoints) / float(m_TotalHitPoints));
}

}  // namespace kvo::zeph
