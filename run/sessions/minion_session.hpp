#pragma once
// A minion's run state: its spawn modifier, the lane it holds, its kind and its hit points.
#include <cstdint>
#include <memory>

#include "bosses/minion_modifier_vo.hpp"
#include "run/constants/minion_type.hpp"
#include "run/definitions/minion_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/lane_target.hpp"

namespace kvo::zeph {

class MinionSession : public AbstractActorSession {
public:
    // Hit points from the definition (at least 0) and the speed:
    // InitialCharacterSpeed × SpeedModifierRelativeToCharacter × modifier speed × difficulty
    // character-speed multiplier. Needs a run (GameDataManager with a session and its content).
    explicit MinionSession(std::shared_ptr<MinionDefinition> definition);
    MinionSession(std::shared_ptr<MinionDefinition> definition, std::shared_ptr<MinionModifierVO> modifier);

    // The stored definition as a MinionDefinition, or null.
    std::shared_ptr<MinionDefinition> Definition() const { return DefinitionAs<MinionDefinition>(); }
    const std::shared_ptr<MinionModifierVO>& Modifier() const { return m_Modifier; }

    LaneTarget OccupiedLane() const { return m_OccupiedLane; }
    void SetOccupiedLane(LaneTarget lane) { m_OccupiedLane = lane; }
    kvo::zeph::MinionType MinionType() const { return m_MinionType; }
    void SetMinionType(kvo::zeph::MinionType type) { m_MinionType = type; }

    int32_t CurrentHitPoints() const { return m_CurrentHitPoints; }
    // Clamped below at 0 only; raises nothing.
    void SetCurrentHitPoints(int32_t value) { m_CurrentHitPoints = value < 0 ? 0 : value; }

private:
    std::shared_ptr<MinionModifierVO> m_Modifier;
    LaneTarget m_OccupiedLane = LaneTarget::NONE;
    kvo::zeph::MinionType m_MinionType = kvo::zeph::MinionType::WALKER;
    int32_t m_CurrentHitPoints = 0;
};

}  // namespace kvo::zeph
