/*
 * Turns the finished run's GameSession into a list of name and value rows. Init walks the
 * statistics in display order, and each one becomes a control made from a template, hung under
 * m_StatsListRoot and set to alpha 0. The CanvasGroup of each added row goes into
 * m_StatCanvasGroups, and BuildPopulateSequence later uses that order to stagger the fade-in. Init
 * therefore has to run before the sequence is built. Without a session the card has no rows.
 */
#include "ui/run/game_over_stats_card.hpp"

#include <cmath>
#include <exception>
#include <utility>

#include "framework/assets/asset_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/lane.hpp"
#include "run/constants/weapon_size.hpp"
#include "run/sessions/game_session.hpp"
#include "ui/run/detail/game_over_card_util.hpp"
#include "ui/run/game_over_data.hpp"
#include "ui/widgets/ability_stats_control.hpp"
#include "ui/widgets/stat_control.hpp"
#include "util/quantity_util.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* LOG_PREFIX = "[GameOverStatsCard] - ";
constexpr const char* AMOUNT = "CP_STAT_AMOUNT";
constexpr const char* SECONDS = "CP_STAT_SECONDS";

// Turns a creation failure into a logged error and a null result, so one broken template costs its
// row and not the whole card. Callers must check for null.
template <typename T>
T* CreateRow(const char* templateID) {
    try {
        return velmo::AssetManager::Instance()->CreateUnmanagedComponent<T>(templateID);
    } catch (const std::exception& e) {
        platform::log::error(std::string(LOG_PREFIX) + "Could not create the row " + templateID + ": " +
                             e.what());
        return nullptr;
    }
}

// formatKey is a copy key, not a format: the text is looked up first and then filled with the long
// form of the value.
std::string Fill(const std::string& formatKey, int64_t value) {
    return platform::base::format(detail::GameOverCopy(formatKey),
                                  QuantityUtil::FormatQuantityLongForm(value));
}

}  // namespace

// 20 of 30 seconds is 66.67 and gives 66, while the other 10 seconds are 33.33 and give 34.
// Exactly 50 stays 50.
int32_t GameOverStatsCard::GetLaneShare(int32_t seconds, int32_t total) {
    if (total <= 0) return 0;
    // Scaled before dividing, so a whole percentage comes out exact.
    const float share = float(seconds) * 100.0f / float(total);
    return int32_t(share > 50.0f ? std::floor(share) : std::ceil(share));
}

void GameOverStatsCard::Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) {
    AbstractGameOverCard::Init(std::move(gameOverData));
    // The argument was moved into the base call above, so the session is read through the member.
    m_Game = m_GameOverData ? m_GameOverData->GameSession : nullptr;
    if (!m_Game) return;
    const GameSession& game = *m_Game;
    AddAbilityRow();
    AddStat("CP_GAME_OVER_STAT_NAME_DAMAGE_DEALT", AMOUNT, game.DamageDealt);
    AddStat("CP_GAME_OVER_STAT_NAME_DAMAGE_RECEIVED", AMOUNT, game.DamageReceived);
    // Blocked and healed damage get a row only when above zero; the other plain statistics are
    // listed even at 0.
    if (game.DamageBlocked > 0) AddStat("CP_GAME_OVER_STAT_NAME_DAMAGE_BLOCKED", AMOUNT, game.DamageBlocked);
    if (game.DamageHealed > 0) AddStat("CP_GAME_OVER_STAT_NAME_DAMAGE_HEALED", AMOUNT, game.DamageHealed);
    int64_t thrown = 0;
    for (WeaponSize size : {WeaponSize::SMALL, WeaponSize::MEDIUM, WeaponSize::LARGE})
        thrown += game.GetWeaponsThrownCount(size);
    AddStat("CP_GAME_OVER_STAT_NAME_WEAPONS_THROWN", AMOUNT, thrown);
    AddStat("CP_GAME_OVER_STAT_NAME_VUZEZ_EDIR_COLLECTED", AMOUNT, game.TotalVuzezEdirObtained());
    // Default rounding mode: half to even.
    AddStat("CP_GAME_OVER_STAT_NAME_DISTANCE", "CP_STAT_METERS",
            int64_t(std::nearbyint(float(game.MetersTravelled()))));
    AddStat("CP_GAME_OVER_STAT_NAME_JUMPS", AMOUNT, game.JumpCount);
    AddStat("CP_GAME_OVER_STAT_NAME_SECONDS_WITHOUT_JUMPING", SECONDS, game.MostSecondsWithoutJumping());
    AddLaneRows();
    AddStat("CP_GAME_OVER_STAT_NAME_SECONDS_WITHOUT_CHANGING_LANGES", SECONDS,
            game.MostSecondsWithoutChangingLanes());
}

