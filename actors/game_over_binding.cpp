/*
 * Forwards one property change of the session's bindings to a callback, holding at most one
 * subscription at a time.
 */
#include "actors/game_over_binding.hpp"

#include <utility>

#include "framework/data/binding_helper.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

void GameOverBinding::Subscribe(GameDataManager* registry, std::function<void()> onGameOver) {
    Unsubscribe();
    if (!registry || !registry->GameSession) return;
    m_Bindings = registry->GameSession->Bindings();
    if (!m_Bindings) return;
    m_Token = m_Bindings->OnPropertyChanged.add(
        [onGameOver = std::move(onGameOver)](void*, const velmo::BindingEventArgs& args) {
            if (args.PropertyName == GameSession::BINDING_GAME_OVER && onGameOver) onGameOver();
        });
}

void GameOverBinding::Unsubscribe() {
    // The token names the lambda to remove, which has no other identity; clearing both members
    // makes a second call, such as the destructor's, do nothing.
    if (m_Bindings) m_Bindings->OnPropertyChanged.remove(m_Token);
    m_Bindings.reset();
    m_Token = {};
}

}  // namespace kvo::zeph
