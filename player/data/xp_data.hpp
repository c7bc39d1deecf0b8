#pragma once
// A character's experience: the total experience in memory, the level and the share of the way to
// the next level in JSON. The level curve comes from the current content on first use.
#include <cstdint>
#include <memory>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/definitions/xp_definition.hpp"

namespace kvo::zeph {

class XPData : public velmo::VAbstractDataVO {
public:
    int32_t Level = 1;
    // 0..1 of the way from Level to the next level; set from XP before writing.
    float Progress = 0.0f;

    XPData() = default;
    // Uses the given level curve instead of the content's.
    explicit XPData(std::shared_ptr<const kvo::zeph::XPDefinition> definition);

    // The level curve, fetched from the current content when first needed (null without content).
    std::shared_ptr<const kvo::zeph::XPDefinition> XPDefinition() const;
    void SetXPDefinition(std::shared_ptr<const kvo::zeph::XPDefinition> definition);

    int32_t XP() const;
    // Clamped to [0, total for the maximum level]; a change recomputes the level.
    void SetXP(int32_t value);

    // Progress from XP (before writing); XP from Level and Progress (after reading). Read before
    // any content exists, the record keeps Level and Progress and rebuilds XP when first used.
    void HandleBeforeJSONEncode();
    void HandleAfterJSONDecode();
    void beforeEncode() { HandleBeforeJSONEncode(); }
    void afterDecode() { HandleAfterJSONDecode(); }

    static void describe(platform::codec::json::Schema<XPData>& s);

private:
    // Rebuilds XP from Level and Progress once a level curve is at hand.
    bool RebuildPendingXP() const;
    void RecalculateLevel();

    // Cached on first use; XP is rebuilt lazily, hence mutable.
    mutable std::shared_ptr<const kvo::zeph::XPDefinition> m_XPDefinition;
    mutable int32_t m_XP = 0;
    // Read without a level curve: XP still to be rebuilt from Level and Progress.
    mutable bool m_IsXPRebuildPending = false;
};

}  // namespace kvo::zeph
