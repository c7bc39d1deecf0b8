#include "actors/boss_collision_rig.hpp"

#include "actors/character.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

void BossCollisionRig::UpdateSelf(float deltaTime) {
    kvo::zeph::GameDataManager* registry = GameDataManager();
    const Character* character = registry ? registry->Character.get() : nullptr;
    if (character && character->Session() && Session()) Session()->Speed = character->Session()->Speed;
    AbstractActor::UpdateSelf(deltaTime);
}

}  // namespace kvo::zeph
