#include "run/sessions/projectile_session.hpp"

#include <utility>

#include "platform/math/math_util.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/sessions/detail/run_tuning.hpp"

namespace kvo::zeph {

ProjectileSession::ProjectileSession(std::shared_ptr<ProjectileDefinition> definition)
    : ProjectileSession(std::move(definition), std::make_shared<ProjectileModifierVO>()) {}

ProjectileSession::ProjectileSession(std::shared_ptr<ProjectileDefinition> definition,
                                     std::shared_ptr<ProjectileModifierVO> modifier)
    : AbstractActorSession(definition),
      m_Modifier(modifier ? std::move(modifier) : std::make_shared<ProjectileModifierVO>()) {
    const float relative = definition ? definition->SpeedModifierRelativeToCharacter : 0.0f;
    Speed = detail::RequireRunInitialSetup("ProjectileSession").InitialCharacterSpeed * relative *
            m_Modifier->SpeedModifier * DifficultyScaling::CharacterSpeedMultiplier() *
            DifficultyScaling::ProjectileSpeedMultiplier();
}

int32_t ProjectileSession::Damage() const {
    const std::shared_ptr<ProjectileDefinition> definition = Definition();
    if (!definition) return 0;
    return platform::floorToInt(m_Modifier->DamageModifier * float(definition->Damage));
}

ActorType ProjectileSession::OriginatingActorType() const {
    const std::shared_ptr<ProjectileDefinition> definition = Definition();
    return definition ? definition->OriginatingActorType : ActorType::CHARACTER;
}

}  // namespace kvo::zeph
