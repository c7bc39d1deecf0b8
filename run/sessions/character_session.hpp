#pragma once
// The character's run state: hit points, the weapon in hand and the ability effect shown. The
// HUD observes its bindings.
#include <cstdint>
#include <memory>

#include "run/definitions/character_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/status_effect_type.hpp"
#include "run/sessions/weapon_session.hpp"

namespace kvo::zeph {

class CharacterSession : public AbstractActorSession {
public:
    static constexpr const char* BINDING_WEAPON_CHANGED = "BINDING_WEAPON_CHANGED";
    static constexpr const char* BINDING_HIT_POINTS_CHANGED = "BINDING_HIT_POINTS_CHANGED";
    static constexpr const char* BINDING_TOOK_DAMAGE = "BINDING_TOOK_DAMAGE";
    static constexpr const char* BINDING_DIED = "BINDING_DIED";

    // Total hit points for the character's level in the player record (DefinitionContext), plus
    // the pre-game boost's bonus when the player holds one, which it consumes; full health.
    explicit CharacterSession(std::shared_ptr<CharacterDefinition> definition);

    // The stored definition as a CharacterDefinition, or null.
    std::shared_ptr<CharacterDefinition> Definition() const { return DefinitionAs<CharacterDefinition>(); }

    // The weapon held when the character last dropped it.
    std::shared_ptr<WeaponSession> DroppedWeapon;

    int32_t CurrentHitPoints() const { return m_CurrentHitPoints; }
    // Clamped to 0 … TotalHitPoints. A change raises "BINDING_HIT_POINTS_CHANGED"; a fall also
    // "BINDING_TOOK_DAMAGE", and then "BINDING_DIED" at 0.
    void SetCurrentHitPoints(int32_t value);
    int32_t TotalHitPoints() const { return m_TotalHitPoints; }
    // Stores the total only: raises nothing and leaves the current hit points.
    void SetTotalHitPoints(int32_t value) { m_TotalHitPoints = value; }

    bool HasPlayerTakenDamage() const { return m_HasPlayerTakenDamage; }
    void SetHasPlayerTakenDamage(bool value) { m_HasPlayerTakenDamage = value; }

    StatusEffectType StatusEffect() const { return m_StatusEffect; }
    void SetStatusEffect(StatusEffectType value) { m_StatusEffect = value; }

    const std::shared_ptr<WeaponSession>& EquippedWeaponSession() const { return m_EquippedWeapon; }
    // A different weapon raises "BINDING_WEAPON_CHANGED".
    void SetEquippedWeaponSession(std::shared_ptr<WeaponSession> weapon);

    // Current ÷ total, not clamped (not a number for 0 of 0).
    float HitPointPercentage() const { return float(m_CurrentHitPoints) / float(m_TotalHitPoints); }

private:
    void Dispatch(const char* name);

    int32_t m_CurrentHitPoints = 0;
    int32_t m_TotalHitPoints = 0;
    bool m_HasPlayerTakenDamage = false;
    StatusEffectType m_StatusEffect = StatusEffectType::NONE;
    std::shared_ptr<WeaponSession> m_EquippedWeapon;
};

}  // namespace kvo::zeph
