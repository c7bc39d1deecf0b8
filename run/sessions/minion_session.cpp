#include "run/sessions/minion_session.hpp"

#include <utility>

#include "run/definitions/difficulty_scaling.hpp"
#include "run/sessions/detail/run_tuning.hpp"

namespace kvo::zeph {

MinionSession::MinionSession(std::shared_ptr<MinionDefinition> definition)
    : MinionSession(std::move(definition), std::make_shared<MinionModifierVO>()) {}

MinionSession::MinionSession(std::shared_ptr<MinionDefinition> definition,
                             std::shared_ptr<MinionModifierVO> modifier)
    : AbstractActorSession(definition),
      m_Modifier(modifier ? std::move(modifier) : std::make_shared<MinionModifierVO>()) {
    const int32_t total = definition ? definition->TotalHitPoints : 0;
    SetCurrentHitPoints(total);
    const float relative = definition ? definition->SpeedModifierRelativeToCharacter : 0.0f;
    Speed = detail::RequireRunInitialSetup("MinionSession").InitialCharacterSpeed * relative *
            m_Modifier->SpeedModifier * DifficultyScaling::CharacterSpeedMultiplier();
}

}  // namespace kvo::zeph
