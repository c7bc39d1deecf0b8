/*
 * Presents a nightmare run by comparing its boss kills with the record held before it. Init fills
 * in the texts and makes the parts transparent or dark, and BuildPopulateSequence reveals them in
 * turn. Both read PreviousNightmareRecord, so the best run first appears with the old value and is
 * rolled up only when this run beats it. The format string loaded in Init is kept as a member
 * because the roll needs it again.
 */
#include "ui/run/game_over_nightmare_card.hpp"

#include "platform/base/format.hpp"
#include "platform/ui/tweens.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_session.hpp"
#include "ui/run/detail/game_over_card_util.hpp"
#include "ui/run/game_over_data.hpp"
#include "util/quantity_util.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph {

namespace {
// Equal to the offset at which the first title part fades in, so the titles begin as the image
// reaches full brightness. Changing one without the other makes them overlap or leaves a gap.
constexpr float IMAGE_REVEAL_TIME = 0.4f;
}  // namespace

// Without a session the count is 0, which cannot beat a record of 0 or more, so no record roll is
// built.
int32_t GameOverNightmareCard::BossKills() const {
    return m_GameOverData && m_GameOverData->GameSession ? m_GameOverData->GameSession->BossKillCounter() : 0;
}

void GameOverNightmareCard::Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) {
    AbstractGameOverCard::Init(std::move(gameOverData));
    // The casts give texts and images one common pointer type for the list; a missing part stays
    // null and is skipped. m_NightmareImage is left out on purpose of the reveal: it starts dark
    // and visible, not transparent.
    for (platform::ui::Graphic* part : {static_cast<platform::ui::Graphic*>(m_PreTitleText.get()),
                                        static_cast<platform::ui::Graphic*>(m_NightmareTitle.get()),
                                        static_cast<platform::ui::Graphic*>(m_PostTitleText.get()),
                                        static_cast<platform::ui::Graphic*>(m_BestRunText.get()),
                                        static_cast<platform::ui::Graphic*>(m_NewRecordBadge.get()),
                                        static_cast<platform::ui::Graphic*>(m_BossKillsLabel.get()),
                                        static_cast<platform::ui::Graphic*>(m_BossKillsText.get()),
                                        static_cast<platform::ui::Graphic*>(m_BonusText.get())}) {
        if (part) part->setAlpha(0.0f);
    }
    if (m_FooterRoot) m_FooterRoot->setAlpha(0.0f);
    const GameSession* session = m_GameOverData ? m_GameOverData->GameSession.get() : nullptr;
    if (m_NightmareImage) {
        std::string lookup;
        // The asset lookup needs both the episode's definition, which holds it, and the boss's
        // definition, which supplies the type to look up.
        if (session && session->EpisodeSession && session->EpisodeSession->Definition &&
            session->BossSession && session->BossSession->Definition())
            lookup = session->EpisodeSession->Definition->GetGameOverWinAssetLookUpForBoss(
                session->BossSession->Definition()->Type);
        std::shared_ptr<platform::render::Sprite> sprite =
            detail::GameOverSprite(lookup, "GameOverNightmare");
        m_NightmareImage->setSprite(sprite);
        // An image without a sprite is disabled, so the colour tween in BuildPopulateSequence then
        // has nothing visible to brighten.
        m_NightmareImage->setEnabled(sprite != nullptr);
        m_NightmareImage->setColor(COLOR_DARK);
    }
    m_BestRunFormat = detail::GameOverCopy("CP_GAME_OVER_NIGHTMARE_BEST_RUN");
    const int64_t record = m_GameOverData ? m_GameOverData->PreviousNightmareRecord : 0;
    if (m_BestRunText) m_BestRunText->setText(platform::base::format(m_BestRunFormat, record));
    if (m_BossKillsText) m_BossKillsText->setText(std::to_string(BossKills()));
    if (m_BonusText && session)
        m_BonusText->setText(
            QuantityUtil::FormatValueAsPercentage(session->NightmareBonusMultiplier() + 1.0f));
}

platform::tween::Sequence GameOverNightmareCard::BuildPopulateSequence() {
    platform::tween::Sequence sequence = NewSequence();
    if (m_NightmareImage)
        sequence.insert(
            0.0f, platform::ui::tweenColor(m_NightmareImage.get(), platform::Color(1.0f, 1.0f, 1.0f, 1.0f),
                                           IMAGE_REVEAL_TIME));
    // The three title parts are inserted at fixed times 0.1 apart, so their fades may overlap.
    // What follows is appended, and so begins after the last of them has ended and the pause has
    // passed.
    if (m_PreTitleText) SequenceExtensions::InsertFadeIn(sequence, 0.4f, m_PreTitleText.get());
    if (m_NightmareTitle) SequenceExtensions::InsertFadeIn(sequence, 0.5f, m_NightmareTitle.get());
    if (m_PostTitleText) SequenceExtensions::InsertFadeIn(sequence, 0.6f, m_PostTitleText.get());
    sequence.appendInterval(PAUSE_TIME);
    if (m_BestRunText) SequenceExtensions::AppendFadeIn(sequence, m_BestRunText.get());
    if (m_BossKillsLabel) SequenceExtensions::AppendFadeIn(sequence, m_BossKillsLabel.get());
    if (m_BossKillsText) SequenceExtensions::AppendFadeIn(sequence, m_BossKillsText.get(), true);
    const int64_t record = m_GameOverData ? m_GameOverData->PreviousNightmareRecord : 0;
    // The comparison is strict, so matching the record is not a new one: with a record of 7, a run
    // of 7 kills skips this block, while a run of 9 rolls the text from 7 to 9 and then shows the
    // badge.
    if (record < BossKills()) {
        SequenceExtensions::AppendNumberRoll(sequence, m_BestRunText.get(), float(record), float(BossKills()),
                                             m_BestRunFormat, true, ROLLUP_TIME);
        if (m_NewRecordBadge) SequenceExtensions::AppendFadeIn(sequence, m_NewRecordBadge.get(), true);
    }
    sequence.appendInterval(PAUSE_TIME);
    if (m_FooterRoot) SequenceExtensions::AppendFadeIn(sequence, m_FooterRoot.get());
    // The bonus has an alpha of its own, set to 0 in Init, so fading in the footer does not reveal
    // it and it needs this separate step.
    if (m_BonusText) SequenceExtensions::AppendFadeIn(sequence, m_BonusText.get(), true);
    return sequence;
}

}  // namespace kvo::zeph
