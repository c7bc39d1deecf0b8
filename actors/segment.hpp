#pragma once
// One pooled section of track. It sits sideways by its session's offset and fills its decorative
// slots with pooled scenery; in low graphics quality it keeps every other decorative, counted
// across all segments.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/abstract_actor.hpp"

namespace kvo::zeph {

class DecorativeVisual;
class SegmentSession;

class Segment : public AbstractActor {
public:
    static constexpr int32_t LOW_QUALITY_SPAWN_RATE = 2;

    // Entries looked at in low quality since the process started (reset with the statics).
    static int32_t DecorativeCount();

    ActorType Type() const override { return ActorType::SEGMENT; }
    platform::Transform* Root() const override;

    // Throws when two slots share a name.
    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void ResetToPool() override;

    const std::shared_ptr<kvo::zeph::SegmentSession>& SegmentSession() const { return m_SegmentSession; }
    const std::vector<DecorativeVisual*>& Decoratives() const { return m_Decoratives; }
    // Slot id → slot transform.
    const std::map<std::string, platform::Transform*>& DecorativeParents() const {
        return m_DecorativeParents;
    }

private:
    static int32_t s_DecorativeCount;

    std::shared_ptr<kvo::zeph::SegmentSession> m_SegmentSession;
    std::vector<DecorativeVisual*> m_Decoratives;
    std::map<std::string, platform::Transform*> m_DecorativeParents;
    friend void ResetSegmentDecorativeCount();
};

}  // namespace kvo::zeph
