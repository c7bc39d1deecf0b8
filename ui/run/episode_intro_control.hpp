#pragma once
// The title card that opens every run: black fades away, two jaw panels snap shut over the middle
// of the screen with the world's title, the stage name (or the nightmare badge) and the stage's
// goals, hold, and open again; then OnIntroComplete is raised. Runs on real time.
#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "run/constants/episode_stage_type.hpp"

namespace platform {
class Templates;
}

namespace kvo::zeph {

class EpisodeIntroControl : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "EpisodeIntro_VProc.template";
    static constexpr const char* TITLE_SPRITE_NAME = "Title";
    static constexpr const char* INTRO_AUDIO_CUE = "UIEpisodeIntro.asset";
    static constexpr float FADE_IN_TIME = 1.2f;
    static constexpr float CHOMP_OFFSET = 870.0f;
    static constexpr float CHOMP_CLOSE_TIME = 0.8f;
    static constexpr float CHOMP_BOUNCE = 42.0f;
    static constexpr float CHOMP_BOUNCE_TIME = 0.13f;
    static constexpr float CHOMP_AUDIO_TIME = 0.25f;
    static constexpr float POST_ANIMATE_IN_DELAY = 2.0f;
    static constexpr float CHOMP_OPEN_TIME = 1.0f;
    static constexpr float SKIP_SPEED = 2.0f;

    // Set in the template.
    platform::Ref<platform::ui::Image> m_BlackOverlay;
    platform::Ref<platform::ui::RectTransform> m_HeaderRoot;
    platform::Ref<platform::ui::RectTransform> m_FooterRoot;
    platform::Ref<platform::ui::Image> m_TitleImage;
    platform::Ref<platform::ui::Text> m_DifficultyText;
    platform::Ref<platform::ui::Image> m_NightmareImage;
    platform::Ref<platform::ui::RectTransform> m_GoalsRoot;

    // Raised when the play-out has ended.
    platform::Event<> OnIntroComplete;

    void onCreate() override;

    // Fills the card from the run's session.
    void Initialize();
    // Starts the animation; the play-out follows by itself.
    void PlayIn();
    // Completes the play-in at once and plays the play-out at SKIP_SPEED.
    void Skip();
    void PlayIntro();
    void CompleteIntro();

    float ChompPosition() const { return m_ChompPosition; }
    bool WasSkipped() const { return m_WasSkipped; }

protected:
    void DisposeSelf() override;

private:
    void PlayOut();
    void SetChompPosition(float position);
    platform::tween::Tween ChompTo(float position, float duration);
    void KillSequences();

    EpisodeStageType m_Stage = EpisodeStageType::STAGE_1;
    platform::tween::Sequence m_PlayInSequence;
    platform::tween::Sequence m_PlayOutSequence;
    float m_ChompPosition = CHOMP_OFFSET;
    bool m_WasSkipped = false;
};

void RegisterEpisodeIntroTemplate(platform::Templates& templates);

}  // namespace kvo::zeph
