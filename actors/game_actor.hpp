#pragma once
// An invisible actor boss commands use as a moving anchor; it culls itself at the game over.
#include <memory>

#include "actors/abstract_actor.hpp"

namespace velmo {
class BindingHelper;
class BindingEventArgs;
}  // namespace velmo

namespace kvo::zeph {

class GameActor : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::GAME_ACTOR; }
    platform::Transform* Root() const override;

    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void ResetToPool() override;

private:
    void HandleBinding(void* sender, const velmo::BindingEventArgs& args);
    void Unsubscribe();

    std::shared_ptr<velmo::BindingHelper> m_Bindings;
};

}  // namespace kvo::zeph
