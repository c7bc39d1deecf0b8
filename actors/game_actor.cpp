/*
 * Ties a pooled actor's time in play to the running session: placement subscribes to the session's
 * bindings, and the game-over property culls the actor.
 */
#include "actors/game_actor.hpp"

#include "framework/data/binding_helper.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

platform::Transform* GameActor::Root() const {
    return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
}

void GameActor::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor::InitFromPool(std::move(session));
    // Drops a subscription left from an earlier placement, so a reused actor is not called twice.
    Unsubscribe();
    if (GameDataManager() && GameDataManager()->GameSession) {
        m_Bindings = GameDataManager()->GameSession->Bindings();
        if (m_Bindings) m_Bindings->OnPropertyChanged.add(this, &GameActor::HandleBinding);
    }
}

void GameActor::HandleBinding(void* sender, const velmo::BindingEventArgs& args) {
    (void)sender;
    if (args.PropertyName == GameSession::BINDING_GAME_OVER) Cull();
}

void GameActor::Unsubscribe() {
    // The shared pointer keeps the bindings alive until the handler is off them.
    if (m_Bindings) m_Bindings->OnPropertyChanged.remove(this, &GameActor::HandleBinding);
    m_Bindings.reset();
}

void GameActor::ResetToPool() {
    AbstractActor::ResetToPool();
    Unsubscribe();
}

}  // namespace kvo::zeph
