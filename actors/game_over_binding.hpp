#pragma once
// A subscription to the run session's game over, for the actors that leave the track then.
#include <functional>
#include <memory>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/data/binding_event_args.hpp"

namespace velmo {
class BindingHelper;
}

namespace kvo::zeph {

class GameDataManager;

class GameOverBinding {
public:
    GameOverBinding() = default;
    GameOverBinding(const GameOverBinding&) = delete;
    GameOverBinding& operator=(const GameOverBinding&) = delete;
    ~GameOverBinding() { Unsubscribe(); }

    // Calls onGameOver on the session's "BINDING_GAME_OVER"; replaces an earlier subscription.
    // Without a registry or a session nothing is subscribed.
    void Subscribe(GameDataManager* registry, std::function<void()> onGameOver);
    void Unsubscribe();
    bool IsSubscribed() const { return m_Bindings != nullptr; }

private:
    std::shared_ptr<velmo::BindingHelper> m_Bindings;
    velmo::TypedEventHandler<velmo::BindingEventArgs>::Token m_Token;
};

}  // namespace kvo::zeph
