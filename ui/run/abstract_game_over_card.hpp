#pragma once
// Base of every card of the game-over prompt: made invisible, it fades in (the intro) and then
// plays its own reveal (the populate sequence), which Skip ends at once. A skip during the intro
// takes effect when the reveal starts. Disposing a card kills its sequences without completing
// them, so no completion callback runs afterwards.
#include <functional>
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/color.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/canvas_group.hpp"

namespace kvo::zeph {

class CanvasCull;
struct GameOverData;

class AbstractGameOverCard : public velmo::VBehaviour {
public:
    static constexpr float FADE_TIME = 0.35f;
    static constexpr float ROLLUP_TIME = 0.8f;
    static constexpr float PAUSE_TIME = 0.5f;
    // A title image's colour before its reveal.
    static inline const platform::Color COLOR_DARK = platform::Color(0.1f, 0.1f, 0.1f, 1.0f);

    // Set in the card's template.
    platform::Ref<CanvasCull> m_CanvasCull;

    CanvasCull* Culling() const { return m_CanvasCull.get(); }

    // Keeps the run record (none outside a run); cards set their animated parts invisible here.
    virtual void Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData);
    // Keeps the completion callback and starts the intro.
    void Play(std::function<void()> onComplete);
    // The prompt sets the callback itself and starts the intro.
    void SetOnCompleteCallback(std::function<void()> onComplete) {
        m_OnCompleteCallback = std::move(onComplete);
    }
    void StartIntro();
    void Skip();
    // Fades the card out, then calls the callback.
    void Dismiss(std::function<void()> callback);

    bool WasSkipped() const { return m_WasSkipped; }
    bool IsPopulating() const { return m_PopulateSequence.isActive(); }
    const std::shared_ptr<kvo::zeph::GameOverData>& GameOverData() const { return m_GameOverData; }

protected:
    void onCreate() override;
    void DisposeSelf() override;
    // The card's reveal, not yet playing.
    virtual platform::tween::Sequence BuildPopulateSequence() = 0;
    // Sets the card's final state after a skip.
    virtual void HandleSkipPopulate() {}

    // A sequence owned by this card.
    platform::tween::Sequence NewSequence() const;

    platform::Ref<platform::ui::CanvasGroup> m_CardRoot;
    std::shared_ptr<kvo::zeph::GameOverData> m_GameOverData;

private:
    void StartPopulate();
    void KillSequences();

    std::function<void()> m_OnCompleteCallback;
    platform::tween::Sequence m_IntroSequence;
    platform::tween::Sequence m_PopulateSequence;
    platform::tween::Sequence m_OutroSequence;
    bool m_WasSkipped = false;
};

}  // namespace kvo::zeph
