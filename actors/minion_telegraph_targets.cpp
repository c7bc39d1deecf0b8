/*
 * Takes marker effects from the pool for a minion's attack, sends each towards the character's
 * virtual Z and holds them until they are culled. SpawnTelegraphTarget subscribes
 * RemoveTelegraphEffect to the marker's cull event, so a marker that goes by itself leaves the
 * list, while ClearTelegraphTargets unsubscribes first and culls them itself.
 * UpdateTelegraphTargets has to be called repeatedly, as it alone keeps markers that have reached
 * the character level with it.
 */
#include "actors/minion_telegraph_targets.hpp"

#include <algorithm>

#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "actors/minion.hpp"
#include "effects/minion_telegraph_target_effect.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/speed_utils.hpp"

namespace kvo::zeph {

MinionTelegraphTargets::~MinionTelegraphTargets() = default;

// Gives 0 when a link on the way to the lane table is null, or when the table has no entry for the
// minion's current lane.
float MinionTelegraphTargets::LaneOffsetOfMinion() const {
    const GameDataManager* registry = m_Minion ? m_Minion->GameDataManager() : nullptr;
    if (!registry || !registry->GameSession || !registry->GameSession->Definition ||
        !registry->GameSession->Definition->InitialSetup || !m_Minion->LaneModule())
        return 0.0f;
    const float* offset = registry->GameSession->Definition->InitialSetup->LaneOffsets.find(
        m_Minion->LaneModule()->CurrentLane());
    return offset ? *offset : 0.0f;
}

void MinionTelegraphTargets::SpawnTelegraphTarget(float duration, float relativeBlinkThreshold) {
    const GameDataManager* registry = m_Minion ? m_Minion->GameDataManager() : nullptr;
    GameAssetManager* pools = m_Minion ? m_Minion->GameAssetManager() : nullptr;
    const Character* character = registry ? registry->Character.get() : nullptr;
    if (!registry || !registry->GameSession || !registry->GameSession->Definition || !pools || !character)
        return;
    auto session = std::make_shared<EffectSession>(
        registry->GameSession->Definition->GetEffectDefinitionByID(EFFECT_ID));
    // A character without a session counts as standing still.
    const float characterSpeed = character->Session() ? character->Session()->Speed : 0.0f;
    // The speed is solved for only part of the duration: with the defaults 2.85 × 0.65 ≈ 1.85 s,
    // which leaves about 1 s of the marker's time after its arrival.
    session->Speed =
        SpeedUtils::CalculateSpeedToReachTarget(m_Minion->VirtualPositionZ(), character->VirtualPositionZ(),
                                                characterSpeed, duration * relativeBlinkThreshold);
    Effect* marker = pools->GetEffect(std::move(session));
    if (!marker) return;
    if (LaneModule* lanes = marker->LaneModule(); lanes && m_Minion->LaneModule())
        lanes->SetCurrentLane(m_Minion->LaneModule()->CurrentLane());
    marker->SetVirtualPosition(LaneOffsetOfMinion(), 0.0f, m_Minion->VirtualPositionZ());
    if (auto* effect = dynamic_cast<MinionTelegraphTargetEffect*>(marker->EffectComponent()))
        effect->InitTelegraphTargetEffectParameters(duration, relativeBlinkThreshold);
    marker->OnShouldBeCulled.add(this, &MinionTelegraphTargets::RemoveTelegraphEffect);
    m_TelegraphEffects.emplace_back(marker);
    m_Minion->OnShouldAddActor.raise(marker);
}

void MinionTelegraphTargets::UpdateTelegraphTargets() {
    const GameDataManager* registry = m_Minion ? m_Minion->GameDataManager() : nullptr;
    const Character* character = registry ? registry->Character.get() : nullptr;
    if (!character) return;
    // Dropping the stale references first lets the loop below use held.get() without a null check.
    std::erase_if(m_TelegraphEffects, [](const PooledActorRef<Effect>& held) { return !held; });
    for (const PooledActorRef<Effect>& held : m_TelegraphEffects) {
        Effect* marker = held.get();
        // With the character at 10, a marker at 12 is put back to 10 and takes over the
        // character's speed, while one at 9 is still on its way and keeps its own.
        if (marker->VirtualPositionZ() <= character->VirtualPositionZ()) continue;
        marker->SetVirtualPosition(LaneOffsetOfMinion(), 0.0f, character->VirtualPositionZ());
        if (marker->Session() && character->Session()) marker->Session()->Speed = character->Session()->Speed;
    }
}

void MinionTelegraphTargets::RemoveTelegraphEffect(AbstractActor* actor) {
    // The effect goes back to a pool and can be handed out again, so a subscription left on it
    // would report culls that no longer concern this minion.
    actor->OnShouldBeCulled.remove(this, &MinionTelegraphTargets::RemoveTelegraphEffect);
    std::erase_if(m_TelegraphEffects,
                  [actor](const PooledActorRef<Effect>& held) { return !held || held.get() == actor; });
}

void MinionTelegraphTargets::ClearTelegraphTargets() {
    std::vector<PooledActorRef<Effect>> markers;
    // The member is emptied before the first cull, so nothing that culling sets off can change the
    // list being walked.
    markers.swap(m_TelegraphEffects);
    for (const PooledActorRef<Effect>& held : markers) {
        Effect* marker = held.get();
        if (!marker) continue;
        // Must come before Cull, or the cull would call back into RemoveTelegraphEffect.
        marker->OnShouldBeCulled.remove(this, &MinionTelegraphTargets::RemoveTelegraphEffect);
        marker->Cull();
    }
}

// Stale references stay in the vector until the next update or removal, so its size can be larger
// than this count.
size_t MinionTelegraphTargets::Count() const {
    return size_t(std::count_if(m_TelegraphEffects.begin(), m_TelegraphEffects.end(),
                                [](const PooledActorRef<Effect>& held) { return bool(held); }));
}

std::vector<Effect*> MinionTelegraphTargets::Effects() const {
    std::vector<Effect*> live;
    for (const PooledActorRef<Effect>& held : m_TelegraphEffects)
        if (Effect* marker = held.get()) live.push_back(marker);
    return live;
}

}  // namespace kvo::zeph
