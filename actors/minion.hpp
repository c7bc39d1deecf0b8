#pragma once
// A boss's minion. Its kind and root; its behaviour is added in place.
#include "actors/abstract_actor.hpp"
#include "actors/i_character_killer.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class Minion : public AbstractActor, public ICharacterKiller {
public:
    ActorType Type() const override { return ActorType::MINION; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    velmo::EventHandler& OnHandleCharacterKilledComplete() override {
        return m_OnHandleCharacterKilledComplete;
    }
    // Its part of the death is over at once.
    void OnHandleCharacterKilled() override {
        velmo::EventHandlerExtensions::Dispatch(m_OnHandleCharacterKilledComplete, this);
    }

private:
    velmo::EventHandler m_OnHandleCharacterKilledComplete;
};

}  // namespace kvo::zeph
