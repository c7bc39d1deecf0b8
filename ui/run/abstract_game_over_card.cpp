/*
 * Takes a card through intro, reveal and outro, each a sequence kept in its own member. StartIntro
 * fades the root in and hands over to StartPopulate, which plays the subclass's sequence and then
 * calls the stored completion callback. Init has to come first, since it makes sure of the canvas
 * group that the fades work on.
 */
#include "ui/run/abstract_game_over_card.hpp"

#include "platform/core/object.hpp"
#include "platform/tween/tween.hpp"
#include "ui/run/game_over_data.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph {

void AbstractGameOverCard::onCreate() {
    m_CardRoot = sceneObject().get<platform::ui::CanvasGroup>();
    if (m_CardRoot) m_CardRoot->setAlpha(0.0f);
}

void AbstractGameOverCard::Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) {
    m_GameOverData = std::move(gameOverData);
    if (!m_CardRoot) {
        // Looks again before adding one, as a group may have joined the object after onCreate ran.
        m_CardRoot = sceneObject().get<platform::ui::CanvasGroup>();
        if (!m_CardRoot) m_CardRoot = sceneObject().add<platform::ui::CanvasGroup>();
        m_CardRoot->setAlpha(0.0f);
    }
}

void AbstractGameOverCard::Play(std::function<void()> onComplete) {
    m_OnCompleteCallback = std::move(onComplete);
    StartIntro();
}

platform::tween::Sequence AbstractGameOverCard::NewSequence() const {
    return platform::tween::sequence().target(this);
}

void AbstractGameOverCard::StartIntro() {
    if (IsDisposed()) return;
    m_IntroSequence.kill();
    m_IntroSequence = NewSequence();
    SequenceExtensions::AppendFadeIn(m_IntroSequence, m_CardRoot.get());
    m_IntroSequence.appendCallback([this] {
        m_IntroSequence = platform::tween::Sequence();
        StartPopulate();
    });
}

void AbstractGameOverCard::StartPopulate() {
    m_PopulateSequence = BuildPopulateSequence();
    // A card that builds no active reveal gets an empty sequence, so completion is still reported.
    if (!m_PopulateSequence.isActive()) m_PopulateSequence = NewSequence();
    m_PopulateSequence.onComplete([this] {
        m_PopulateSequence = platform::tween::Sequence();
        // The callback is moved to a local first, so it may set a new callback without overwriting
        // the function that is running.
        if (auto callback = std::move(m_OnCompleteCallback)) callback();
    });
    // A skip during the intro could only set the flag; it is carried out here.
    if (m_WasSkipped) Skip();
}

void AbstractGameOverCard::Skip() {
    m_WasSkipped = true;
    if (!m_PopulateSequence.isActive()) return;
    // Completing the sequence runs its onComplete, which replaces m_PopulateSequence, so the kill
    // goes through a copy of the handle.
    platform::tween::Sequence populate = m_PopulateSequence;
    populate.kill(true);
    HandleSkipPopulate();
}

// A disposed card ignores the call and its callback. A second call during the fade restarts the
// outro, and the first callback is dropped.
void AbstractGameOverCard::Dismiss(std::function<void()> callback) {
    if (IsDisposed()) return;
    m_OutroSequence.kill();
    m_OutroSequence = NewSequence();
    SequenceExtensions::AppendFadeOut(m_OutroSequence, m_CardRoot.get());
    m_OutroSequence.appendCallback([this, callback = std::move(callback)] {
        m_OutroSequence = platform::tween::Sequence();
        if (callback) callback();
    });
}

void AbstractGameOverCard::KillSequences() {
    m_IntroSequence.kill();
    m_PopulateSequence.kill();
    m_OutroSequence.kill();
    m_IntroSequence = platform::tween::Sequence();
    m_PopulateSequence = platform::tween::Sequence();
    m_OutroSequence = platform::tween::Sequence();
}

void AbstractGameOverCard::DisposeSelf() {
    m_OnCompleteCallback = nullptr;
    KillSequences();
    m_GameOverData = nullptr;
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
