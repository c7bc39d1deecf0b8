/*
 * Turns the session's kill counts into enemy rows and then into one animation that adds them up.
 * Init creates the rows, records them through AddRow and zeroes the totals; BuildPopulateSequence
 * later walks the same list, so the order of m_DetailControls is also the order of the animation.
 * Two running sums, XP and Vuzez Edir, pass from row to row, and each roll starts where the one
 * before it stopped. Pickups raise only the second sum, while the nightmare bonus raises both.
 * Init has to run first, because the sequence reads the rows and never creates them.
 */
#include "ui/run/game_over_kills_card.hpp"

#include <cmath>
#include <set>
#include <stdexcept>

#include "actors/boss.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/transform.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/minion_constants.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "ui/run/boss_details_control.hpp"
#include "ui/run/game_over_data.hpp"
#include "ui/run/minion_details_control.hpp"
#include "util/quantity_util.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph {

namespace {

void SetZero(const platform::Ref<platform::ui::Text>& text) {
    if (text) text->setText(QuantityUtil::FormatQuantityLongForm(0));
}

// Default rounding mode: half to even.
int64_t RoundedProduct(float multiplier, int64_t value) {
    // The product is rounded once, after the multiplication: 0.25 of 10 is 2.5 and gives 2, while
    // 0.25 of 14 is 3.5 and gives 4. The value passes through a float, which holds whole numbers
    // exactly only up to 16,777,216, so a larger one may already be rounded before it is
    // multiplied.
    return int64_t(std::nearbyint(multiplier * float(value)));
}

}  // namespace

// A missing link anywhere between the data and the stage definition counts as not nightmare. A
// true result therefore implies that a session exists, which Init relies on when it reads the
// bonus multiplier.
bool GameOverKillsCard::IsNightmare() const {
    const GameSession* session = m_GameOverData ? m_GameOverData->GameSession.get() : nullptr;
    const EpisodeSession* episode = session ? session->EpisodeSession.get() : nullptr;
    return episode && episode->StageDefinition &&
           StageConstants::IsNightmareStage(episode->StageDefinition->Stage);
}

platform::Object* GameOverKillsCard::RowFor(MinionType minionType) const {
    switch (minionType) {
        case MinionType::WALKER:
        case MinionType::FLYER:
        case MinionType::JUMPER:
            return m_DetailsTopRow.get();
    }
    // Init asks for the parent before it creates the row, so a type that ends up here throws
    // without leaving a created row behind. A new minion type needs a case above before it can be
    // shown.
    throw std::invalid_argument("No details row specified for minion type " + EnumMemberName(minionType));
}

// The row is recorded even when there is no parent to attach it to, so its kills still count
// towards the totals.
void GameOverKillsCard::AddRow(AbstractEnemyDetailsControl& row, platform::Object* parent) {
    if (parent) row.transform().setParent(&parent->transform(), false);
    m_DetailControls.push_back(&row);
}

void GameOverKillsCard::Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) {
    AbstractGameOverCard::Init(std::move(gameOverData));
    const GameSession* session = m_GameOverData ? m_GameOverData->GameSession.get() : nullptr;
    GameDataManager* registry = GameDataManager::Instance();
    std::shared_ptr<BossDefinition> boss =
        session && session->BossSession ? session->BossSession->Definition() : nullptr;
    // Without a registry or its boss entry the set is empty, and the card gets no minion rows.
    const std::set<MinionType> useable =
        registry && registry->Boss ? registry->Boss->UseableMinionsForGameSession() : std::set<MinionType>();
    velmo::AssetManager& assets = *velmo::AssetManager::Instance();
    // Walking MINION_ORDER rather than the set gives the rows that constant's order; the set only
    // decides which types are let through. A useable type with zero kills still gets a row.
    for (MinionType type : MinionConstants::MINION_ORDER) {
        if (!session || !useable.contains(type)) continue;
        platform::Object* parent = RowFor(type);
        auto* row = assets.CreateUnmanagedComponent<MinionDetailsControl>(MinionDetailsControl::TEMPLATE_ID);
        if (!row) continue;
        row->Init(type, session->GetMinionKillCount(type));
        AddRow(*row, parent);
    }
    if (session && boss) {
        auto* row = assets.CreateUnmanagedComponent<BossDetailsControl>(BossDetailsControl::TEMPLATE_ID);
        if (row) {
            const int32_t kills = session->BossKillCounter();
            row->Init(*boss, kills, kills == 0 || IsNightmare());
            AddRow(*row, m_DetailsBottomRow.get());
        }
    }
    SetZero(m_EnemyVuzezEdirText);
    SetZero(m_CollectedVuzezEdirText);
    SetZero(m_TotalVuzezEdirText);
    SetZero(m_TotalXPText);
    if (m_BonusText) {
        // The label shows the whole factor, not just the extra part: a multiplier of 0.5 is
        // formatted from 1.5. BuildPopulateSequence adds only the 0.5 share, because its totals
        // already hold the base amount.
        if (IsNightmare())
            m_BonusText->setText(platform::base::format(
                "BONUS\n{0}",
                QuantityUtil::FormatValueAsPercentage(session->NightmareBonusMultiplier() + 1.0f)));
        // Hidden in both cases; only the nightmare branch of BuildPopulateSequence fades it in, so
        // in other stages it stays invisible.
        m_BonusText->setAlpha(0.0f);
    }
}

