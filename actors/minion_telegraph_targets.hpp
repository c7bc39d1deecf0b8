#pragma once
// The target markers a ground minion telegraphs its attack with: each slides from the minion's
// lane position to the character's virtual Z and is held with its session, so a marker the pool
// has handed out again is never touched.
#include <cstddef>
#include <vector>

#include "actors/pooled_actor_ref.hpp"
#include "platform/core/trackable.hpp"

namespace kvo::zeph {

class AbstractActor;
class Effect;
class Minion;

class MinionTelegraphTargets : public platform::Trackable {
public:
    static constexpr const char* EFFECT_ID = "effect_minion_telegraph_target";
    static constexpr float TELEGRAPH_TARGET_DURATION = 2.85f;
    static constexpr float RELATIVE_TELEGRAPH_BLINKING_THRESHOLD = 0.65f;

    explicit MinionTelegraphTargets(Minion* minion) : m_Minion(minion) {}
    ~MinionTelegraphTargets() override;

    // A marker in the minion's lane at its virtual Z, reaching the character's virtual Z after
    // duration × threshold; added through the minion. Nothing without a run or the effect.
    void SpawnTelegraphTarget(float duration = TELEGRAPH_TARGET_DURATION,
                              float relativeBlinkThreshold = RELATIVE_TELEGRAPH_BLINKING_THRESHOLD);
    // Markers that went past the character are set back onto it, in the minion's current lane.
    void UpdateTelegraphTargets();
    // Unsubscribes, culls and forgets every marker.
    void ClearTelegraphTargets();

    size_t Count() const;
    // The live markers.
    std::vector<Effect*> Effects() const;

private:
    void RemoveTelegraphEffect(AbstractActor* actor);
    float LaneOffsetOfMinion() const;

    Minion* m_Minion = nullptr;
    std::vector<PooledActorRef<Effect>> m_TelegraphEffects;
};

}  // namespace kvo::zeph
