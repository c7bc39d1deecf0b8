#pragma once
// A projectile's run state: its spawn modifier, whether it still hurts, its damage and its shooter.
#include <cstdint>
#include <memory>

#include "bosses/projectile_modifier_vo.hpp"
#include "run/constants/actor_type.hpp"
#include "run/definitions/projectile_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

class ProjectileSession : public AbstractActorSession {
public:
    // The speed: InitialCharacterSpeed × SpeedModifierRelativeToCharacter × modifier speed ×
    // difficulty character-speed multiplier × projectile-speed multiplier. Needs a run
    // (GameDataManager with a session and its content).
    explicit ProjectileSession(std::shared_ptr<ProjectileDefinition> definition);
    ProjectileSession(std::shared_ptr<ProjectileDefinition> definition,
                      std::shared_ptr<ProjectileModifierVO> modifier);

    // The stored definition as a ProjectileDefinition, or null.
    std::shared_ptr<ProjectileDefinition> Definition() const { return DefinitionAs<ProjectileDefinition>(); }
    const std::shared_ptr<ProjectileModifierVO>& Modifier() const { return m_Modifier; }

    // Contacts of a projectile that no longer causes damage hurt nobody.
    bool WillCauseDamage() const { return m_WillCauseDamage; }
    void SetWillCauseDamage(bool value) { m_WillCauseDamage = value; }

    // floor(DamageModifier × the definition's Damage), in 32-bit floats.
    int32_t Damage() const;
    // Who fired it, from the definition.
    ActorType OriginatingActorType() const;

private:
    std::shared_ptr<ProjectileModifierVO> m_Modifier;
    bool m_WillCauseDamage = true;
};

}  // namespace kvo::zeph