platform::tween::Sequence GameOverKillsCard::BuildPopulateSequence() {
    platform::tween::Sequence sequence = NewSequence();
    const GameSession* session = m_GameOverData ? m_GameOverData->GameSession.get() : nullptr;
    int64_t xp = 0;
    int64_t soup = 0;
    for (const platform::Ref<AbstractEnemyDetailsControl>& ref : m_DetailControls) {
        AbstractEnemyDetailsControl* row = ref.get();
        if (!row) continue;
        SequenceExtensions::AppendFadeIn(sequence, row->CanvasGroup.get());
        platform::tween::Sequence rolls = NewSequence();
        row->AppendKillCountNumberRoll(rolls);
        // The totals roll for as long as the kills take at the row's own rate: 30 kills at a rate
        // of 10 last 3. A row without kills gets a time of 0 and leaves the sums unchanged.
        const float time = float(row->KillCount) / row->KillRollRate();
        // The per-kill value is widened first, so the product is formed in 64 bits. With xp at
        // 100, a row of 5 kills worth 20 each rolls from 100 to 200, and the next row starts at
        // 200.
        const int64_t xpEnd = xp + int64_t(row->XPPerKill) * row->KillCount;
        const int64_t soupEnd = soup + int64_t(row->VuzezEdirPerKill) * row->KillCount;
        SequenceExtensions::InsertNumberRoll(rolls, 0.0f, m_TotalXPText.get(), xp, xpEnd, true, true, time);
        SequenceExtensions::InsertNumberRoll(rolls, 0.0f, m_EnemyVuzezEdirText.get(), soup, soupEnd, true,
                                             true, time);
        // Enemy and total Vuzez Edir show the same numbers during the rows, as nothing but kills
        // has been added yet; they part when the pickups roll.
        SequenceExtensions::InsertNumberRoll(rolls, 0.0f, m_TotalVuzezEdirText.get(), soup, soupEnd, true,
                                             true, time);
        sequence.append(rolls);
        xp = xpEnd;
        soup = soupEnd;
    }
    sequence.appendInterval(PAUSE_TIME);
    const int64_t pickups = session ? session->VuzezEdirFromPickups() : 0;
    platform::tween::Sequence collected = NewSequence();
    SequenceExtensions::InsertNumberRoll(collected, 0.0f, m_CollectedVuzezEdirText.get(), 0, pickups, true,
                                         true, ROLLUP_TIME);
    // The collected text counts up from 0 while the total moves on from the enemy sum, both at
    // offset 0 and for the same time, so they run side by side.
    SequenceExtensions::InsertNumberRoll(collected, 0.0f, m_TotalVuzezEdirText.get(), soup, soup + pickups,
                                         true, true, ROLLUP_TIME);
    sequence.append(collected);
    const int64_t total = soup + pickups;
    if (!IsNightmare() || !session) return sequence;
    const float multiplier = session->NightmareBonusMultiplier();
    SequenceExtensions::AppendFadeIn(sequence, m_BonusText.get());
    platform::tween::Sequence bonus = NewSequence();
    // The bonus is taken on the final sums, pickups included, and not row by row, so it is rounded
    // once per total. A multiplier of 0.5 takes a total of 300 to 450; the enemy and collected
    // texts keep their figures.
    SequenceExtensions::InsertNumberRoll(bonus, 0.0f, m_TotalXPText.get(), xp,
                                         xp + RoundedProduct(multiplier, xp), true, true, ROLLUP_TIME);
    SequenceExtensions::InsertNumberRoll(bonus, 0.0f, m_TotalVuzezEdirText.get(), total,
                                         total + RoundedProduct(multiplier, total), true, true, ROLLUP_TIME);
    sequence.append(bonus);
    return sequence;
}

void GameOverKillsCard::DisposeSelf() {
    m_DetailControls.clear();
    AbstractGameOverCard::DisposeSelf();
}

}  // namespace kvo::zeph
