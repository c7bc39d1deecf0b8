/*
 * Plays the title card that opens a run. PlayIntro fills the card from the session and starts
 * PlayIn; its completion starts PlayOut, and the end of that raises OnIntroComplete. Both
 * animations move the jaws through m_ChompPosition, each jaw's distance from the middle: 0 is
 * shut, CHOMP_OFFSET is open. The template function at the end builds the objects and sets the
 * references the methods work on.
 */
#include "ui/run/episode_intro_control.hpp"

#include "app/audio_group.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "platform/core/templates.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/tweens.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "ui/menu/goal_control.hpp"
#include "ui/run/detail/hud_sprites.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {
using platform::tween::Ease;
using platform::tween::UpdateType;
}  // namespace

void EpisodeIntroControl::onCreate() {
    VBehaviour::onCreate();
    if (m_BlackOverlay) m_BlackOverlay->setColor(platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
    // m_ChompPosition already starts at this value; the call moves the two panels to match it.
    SetChompPosition(CHOMP_OFFSET);
}

// Needs a game session with its episode session, stage definition and boss session in place, as
// they are dereferenced directly. Call it once per card: on a stage with goals each call adds
// another set of rows.
void EpisodeIntroControl::Initialize() {
    const std::shared_ptr<GameSession>& session = GameDataManager::Instance()->GameSession;
    const EpisodeSession& episode = *session->EpisodeSession;
    m_Stage = episode.StageDefinition->Stage;

    // The title sprite comes from the boss's own lookup. If that is not loaded, the lookup is null
    // and the title gets a null sprite.
    velmo::SpriteAtlasLookup* lookup =
        detail::FindSpriteLookup(session->BossSession->BossUIAssetLibraryLookup());
    if (m_TitleImage) m_TitleImage->setSprite(detail::SpriteFrom(lookup, TITLE_SPRITE_NAME));

    // The badge and the stage name occupy the same spot in the footer, so exactly one of them is
    // active.
    const bool nightmare = StageConstants::IsNightmareStage(m_Stage);
    if (m_NightmareImage) m_NightmareImage->object().setActive(nightmare);
    if (m_DifficultyText) {
        m_DifficultyText->object().setActive(!nightmare);
        if (!nightmare)
            m_DifficultyText->setText(ZEPHApplication::Instance()->UserData()->GetEpisodeStageTitle(m_Stage));
    }
    // Nightmare stages show no goals, so the goal area stays empty.
    if (nightmare) return;
    for (EpisodeGoal goal : EpisodeConstants::GOAL_ORDER) {
        GoalControl* row =
            velmo::AssetManager::Instance()->CreateUnmanagedComponent<GoalControl>(GoalControl::TEMPLATE_ID);
        row->Init(goal, episode.Definition->Type, m_Stage, true, false);
        row->transform().setParent(m_GoalsRoot.get(), false);
    }
}

// Mirrors one value onto both jaws: at 42 the header sits at +42 and the footer at -42, a gap of
// 84 between them.
void EpisodeIntroControl::SetChompPosition(float position) {
    m_ChompPosition = position;
    if (m_HeaderRoot) m_HeaderRoot->setAnchoredPosition(platform::Vec2(0.0f, position));
    if (m_FooterRoot) m_FooterRoot->setAnchoredPosition(platform::Vec2(0.0f, -position));
}

// Tweens the shared position instead of the two panels, so the jaws cannot drift apart. The start
// value is read from m_ChompPosition, so callers name only the target.
platform::tween::Tween EpisodeIntroControl::ChompTo(float position, float duration) {
    return platform::tween::to([this] { return m_ChompPosition; }, [this](float p) { SetChompPosition(p); },
                               position, duration)
        .target(this);
}

// Stops both sequences without completing them, so a stopped play-in does not start the play-out
// and a stopped play-out does not raise the event.
void EpisodeIntroControl::KillSequences() {
    m_PlayInSequence.kill();
    m_PlayOutSequence.kill();
    m_PlayInSequence = {};
    m_PlayOutSequence = {};
}

void EpisodeIntroControl::PlayIn() {
    KillSequences();
    m_PlayInSequence = platform::tween::sequence().target(this).update(UpdateType::Normal, true);
    m_PlayInSequence.append(
        platform::ui::tweenAlpha(m_BlackOverlay.get(), 0.0f, FADE_IN_TIME).ease(Ease::InOutQuad));

    // The jaws shut, spring open by CHOMP_BOUNCE and shut again, which takes 0.8 + 0.13 + 0.13 =
    // 1.06 s. The sound's time counts from the start of this inner sequence: 0.25 s into the
    // closing, or 1.2 + 0.25 = 1.45 s after PlayIn.
    platform::tween::Sequence chomp = platform::tween::sequence().target(this);
    chomp.append(ChompTo(0.0f, CHOMP_CLOSE_TIME).ease(Ease::InQuart))
        .append(ChompTo(CHOMP_BOUNCE, CHOMP_BOUNCE_TIME).ease(Ease::OutQuad))
        .append(ChompTo(0.0f, CHOMP_BOUNCE_TIME).ease(Ease::InQuad))
        .insertCallback(CHOMP_AUDIO_TIME, [] {
            if (ZEPHApplication* app = ZEPHApplication::Instance())
                app->PlayAudioCueOneShot(INTRO_AUDIO_CUE, AudioGroup::UI, 1.0f);
        });
    // Appended after the fade, so the jaws start moving only when the black overlay is gone.
    m_PlayInSequence.append(chomp);
    m_PlayInSequence.onComplete([this] {
        // The handle is emptied before PlayOut, whose KillSequences call would otherwise kill the
        // sequence that is still running this callback.
        m_PlayInSequence = {};
        PlayOut();
    });
}

void EpisodeIntroControl::PlayOut() {
    // The play-out starts from shut jaws wherever an interrupted animation left them.
    SetChompPosition(0.0f);
    KillSequences();
    // The hold and the opening take 2 + 1 = 3 s, or 1.5 s at SKIP_SPEED after a skip.
    m_PlayOutSequence = platform::tween::sequence()
                            .target(this)
                            .update(UpdateType::Normal, true)
                            .timeScale(m_WasSkipped ? SKIP_SPEED : 1.0f);
    m_PlayOutSequence.appendInterval(POST_ANIMATE_IN_DELAY)
        .append(ChompTo(CHOMP_OFFSET, CHOMP_OPEN_TIME).ease(Ease::InQuad));
    m_PlayOutSequence.onComplete([this] {
        m_PlayOutSequence = {};
        CompleteIntro();
    });
}

void EpisodeIntroControl::Skip() {
    // The flag has to be set before the play-in is completed, because completing it starts
    // PlayOut, which picks its speed from the flag. A skip before PlayIn leaves the play-in at
    // full length and speeds up only the play-out.
    m_WasSkipped = true;
    if (m_PlayInSequence.isActive()) m_PlayInSequence.complete();
    // Covers a skip that arrives while the card is already holding or opening.
    if (m_PlayOutSequence.isActive()) m_PlayOutSequence.timeScale(SKIP_SPEED);
}

void EpisodeIntroControl::PlayIntro() {
    // The title, stage name and goals have to be in place before the jaws bring them into view.
    Initialize();
    PlayIn();
}

void EpisodeIntroControl::CompleteIntro() {
    OnIntroComplete.raise();
}

void EpisodeIntroControl::DisposeSelf() {
    // Sequences stop before the listeners are cleared, so no completion can start the play-out or
    // raise the event during disposal.
    KillSequences();
    OnIntroComplete.clear();
    VBehaviour::DisposeSelf();
}

void RegisterEpisodeIntroTemplate(platform::Templates& templates) {
    templates.define(
        EpisodeIntroControl::TEMPLATE_ID,
        [](platform::TemplateContext&, platform::Object& root) {
            namespace ui = platform::ui;
            using platform::Vec2;
            ui::RectTransform* rootRect = ui::rectOf(root);
            // Anchors at opposite corners with a zero size delta make the root fill its parent.
            rootRect->setAnchorMin(Vec2(0.0f, 0.0f));
            rootRect->setAnchorMax(Vec2(1.0f, 1.0f));
            rootRect->setSizeDelta(Vec2(0.0f, 0.0f));
            auto* intro = root.add<EpisodeIntroControl>();
            intro->m_BlackOverlay = UILayout::Stretched("BlackOverlay", root)->add<ui::Image>();

            // The jaws meet at the middle of the screen: the header hangs above it, the footer below.
            platform::Object* header =
                UILayout::Centred("HeaderRoot", root, Vec2(0.0f, 0.0f), Vec2(1080.0f, 960.0f));
            // The pivot on the bottom edge makes the jaw's position that of its biting edge: at 0
            // the 960-high panel covers 0 to 960 above the middle, at CHOMP_OFFSET it covers 870
            // to 1830.
            ui::rectOf(*header)->setPivot(Vec2(0.5f, 0.0f));
            header->add<ui::Image>()->setRaycastTarget(false);
            intro->m_HeaderRoot = ui::rectOf(*header);
            intro->m_TitleImage =
                UILayout::Centred("TitleImage", *header, Vec2(0.0f, 200.0f), Vec2(800.0f, 400.0f))
                    ->add<ui::Image>();

            platform::Object* footer =
                UILayout::Centred("FooterRoot", root, Vec2(0.0f, 0.0f), Vec2(1080.0f, 960.0f));
            // The mirror image of the header: with the pivot on the top edge, position 0 covers
            // the 960 below the middle.
            ui::rectOf(*footer)->setPivot(Vec2(0.5f, 1.0f));
            footer->add<ui::Image>()->setRaycastTarget(false);
            intro->m_FooterRoot = ui::rectOf(*footer);
            intro->m_DifficultyText =
                UILayout::Centred("DifficultyText", *footer, Vec2(0.0f, 380.0f), Vec2(900.0f, 120.0f))
                    ->add<ui::Text>();
            intro->m_NightmareImage =
                UILayout::Centred("NightmareImage", *footer, Vec2(0.0f, 380.0f), Vec2(600.0f, 160.0f))
                    ->add<ui::Image>();
            intro->m_GoalsRoot =
                ui::rectOf(*UILayout::Centred("GoalsRoot", *footer, Vec2(0.0f, 80.0f), Vec2(960.0f, 300.0f)));
            // The casts give the list one element type, which the loop needs to hold images and a
            // text together. None of these four takes taps.
            for (ui::Graphic* graphic : {static_cast<ui::Graphic*>(intro->m_BlackOverlay.get()),
                                         static_cast<ui::Graphic*>(intro->m_TitleImage.get()),
                                         static_cast<ui::Graphic*>(intro->m_DifficultyText.get()),
                                         static_cast<ui::Graphic*>(intro->m_NightmareImage.get())})
                graphic->setRaycastTarget(false);
        },
        platform::ui::rectTransformFactory());
}

}  // namespace kvo::zeph
