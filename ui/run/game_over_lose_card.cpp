/*
 * Shows the loss image and header, then reveals them in two steps. Init picks the sprite from the
 * run's character and darkens it; BuildPopulateSequence brightens it from that colour, so Init has
 * to come first.
 */
#include "ui/run/game_over_lose_card.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/tweens.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/game_session.hpp"
#include "ui/run/detail/game_over_card_util.hpp"
#include "ui/run/game_over_data.hpp"
#include "ui/run/game_over_win_card.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph {

void GameOverLoseCard::Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) {
    AbstractGameOverCard::Init(std::move(gameOverData));
    if (m_FailedText) m_FailedText->setText(detail::GameOverCopy("CP_GAME_OVER_LOSE_HEADER"));
    // The header text is set before this return, so a template without an image still gets its
    // header.
    if (!m_LoseTitleImage) return;
    const GameSession* session = m_GameOverData ? m_GameOverData->GameSession.get() : nullptr;
    std::shared_ptr<CharacterDefinition> character =
        session && session->CharacterSession ? session->CharacterSession->Definition() : nullptr;
    std::shared_ptr<platform::render::Sprite> sprite =
        character ? detail::GameOverSprite(character->CharacterUIAssetLookup, "GameOverLose") : nullptr;
    m_LoseTitleImage->setSprite(sprite);
    // No session, character or sprite means the image is switched off instead of being drawn
    // without a sprite.
    m_LoseTitleImage->setEnabled(sprite != nullptr);
    m_LoseTitleImage->setColor(COLOR_DARK);
}

platform::tween::Sequence GameOverLoseCard::BuildPopulateSequence() {
    platform::tween::Sequence sequence = NewSequence();
    if (m_LoseTitleImage) {
        SequenceExtensions::InsertPulse(sequence, 0.0f, &m_LoseTitleImage->object().transform());
        // Pulse and brightening both start at 0. White as a tint leaves the sprite in its own
        // colours, and the header's pulse is appended, so it waits for both to end.
        sequence.insert(
            0.0f, platform::ui::tweenColor(m_LoseTitleImage.get(), platform::Color(1.0f, 1.0f, 1.0f, 1.0f),
                                           GameOverWinCard::TITLE_REVEAL_TIME));
    }
    if (m_FailedText) SequenceExtensions::AppendPulse(sequence, &m_FailedText->object().transform());
    return sequence;
}

}  // namespace kvo::zeph
