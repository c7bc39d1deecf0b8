#pragma once
// A started run whose director makes real track actors on request, and contacts between two live
// actors reported through the environment the way their collision modules report them.
#include <memory>
#include <string>

#include "actors/actor_visual.hpp"
#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "actors/pickup.hpp"
#include "actors/projectile.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collider.hpp"
#include "run/definitions/projectile_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/projectile_session.hpp"
#include "tests/game/run/character_run_test.hpp"

namespace kvo::zeph::test {

class GameplayRulesTest : public CharacterRunTest {
protected:
    GameplayDirector& director() { return *world().Director(); }
    Boss& boss() { return *registry().Boss; }

    // A real actor of the kind, live at the given distance ahead of the character.
    AbstractActor* Make(ActorType type, float aheadOfCharacter = 20.0f) {
        const platform::Vec3 at{0.0f, 0.0f, character().VirtualPositionZ() + aheadOfCharacter};
        AbstractActor* made = nullptr;
        const auto token = world().OnActorAdded.add([&made](AbstractActor* actor) { made = actor; });
        switch (type) {
            case ActorType::OBSTACLE:
                director().HandleOnSpawnObstacle(at, ObstacleSize::SMALL);
                break;
            case ActorType::DANGER:
                director().HandleOnSpawnDanger(at);
                break;
            case ActorType::PICKUP:
                director().HandleOnSpawnVuzezEdirPickup(at, VuzezEdirType::X1, false);
                break;
            case ActorType::PROJECTILE: {
                auto session =
                    std::make_shared<ProjectileSession>(game().Definition->ProjectileDefinitions.front());
                director().SpawnActor(GameAssetManager::Instance()->GetProjectile(session), at);
                break;
            }
            case ActorType::CHARACTER:
                made = &character();
                break;
            case ActorType::BOSS:
                made = &boss();
                break;
            case ActorType::BOSS_COLLISION_RIG:
                made = registry().BossCollisionRig.get();
                break;
            default:
                break;
        }
        world().OnActorAdded.remove(token);
        return made;
    }

    // The reporter's collision module reports a collider of the other: one on the other's body or
    // on its visual.
    void Contact(AbstractActor* reporter, AbstractActor* other) {
        for (platform::physics::Collider* collider :
             other->object().getAllInChildren<platform::physics::Collider>(true)) {
            platform::physics::Body* body = collider->attachedBody();
            const ActorVisual* visual = collider->object().get<ActorVisual>();
            if ((body && body->object().get<AbstractActor>() == other) ||
                (visual && visual->Actor() == other)) {
                world().HandleCollisionDetected(reporter, collider);
                return;
            }
        }
        FAIL() << "No collider of " << other->object().name() << " names it";
    }
};

}  // namespace kvo::zeph::test
