/*
 * Gives track item tests a run in which they can put pooled actors on the track, ask whether the
 * world still holds them and count the sounds played. SetUp listens for audio cues only after the
 * base set-up, so cues raised during that are not counted. Place positions an actor before handing
 * it to the world, and IsLive then answers from the world's own list.
 */
#pragma once
// A started run with the character and the track items' pools, and the sounds it played.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actors/danger.hpp"
#include "actors/effect.hpp"
#include "actors/junkyard_obstacle_visual.hpp"
#include "actors/obstacle.hpp"
#include "actors/obstacle_event_sfx.hpp"
#include "actors/pickup.hpp"
#include "actors/platform.hpp"
#include "effects/poof_effect.hpp"
#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/pickup_definition.hpp"
#include "run/input/input_manager.hpp"
#include "run/modules/collision_detector.hpp"
#include "run/modules/collision_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/danger_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/obstacle_session.hpp"
#include "run/sessions/pickup_session.hpp"
#include "run/sessions/platform_session.hpp"
#include "run/sessions/session_player_context.hpp"
#include "run/sessions/weapon_session.hpp"
#include "run/track/environment_spline.hpp"
#include "tests/game/run/character_run_test.hpp"
#include "util/seasonal_event.hpp"

namespace kvo::zeph::test {

class TrackItemsTest : public CharacterRunTest {
protected:
    void SetUp() override {
        CharacterRunTest::SetUp();
        // Appends each cue in the order played, so repeats stay separate entries for Played to
        // count.
        app().OnAudioCuePlayed.add([this](const std::string& cue, AudioGroup) { cues.push_back(cue); });
    }

    GameAssetManager& pools() { return *GameAssetManager::Instance(); }
    size_t Played(const std::string& cue) const { return size_t(std::count(cues.begin(), cues.end(), cue)); }
    // Compares pointers, so another actor of the same type in play does not make this one live.
    bool IsLive(AbstractActor* actor) {
        const auto live = world().GetActorsOfType(actor->Type());
        return std::find(live.begin(), live.end(), actor) != live.end();
    }
    // Puts a pooled actor into play at a virtual position.
    template <typename T>
    T* Place(T* actor, float x, float z) {
        actor->SetVirtualPosition(x, 0.0f, z);
        world().AddActor(actor);
        return actor;
    }
    void Activate(AbilityType type) {
        game().ActivateAbility(game().Definition->GetAbilityDefinitionByType(type));
    }

    std::vector<std::string> cues;
};

}  // namespace kvo::zeph::test
