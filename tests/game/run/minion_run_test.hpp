#pragma once
// A started run with minions taken from the real pool and placed behind the character, and
// helpers that step the run until a condition holds and read the effects the minions place.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/base_minion_behaviour.hpp"
#include "actors/effect.hpp"
#include "actors/minion.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/minion_definition.hpp"
#include "run/modules/collision_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/minion_session.hpp"
#include "tests/game/run/character_run_test.hpp"

namespace kvo::zeph::test {

class MinionRunTest : public CharacterRunTest {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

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
