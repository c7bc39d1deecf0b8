#include "run/sessions/character_session.hpp"

#include <algorithm>
#include <utility>

#include "run/constants/character_constants.hpp"
#include "run/definitions/character_definition_extensions.hpp"
#include "run/definitions/definition_context.hpp"
#include "run/sessions/session_player_context.hpp"

namespace kvo::zeph {

CharacterSession::CharacterSession(std::shared_ptr<CharacterDefinition> definition)
    : AbstractActorSession(definition) {
    if (definition) {
        DefinitionContext* player = DefinitionContext::Current();
        const int32_t level =
            player ? player->GetCharacterLevel(definition->Type) : CharacterConstants::DEFAULT_LEVEL;
        SetTotalHitPoints(CharacterDefinitionExtensions::GetHitPoints(*definition, level));
        SessionPlayerContext* boost = SessionPlayerContext::Current();
        if (boost && boost->HasPreGameBoost()) {
            SetTotalHitPoints(TotalHitPoints() + definition->PreGameBoostHealthBonus);
            boost->ConsumePreGameBoost();
        }
    }
    SetCurrentHitPoints(TotalHitPoints());
    SetHasPlayerTakenDamage(false);
}

void CharacterSession::Dispatch(const char* name) {
    if (std::shared_ptr<velmo::BindingHelper> bindings = Bindings()) bindings->Dispatch(name);
}

void CharacterSession::SetCurrentHitPoints(int32_t value) {
    value = std::clamp(value, 0, std::max(0, m_TotalHitPoints));
    if (value == m_CurrentHitPoints) return;
    const int32_t old = m_CurrentHitPoints;
    m_HasPlayerTakenDamage = m_HasPlayerTakenDamage || value < old;
    m_CurrentHitPoints = value;
    Dispatch(BINDING_HIT_POINTS_CHANGED);
    if (value < old) {
        Dispatch(BINDING_TOOK_DAMAGE);
        if (m_CurrentHitPoints == 0) Dispatch(BINDING_DIED);
    }
}

void CharacterSession::SetEquippedWeaponSession(std::shared_ptr<WeaponSession> weapon) {
    if (weapon == m_EquippedWeapon) return;
    m_EquippedWeapon = std::move(weapon);
    Dispatch(BINDING_WEAPON_CHANGED);
}

}  // namespace kvo::zeph
