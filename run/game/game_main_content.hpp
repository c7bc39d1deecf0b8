#pragma once
// The root component of the game-main template; the run world is built under GameWorldRoot.
#include "app/screens/abstract_zeph_game_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

namespace kvo::zeph {

class GameMainContent : public AbstractZEPHGameContent {
public:
    platform::Ref<platform::Transform> GameWorldRoot;
};

}  // namespace kvo::zeph
