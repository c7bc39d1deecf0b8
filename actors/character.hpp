#pragma once
// The player's runner. It runs along the track at its session's speed, counts the meters and
// raises the track advance every spline part.
#include <memory>

#include "actors/abstract_actor.hpp"
#include "platform/core/event.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class CharacterSession;

class Character : public AbstractActor {
public:
    // Raised once the character has run one spline part since the last one; at most once a frame.
    platform::Event<> OnTriggerNextSegment;
    // The actor that caused the death.
    platform::Event<AbstractActor*> OnCharacterDeathTriggered;

    ActorType Type() const override { return ActorType::CHARACTER; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void UpdateSelf(float deltaTime) override;

    kvo::zeph::CharacterSession* CharacterSession() const;
    float VirtualZAccum() const { return m_VirtualZAccum; }

protected:
    void DisposeSelf() override;

private:
    float m_VirtualZAccum = 0.0f;
    float m_VirtualZAccumThreshold = 0.0f;
};

}  // namespace kvo::zeph
