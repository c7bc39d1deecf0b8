#pragma once
// A hazard on the track that hurts on contact; it can kill the character, and its part of the
// death is over at once.
#include <memory>

#include "actors/abstract_actor.hpp"
#include "actors/i_character_killer.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class DangerSession;

class Danger : public AbstractActor, public ICharacterKiller {
public:
    // Transforms of the template.
    platform::Ref<platform::Transform> Position;
    platform::Ref<platform::Transform> Orientation;

    ActorType Type() const override { return ActorType::DANGER; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    void ResetToPool() override;

    // The actor's session if it is a danger's, or null.
    kvo::zeph::DangerSession* DangerSession() const;

    velmo::EventHandler& OnHandleCharacterKilledComplete() override {
        return m_OnHandleCharacterKilledComplete;
    }
    void OnHandleCharacterKilled() override {
        velmo::EventHandlerExtensions::Dispatch(m_OnHandleCharacterKilledComplete, this);
    }

protected:
    void DisposeSelf() override;

private:
    velmo::EventHandler m_OnHandleCharacterKilledComplete;
};

}  // namespace kvo::zeph