// Puts the abilities used in the run into a single row, in loadout order. It reads m_Game
// unchecked, so it belongs after Init's null check.
void GameOverStatsCard::AddAbilityRow() {
    std::shared_ptr<UserData> user = detail::GameOverUserData();
    if (!user) return;
    std::vector<std::pair<AbilityType, int32_t>> uses;
    for (AbilityType ability : user->GetAbilityLoadout()) {
        const int32_t count = m_Game->GetAbilityUseCount(ability);
        if (count > 0) uses.emplace_back(ability, count);
    }
    // With no ability used, the row is left out instead of being shown empty.
    if (uses.empty()) return;
    AbilityStatsControl* row = CreateRow<AbilityStatsControl>(ABILITY_STAT_TEMPLATE_ID);
    if (!row) return;
    row->Init(uses);
    AddRow(row->object());
}

void GameOverStatsCard::AddLaneRows() {
    const Lane lanes[] = {Lane::LEFT, Lane::MIDDLE, Lane::RIGHT};
    int32_t total = 0;
    // The shares below need the complete total, hence a separate pass before the first row is
    // made.
    for (Lane lane : lanes) total += m_Game->GetSecondsInLane(lane);
    for (Lane lane : lanes) {
        const int32_t seconds = m_Game->GetSecondsInLane(lane);
        // The value nests two formats: the seconds are filled in first, then joined with the
        // lane's percentage.
        AddStatRow(platform::base::format(detail::GameOverCopy("CP_GAME_OVER_STAT_NAME_SECONDS_IN_LANE"),
                                          EnumMemberName(lane)),
                   platform::base::format(detail::GameOverCopy("CP_STAT_LANE_TIME"), Fill(SECONDS, seconds),
                                          GetLaneShare(seconds, total)));
    }
}

// Takes copy keys, whereas AddStatRow takes finished text; the lane rows use the latter directly
// because their name and value need extra arguments.
void GameOverStatsCard::AddStat(const std::string& nameKey, const std::string& formatKey, int64_t value) {
    AddStatRow(detail::GameOverCopy(nameKey), Fill(formatKey, value));
}

void GameOverStatsCard::AddStatRow(const std::string& name, const std::string& value) {
    StatControl* row = CreateRow<StatControl>(STAT_TEMPLATE_ID);
    if (!row) return;
    row->Init(name, value);
    AddRow(row->object());
}

void GameOverStatsCard::AddRow(platform::Object& row) {
    if (m_StatsListRoot) row.transform().setParent(&m_StatsListRoot->transform(), false);
    auto* group = row.add<platform::ui::CanvasGroup>();
    // Hidden from the start, so the row does not show before its fade begins.
    group->setAlpha(0.0f);
    m_StatCanvasGroups.push_back(group);
}

platform::tween::Sequence GameOverStatsCard::BuildPopulateSequence() {
    platform::tween::Sequence sequence = NewSequence();
    for (size_t i = 0; i < m_StatCanvasGroups.size(); ++i)
        SequenceExtensions::InsertFadeIn(sequence, float(i) / FADE_IN_RATE, m_StatCanvasGroups[i].get());
    return sequence;
}

// Lets go of the row groups and the session before the base class disposes itself.
void GameOverStatsCard::DisposeSelf() {
    m_StatCanvasGroups.clear();
    m_Game = nullptr;
    AbstractGameOverCard::DisposeSelf();
}

}  // namespace kvo::zeph
