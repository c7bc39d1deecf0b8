#pragma once
// A started run with minions taken from the real pool and placed behind the character, and
// helpers that step the run until a condition holds and read the effects the minions place.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/base_minion_behaviour.hpp"
#include "actors/boss.hpp"
#include "actors/danger.hpp"
#include "actors/effect.hpp"
#include "actors/minion.hpp"
#include "actors/obstacle.hpp"
#include "actors/weapon.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/danger_definition.hpp"
#include "run/definitions/minion_definition.hpp"
#include "run/definitions/obstacle_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/modules/collision_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/danger_session.hpp"
#include "run/sessions/minion_session.hpp"
#include "run/sessions/obstacle_session.hpp"
#include "run/sessions/weapon_session.hpp"
#include "tests/game/run/character_run_test.hpp"

namespace kvo::zeph::test {

class MinionRunTest : public CharacterRunTest {
public:
    Character& Hero() { return character(); }
    // A thrown weapon in play at the character.
    Weapon* TakeWeapon() {
        Weapon* weapon =
            pools().GetWeapon(std::make_shared<WeaponSession>(game().Definition->WeaponDefinitions.front()));
        weapon->SetVirtualPosition(0.0f, 0.0f, character().VirtualPositionZ());
        world().AddActor(weapon);
        return weapon;
    }

    Boss* TheBoss() { return registry().Boss.get(); }
    // The first danger or obstacle of the content that does damage, behind the track's start: it
    // leaves play on its next update.
    Danger* TakeDanger() { return Take(&GameAssetManager::GetDanger, game().Definition->DangerDefinitions); }
    Obstacle* TakeObstacle() {
        return Take(&GameAssetManager::GetObstacle, game().Definition->ObstacleDefinitions);
    }

protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        CharacterRunTest::SetUp();
        // The boss's entrance would bring it 5 units behind the character, through the minions
        // the tests place there: it stays out of play.
        if (Boss* boss = TheBoss()) boss->ClearPatterns();
    }

    template <typename A, typename S, typename List>
    A* Take(A* (GameAssetManager::*get)(std::shared_ptr<S>), const List& list) {
        for (const auto& definition : list) {
            if (!definition || definition->Damage <= 0) continue;
            A* actor = (pools().*get)(std::make_shared<S>(definition));
            actor->SetVirtualPosition(0.0f, 0.0f, -1.0f);
            world().AddActor(actor);
            return actor;
        }
        return nullptr;
    }

    GameAssetManager& pools() { return *GameAssetManager::Instance(); }
    std::shared_ptr<MinionDefinition> Definition(const std::string& id) {
        return game().Definition->GetMinionDefinitionByID(id);
    }

    // In the lane, `behind` units behind the character, added to the world.
    Minion* Place(const std::shared_ptr<MinionDefinition>& definition, float behind,
                  Lane lane = Lane::MIDDLE) {
        Minion* minion = pools().GetMinion(std::make_shared<MinionSession>(definition));
        minion->LaneModule()->SetCurrentLane(lane);
        minion->SetVirtualPosition(LaneOffset(lane), 0.0f, character().VirtualPositionZ() - behind);
        world().AddActor(minion);
        return minion;
    }
    Minion* Place(const std::string& id, float behind, Lane lane = Lane::MIDDLE) {
        return Place(Definition(id), behind, lane);
    }

    bool InPlay(const AbstractActor* actor) {
        const auto& actors = world().Actors();
        return std::find(actors.begin(), actors.end(), actor) != actors.end() &&
               !actor->HasBeenFlaggedForCulling();
    }

    // The effects in play with that id.
    std::vector<Effect*> Effects(const std::string& id) {
        std::vector<Effect*> found;
        for (AbstractActor* actor : world().GetActorsOfType(ActorType::EFFECT)) {
            auto* effect = static_cast<Effect*>(actor);
            if (effect->CurrentEffectID() == id && !effect->HasBeenFlaggedForCulling())
                found.push_back(effect);
        }
        return found;
    }

    // Frames (with the driver) until the condition holds.
    bool StepRunUntil(const std::function<bool()>& condition, int maxFrames, const std::string& what) {
        return stepUntil(
            [&] {
                driver->AfterFrame();
                return condition();
            },
            maxFrames, what);
    }
    void StepRunSeconds(float seconds) { StepRun(int(std::ceil(seconds / FRAME))); }

    float CharacterSpeed() { return session().Speed; }

    // The DAZE ability, as the character's ability control starts and ends it.
    void StartDaze() {
        game().ActivateAbility(game().Definition->GetAbilityDefinitionByType(AbilityType::DAZE));
    }
    void EndDaze() { game().EndActiveAbility(); }
};

}  // namespace kvo::zeph::test
