/*
 * Builds an effect session from the run's game definition, draws the effect from the pools and
 * offers it to the listeners of the source's add event. SpawnPoof is the same path with a fixed
 * effect, the source's position and speed, and a size set at the end.
 */
#include "actors/actor_effect_spawner.hpp"

#include <memory>

#include "actors/abstract_actor.hpp"
#include "actors/effect.hpp"
#include "effects/poof_effect.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

Effect* ActorEffectSpawner::Spawn(AbstractActor& source, const std::string& effectID,
                                  platform::Vec3 virtualPosition, float speed) {
    GameDataManager* registry = source.GameDataManager();
    kvo::zeph::GameAssetManager* pools = source.GameAssetManager();
    // An actor that has not been through InitFromPool has no managers yet and ends here.
    if (!registry || !registry->GameSession || !registry->GameSession->Definition || !pools) return nullptr;
    auto session =
        std::make_shared<EffectSession>(registry->GameSession->Definition->GetEffectDefinitionByID(effectID));
    session->Speed = speed;
    Effect* effect = pools->GetEffect(std::move(session));
    if (!effect) return nullptr;
    // Set before the event, so that whoever adds the effect finds it in place.
    effect->SetVirtualPosition(virtualPosition);
    source.OnShouldAddActor.raise(effect);
    return effect;
}

Effect* ActorEffectSpawner::SpawnPoof(AbstractActor& source, PoofSize size) {
    const float speed = source.Session() ? source.Session()->Speed : 0.0f;
    Effect* effect = Spawn(source, POOF_EFFECT_ID, source.VirtualPosition(), speed);
    if (effect) {
        // Spawn has already raised the add event by now, so its handlers run before the size is
        // set.
        if (auto* poof = dynamic_cast<PoofEffect*>(effect->EffectComponent())) poof->Size = size;
    }
    return effect;
}

}  // namespace kvo::zeph
