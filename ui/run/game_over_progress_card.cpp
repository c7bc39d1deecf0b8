/*
 * Replays the XP a character gained, from the state before the run to the one stored in the user
 * data. onCreate fetches the XP table, Init draws the old level and bar, and BuildPopulateSequence
 * chains XPRoll and LevelJump until the current level is reached. XP is kept as a running total
 * over all levels, so the bar's figures come from subtracting the total at which a level starts.
 * HandleSkipPopulate sets the final level and bar maximum directly.
 */
#include "ui/run/game_over_progress_card.hpp"

#include <exception>
#include <string>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/tween/tween.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_definition_extensions.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/xp_definition.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/game_session.hpp"
#include "ui/run/detail/game_over_card_util.hpp"
#include "ui/run/game_over_data.hpp"
#include "util/character_portrait_type.hpp"
#include "util/character_portrait_util.hpp"
#include "util/quantity_util.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph {

namespace {

std::shared_ptr<CharacterDefinition> RunCharacter(const GameOverData* data) {
    const GameSession* session = data ? data->GameSession.get() : nullptr;
    return session && session->CharacterSession ? session->CharacterSession->Definition() : nullptr;
}

// Takes no value because it only hides: the group goes to alpha 0, from which the sequence fades
// it in.
void SetAlpha(platform::ui::CanvasGroup* group) {
    if (group) group->setAlpha(0.0f);
}

}  // namespace

void GameOverProgressCard::onCreate() {
    AbstractGameOverCard::onCreate();
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    // Init returns early without this table, so onCreate has to run before it.
    if (appData && appData->GameDefinition) m_XPDefinition = appData->GameDefinition->XPDefinition;
    if (m_CharacterPortrait) m_CharacterPortrait->setEnabled(false);
}

float GameOverProgressCard::FillFraction() const {
    return m_XPBarFill ? m_XPBarFill->anchorMax().x : 0.0f;
}

void GameOverProgressCard::SetFillFraction(float fraction) {
    // Only the horizontal anchor moves; the vertical one is read back and kept, so the bar retains
    // its height.
    if (platform::ui::RectTransform* fill = m_XPBarFill.get())
        fill->setAnchorMax(platform::Vec2(fraction, fill->anchorMax().y));
}

void GameOverProgressCard::SetNextLevelXP(int32_t xp) {
    if (m_NextLevelXPText) m_NextLevelXPText->setText("/" + std::to_string(xp));
}

void GameOverProgressCard::Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) {
    AbstractGameOverCard::Init(std::move(gameOverData));
    if (!m_XPDefinition || !m_GameOverData) return;
    const int32_t level = m_GameOverData->PreviousLevel;
    const int32_t xp = m_GameOverData->PreviousXP;
    const int32_t base = m_XPDefinition->GetTotalXPForLevel(level);
    const int32_t need = m_XPDefinition->GetXPForLevel(level + 1);
    // Example: if level 3 starts at a total of 500 and level 4 needs 400 more, a previous total of
    // 700 shows 200 and fills the bar to 0.5. A need of 0 gives an empty bar instead of a division
    // by zero.
    if (m_XPText) m_XPText->setText(QuantityUtil::FormatQuantityLongForm(xp - base));
    SetFillFraction(need > 0 ? float(xp - base) / float(need) : 0.0f);
    SetNextLevelXP(need);
    if (m_LevelText) m_LevelText->setText(std::to_string(level));

    std::shared_ptr<CharacterDefinition> character = RunCharacter(m_GameOverData.get());
    // At the maximum level there is nothing left to unlock, so the lookup is skipped.
    if (character && level < m_XPDefinition->CharacterMaxLevel) {
        // The unlock is an extra: if the lookup throws, the error is logged, both unlock texts
        // keep what they had, and the rest of the card is still set up.
        try {
            int32_t unlockLevel = -1;
            std::string unlockName;
            CharacterDefinitionExtensions::GetNextUnlockDetails(*character, level, unlockLevel, unlockName);
            if (m_NextUnlockLevelText)
                m_NextUnlockLevelText->setText(platform::base::format(
                    detail::GameOverCopy("CP_GAME_OVER_NEXT_UNLOCK_LEVEL"), unlockLevel));
            if (m_NextUnlockNameText) m_NextUnlockNameText->setText(unlockName);
        } catch (const std::exception& e) {
            platform::log::error(std::string("[GameOverProgressCard] - No next unlock: ") + e.what());
        }
    }
    if (character)
        CharacterPortraitUtil::AssignPortraitSprite(m_CharacterPortrait.get(), character->Type,
                                                    CharacterPortraitType::DEFAULT);
    SetAlpha(m_XPHeaderRoot.get());
    SetAlpha(m_XPBarRoot.get());
    SetAlpha(m_LevelRoot.get());
    if (m_NextUnlockLevelText) m_NextUnlockLevelText->setAlpha(0.0f);
    if (m_NextUnlockNameText) m_NextUnlockNameText->setAlpha(0.0f);
}

