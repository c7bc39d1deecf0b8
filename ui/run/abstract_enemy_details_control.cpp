/*
 * Fills one enemy row and appends its kill-count animation. SetDetails stores the numbers and
 * writes the texts with the count still at 0, and AppendKillCountNumberRoll later reads the stored
 * KillCount, so SetDetails has to run first. The count's format text is cached once and shared by
 * all rows.
 */
#include "ui/run/abstract_enemy_details_control.hpp"

#include <optional>

#include "platform/base/format.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "ui/run/detail/game_over_card_util.hpp"
#include "util/quantity_util.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph {

namespace {

std::optional<std::string> s_KillCountFormat;

// Drops the cached text, so the next KillCountFormat call fetches the copy again. A reference
// returned before the reset must not be used after it.
PLATFORM_RESET_HOOK(zephAbstractEnemyDetailsControl) {
    s_KillCountFormat.reset();
}

}  // namespace

const std::string& AbstractEnemyDetailsControl::KillCountFormat() {
    if (!s_KillCountFormat) s_KillCountFormat = detail::GameOverCopy("CP_ENEMY_DETAILS_KILL_COUNT");
    return *s_KillCountFormat;
}

void AbstractEnemyDetailsControl::onCreate() {
    velmo::VBehaviour::onCreate();
    CanvasGroup = sceneObject().add<platform::ui::CanvasGroup>();
    CanvasGroup->setAlpha(0.0f);
}

void AbstractEnemyDetailsControl::SetIcon(const std::string& lookup, const std::string& name) {
    if (!EnemyIcon) return;
    std::shared_ptr<platform::render::Sprite> sprite = detail::GameOverSprite(lookup, name);
    EnemyIcon->setSprite(sprite);
    EnemyIcon->setEnabled(sprite != nullptr);
}

void AbstractEnemyDetailsControl::SetDetails(int32_t xpPerKill, int32_t vuzezEdirPerKill, int32_t killCount,
                                             bool showKillCount) {
    XPPerKill = xpPerKill;
    VuzezEdirPerKill = vuzezEdirPerKill;
    KillCount = killCount;
    if (m_XPText) m_XPText->setText(QuantityUtil::FormatQuantityLongForm(xpPerKill));
    if (m_VuzezEdirText) m_VuzezEdirText->setText(QuantityUtil::FormatQuantityLongForm(vuzezEdirPerKill));
    if (!m_KillCountText) return;
    m_KillCountText->object().setActive(showKillCount);
    // Shows 0 whatever killCount is, because the roll counts up from there; a row without kills
    // keeps the 0.
    if (showKillCount) m_KillCountText->setText(platform::base::format(KillCountFormat(), 0));
}

void AbstractEnemyDetailsControl::AppendKillCountNumberRoll(platform::tween::Sequence& sequence) const {
    if (KillCount <= 0) return;
    // The duration grows with the count: 50 kills roll for 50 / 20 = 2.5 s.
    SequenceExtensions::AppendNumberRoll(sequence, m_KillCountText.get(), 0.0f, float(KillCount),
                                         KillCountFormat(), true, float(KillCount) / KILL_COUNT_ROLL_RATE);
}

}  // namespace kvo::zeph
