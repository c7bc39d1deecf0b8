#include "actors/character.hpp"

#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

void Character::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor::InitFromPool(std::move(session));
    m_VirtualZAccum = 0.0f;
    m_VirtualZAccumThreshold = 0.0f;
    if (kvo::zeph::GameDataManager* registry = GameDataManager();
        registry && registry->GameSession && registry->GameSession->Definition &&
        registry->GameSession->Definition->InitialSetup)
        m_VirtualZAccumThreshold =
            registry->GameSession->Definition->InitialSetup->SplineVirtualZLengthPerPart;
}

kvo::zeph::CharacterSession* Character::CharacterSession() const {
    return dynamic_cast<kvo::zeph::CharacterSession*>(Session().get());
}

void Character::UpdateSelf(float deltaTime) {
    const float startZ = VirtualPositionZ();
    AbstractActor::UpdateSelf(deltaTime);
    const float travelled = VirtualPositionZ() - startZ;
    kvo::zeph::GameDataManager* registry = GameDataManager();
    if (registry && registry->GameSession)
        registry->GameSession->SetMetersTravelled(registry->GameSession->MetersTravelled() +
                                                  double(travelled));
    m_VirtualZAccum += travelled;
    if (m_VirtualZAccumThreshold > 0.0f && m_VirtualZAccum >= m_VirtualZAccumThreshold) {
        m_VirtualZAccum -= m_VirtualZAccumThreshold;
        OnTriggerNextSegment.raise();
    }
}

void Character::DisposeSelf() {
    OnTriggerNextSegment.clear();
    OnCharacterDeathTriggered.clear();
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