platform::tween::Sequence GameOverProgressCard::XPRoll(int32_t start, int32_t end, int32_t max) {
    platform::tween::Sequence roll = NewSequence();
    // Rolls for several levels are built in advance, so the bar's maximum is written when this
    // roll starts playing. Setting it here directly would leave the last level's number on screen
    // from the outset.
    roll.appendCallback([this, max] { SetNextLevelXP(max); });
    // Time is proportional to the share of the bar covered: going from 100 to 300 of 400 is half a
    // bar and takes 1 second of the 2 for a full one. A max of 0 gives no duration.
    const float time = max > 0 ? float(end - start) / float(max) * XP_BAR_FILL_TIME : 0.0f;
    SequenceExtensions::AppendNumberRoll(roll, m_XPText.get(), start, end, false, true, time);
    const float from = max > 0 ? float(start) / float(max) : 0.0f;
    const float to = max > 0 ? float(end) / float(max) : 0.0f;
    // The tween reads and writes this value after the method has returned, so both lambdas share
    // ownership of it. It starts at the roll's own beginning, which lets a new level start from 0
    // although the bar is still full.
    auto fraction = std::make_shared<float>(from);
    // Joined to the number roll so that both run together for the same time; linear easing keeps
    // the fill speed even within a level.
    roll.join(platform::tween::to([fraction] { return *fraction; },
                                  [this, fraction](float value) {
                                      *fraction = value;
                                      SetFillFraction(value);
                                  },
                                  to, time)
                  .ease(platform::tween::Ease::Linear));
    return roll;
}

platform::tween::Sequence GameOverProgressCard::LevelJump(int32_t level) {
    platform::tween::Sequence jump = NewSequence();
    // The number changes in a callback ahead of the pulse, so the pulse already shows the new
    // level.
    jump.appendCallback([this, level] {
        if (m_LevelText) m_LevelText->setText(std::to_string(level));
    });
    if (m_LevelText) SequenceExtensions::AppendPulse(jump, &m_LevelText->object().transform());
    return jump;
}

// Reads the user data at the time of the call, not the values saved before the run. On false
// neither output is written.
bool GameOverProgressCard::CurrentProgress(int32_t& level, int32_t& xp) const {
    std::shared_ptr<CharacterDefinition> character = RunCharacter(m_GameOverData.get());
    std::shared_ptr<UserData> user = detail::GameOverUserData();
    if (!character || !user) return false;
    level = user->GetCharacterLevel(character->Type);
    xp = user->GetCharacterXP(character->Type);
    return true;
}

platform::tween::Sequence GameOverProgressCard::BuildPopulateSequence() {
    platform::tween::Sequence sequence = NewSequence();
    SequenceExtensions::AppendFadeIn(sequence, m_XPHeaderRoot.get());
    SequenceExtensions::AppendFadeIn(sequence, m_XPBarRoot.get());
    SequenceExtensions::AppendFadeIn(sequence, m_LevelRoot.get());
    SequenceExtensions::AppendFadeIn(sequence, m_NextUnlockLevelText.get());
    SequenceExtensions::AppendFadeIn(sequence, m_NextUnlockNameText.get());
    int32_t level = 0;
    int32_t total = 0;
    // The fades are already in the sequence, so without progress data the card still appears, just
    // without a roll.
    if (!m_XPDefinition || !m_GameOverData || !CurrentProgress(level, total)) return sequence;
    const XPDefinition& table = *m_XPDefinition;
    const int32_t previous = m_GameOverData->PreviousLevel;
    const int32_t base = table.GetTotalXPForLevel(previous);
    const int32_t need = table.GetXPForLevel(previous + 1);
    const int32_t start = m_GameOverData->PreviousXP - base;
    // No level gained: one roll within the same bar is enough. A start of 200 and a new total of
    // 800 over a base of 500 roll from 200 to 300.
    if (level == previous) {
        sequence.append(XPRoll(start, total - base, need));
        return sequence;
    }
    // Going from level 2 to 5 fills the rest of level 2's bar, jumps to 3 and then 4 with a full
    // bar each, and jumps to 5 with the remainder.
    sequence.append(XPRoll(start, need, need));
    for (int32_t gained = previous + 1; gained < level; ++gained) {
        const int32_t full = table.GetXPForLevel(gained + 1);
        sequence.append(LevelJump(gained));
        // Joined, so the bar starts again from 0 at the moment the level text jumps.
        sequence.join(XPRoll(0, full, full));
    }
    sequence.append(LevelJump(level));
    // At the maximum level there is no next bar to fill; the one completed last stays full.
    if (level < table.CharacterMaxLevel)
        sequence.join(XPRoll(0, total - table.GetTotalXPForLevel(level), table.GetXPForLevel(level + 1)));
    return sequence;
}

void GameOverProgressCard::HandleSkipPopulate() {
    int32_t level = 0;
    int32_t total = 0;
    if (!m_XPDefinition || !CurrentProgress(level, total)) return;
    // The sequence changes the level and the bar's maximum through callbacks, not rolls, and these
    // are the two values set here.
    if (m_LevelText) m_LevelText->setText(std::to_string(level));
    // At the maximum level the level's own requirement is used, which is also the maximum of the
    // last bar filled on the way up to it.
    SetNextLevelXP(
        m_XPDefinition->GetXPForLevel(level < m_XPDefinition->CharacterMaxLevel ? level + 1 : level));
}

}  // namespace kvo::zeph
