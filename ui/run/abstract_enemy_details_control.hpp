#pragma once
// One enemy row of the kills card: the XP and Vuzez Edir a kill is worth, the enemy's icon and
// the run's kill count, which rolls up at KILL_COUNT_ROLL_RATE. The card rolls its totals at the
// row's own KillRollRate.
#include <cstdint>
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class AbstractEnemyDetailsControl : public velmo::VBehaviour {
public:
    static constexpr float KILL_COUNT_ROLL_RATE = 20.0f;

    // Set in the row's template.
    platform::Ref<platform::ui::Text> m_XPText;
    platform::Ref<platform::ui::Text> m_VuzezEdirText;
    platform::Ref<platform::ui::Image> EnemyIcon;
    platform::Ref<platform::ui::Text> m_KillCountText;

    // Added to the row's object when it is created, at alpha 0.
    platform::Ref<platform::ui::CanvasGroup> CanvasGroup;
    int32_t XPPerKill = 0;
    int32_t VuzezEdirPerKill = 0;
    int32_t KillCount = 0;

    // The copy of the kill count's format, read once per process.
    static const std::string& KillCountFormat();

    void SetDetails(int32_t xpPerKill, int32_t vuzezEdirPerKill, int32_t killCount, bool showKillCount);
    // Rolls the count from 0 to KillCount over KillCount / KILL_COUNT_ROLL_RATE s; nothing without kills.
    void AppendKillCountNumberRoll(platform::tween::Sequence& sequence) const;
    // Kills per second of the card's totals.
    virtual float KillRollRate() const = 0;

    void onCreate() override;

protected:
    // The sprite of that name from the lookup; none hides the icon.
    void SetIcon(const std::string& lookup, const std::string& name);
};

}  // namespace kvo::zeph
