#include "actors/boss.hpp"

#include "actors/character.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

void Boss::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor::InitFromPool(std::move(session));
    m_VirtualZDistanceToCharacter = 0.0f;
    kvo::zeph::GameDataManager* registry = GameDataManager();
    if (!registry || !registry->GameSession || !registry->GameSession->Definition) return;
    const auto& setup = registry->GameSession->Definition->InitialSetup;
    if (!setup) return;
    const Character* character = registry->Character.get();
    const float characterZ = character ? character->VirtualPositionZ() : setup->InitialCharacterVirtualZ;
    m_VirtualZDistanceToCharacter = characterZ - setup->SplineVirtualZLengthPerPart;
}

kvo::zeph::BossSession* Boss::BossSession() const {
    return dynamic_cast<kvo::zeph::BossSession*>(Session().get());
}

void Boss::TakeHitFromBombSplash(int32_t damage) {
    if (kvo::zeph::BossSession* session = BossSession())
        session->SetCurrentHitPoints(session->CurrentHitPoints() - damage);
}

void Boss::UpdateSelf(float deltaTime) {
    AbstractActor::UpdateSelf(deltaTime);
    kvo::zeph::GameDataManager* registry = GameDataManager();
    const Character* character = registry ? registry->Character.get() : nullptr;
    if (character) SetVirtualPositionZ(character->VirtualPositionZ() - m_VirtualZDistanceToCharacter);
}

void Boss::DisposeSelf() {
    OnBossDeathTriggered.clear();
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
