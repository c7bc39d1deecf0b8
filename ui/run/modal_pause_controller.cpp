/*
 * Drives the pause modal from loading to closing, and builds its template in code. After the load
 * it fills in the run's titles and toggles and stays locked until the fade-in is complete. Resume
 * announces itself at once and then fades the modal out; restart and quit first ask in a dialog.
 * These exits meet in HandleClose, which saves changed settings before the modal clears itself.
 * m_IsClosing blocks a second exit, and m_PlayInOutSequence holds the one animation that may run
 * at a time.
 */
#include "ui/run/modal_pause_controller.hpp"

#include <exception>
#include <functional>
#include <string>

#include "app/audio_group.hpp"
#include "app/dialogs/detail/dialog_layout.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/local_settings.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/audio/audio_manager.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/tweens.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/save_manager.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "ui/run/modal_pause_content.hpp"
#include "util/sequence_extensions.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* LOG_PREFIX = "[ModalPauseController] - ";
constexpr const char* TITLE_SPRITE = "Title";

// Without an application or locale manager the key itself is returned, so the label shows the key
// instead of staying empty.
std::string Copy(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

void SetCopy(platform::ui::Text* text, const std::string& key) {
    if (text) text->setText(Copy(key));
}

// Returns a shared pointer, so the session stays alive while the caller reads from it.
std::shared_ptr<GameSession> CurrentGameSession() {
    GameDataManager* registry = GameDataManager::Instance();
    return registry ? registry->GameSession : nullptr;
}

void SetMuted(AudioGroup group, bool muted) {
    if (velmo::audio::AudioManager* audio = velmo::audio::AudioManager::Instance())
        audio->GetGroup(static_cast<int32_t>(group)).AudioTransform().SetLocalIsMuted(muted);
}

// The sprite of that name from a lookup; a lookup that is not loaded logs and gives none.
std::shared_ptr<platform::render::Sprite> LookupSprite(const std::string& lookupKey,
                                                       const std::string& name) {
    try {
        velmo::SpriteAtlasLookup* lookup =
            velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(lookupKey);
        return lookup ? lookup->GetSpriteByName(name) : nullptr;
    } catch (const std::exception& e) {
        // The exception stops here so that a missing title image doesn't keep the rest of the
        // setup, such as binding the buttons, from running.
        platform::log::warning(std::string(LOG_PREFIX) + "No sprite lookup " + lookupKey + ": " + e.what());
        return nullptr;
    }
}

}  // namespace

ModalPauseController::ModalPauseController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID,
                             {"LibraryCoreUIAssets", "LibraryGameViewUIAssets"}) {}

ModalPauseController::~ModalPauseController() = default;

void ModalPauseController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ModalPauseContent>();
    if (!m_Content) return;
    ModalPauseContent& c = *m_Content;
    SetCopy(c.TitleText.get(), "CP_PAUSE_HEADER");
    SetCopy(c.ResumeText.get(), "CP_PAUSE_RESUME");
    SetCopy(c.QuitText.get(), "CP_PAUSE_QUIT");
    SetCopy(c.RestartText.get(), "CP_PAUSE_RESTART");

    const std::shared_ptr<GameSession> session = CurrentGameSession();
    if (session && session->BossSession && c.EpisodeTitleImage) {
        std::shared_ptr<platform::render::Sprite> title =
            LookupSprite(session->BossSession->BossUIAssetLibraryLookup(), TITLE_SPRITE);
        c.EpisodeTitleImage->setSprite(title);
        c.EpisodeTitleImage->setEnabled(title != nullptr);
    }
    const bool hasStage = session && session->EpisodeSession && session->EpisodeSession->StageDefinition;
    // STAGE_1 only fills the variable when there is no stage; both uses below test hasStage first.
    const EpisodeStageType stage =
        hasStage ? session->EpisodeSession->StageDefinition->Stage : EpisodeStageType::STAGE_1;
    const bool nightmare = hasStage && StageConstants::IsNightmareStage(stage);
    if (c.StageNameText) {
        ZEPHApplication* app = ZEPHApplication::Instance();
        if (!nightmare && hasStage && app)
            c.StageNameText->setText(app->UserData()->GetEpisodeStageTitle(stage));
        // The stage name and the nightmare title sit at the same place in the panel, so they are
        // switched in opposite directions.
        c.StageNameText->object().setActive(!nightmare);
    }
    if (c.NightmareTitle) c.NightmareTitle->setActive(nightmare);

    ZEPHApplication* app = ZEPHApplication::Instance();
    // Without local settings the toggles keep their template look, and their handlers return
    // without doing anything.
    m_Data = app ? app->LocalSettings() : nullptr;
    if (m_Data) {
        DrawToggle(c.SFXToggleButton.get(), m_Data->IsSFXMuted);
        DrawToggle(c.MusicToggleButton.get(), m_Data->IsMusicMuted);
    }
    BindButtons();
    // Buttons are bound already but can't be pressed yet; InitAfterPlayInComplete unlocks them.
    SetInteraction(false);
    // Starts the panel invisible, so it doesn't flash up before PlayIn fades it in.
    if (c.ContentGroup) c.ContentGroup->setAlpha(0.0f);
}

void ModalPauseController::PlayIn() {
    // Ends a fade still in progress, so two sequences never drive the same group.
    KillSequence();
    m_PlayInOutSequence = platform::tween::sequence().target(this);
    SequenceExtensions::AppendFadeIn(m_PlayInOutSequence, m_Content ? m_Content->ContentGroup.get() : nullptr,
                                     true, ANIMATION_DURATION, POP_SCALE);
    m_PlayInOutSequence.appendCallback([this] {
        // The finished sequence is dropped before PlayInComplete, so an animation started from
        // that call would not be overwritten here.
        m_PlayInOutSequence = platform::tween::Sequence();
        PlayInComplete();
    });
}

void ModalPauseController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    SetInteraction(true);
}

void ModalPauseController::PlayOut() {
    KillSequence();
    m_PlayInOutSequence = platform::tween::sequence().target(this);
    // Fades only the panel group, with the duration and pop scale of the fade-in.
    SequenceExtensions::AppendFadeOut(m_PlayInOutSequence,
                                      m_Content ? m_Content->ContentGroup.get() : nullptr, true,
                                      ANIMATION_DURATION, POP_SCALE);
    m_PlayInOutSequence.appendCallback([this] {
        m_PlayInOutSequence = platform::tween::Sequence();
        PlayOutComplete();
    });
}

// One flag on the root switches the whole modal, so the handlers can stay bound. Does nothing once
// m_Content is gone, which allows late calls.
void ModalPauseController::SetInteraction(bool on) {
    if (m_Content && m_Content->ModalRoot) m_Content->ModalRoot->setInteractable(on);
}

void ModalPauseController::DrawToggle(SFXButton* button, bool muted) {
    if (!button) return;
    // Only the alpha changes: the button's colour is kept, and switching sound back on returns it
    // to full opacity.
    if (auto* image = button->get<platform::ui::Image>())
        image->setColor(image->color().withAlpha(muted ? MUTED_ALPHA : 1.0f));
}

void ModalPauseController::BindButtons() {
    if (!m_Content) return;
    // Unbinding first keeps a handler from being added twice. A toggle that ran twice for one
    // press would flip the setting and flip it straight back.
    UnbindButtons();
    ModalPauseContent& c = *m_Content;
    if (c.SFXToggleButton) c.SFXToggleButton->onClick.add(this, &ModalPauseController::HandleSFXToggle);
    if (c.MusicToggleButton) c.MusicToggleButton->onClick.add(this, &ModalPauseController::HandleMusicToggle);
    if (c.ResumeButton) c.ResumeButton->onClick.add(this, &ModalPauseController::HandleResume);
    if (c.RestartButton) c.RestartButton->onClick.add(this, &ModalPauseController::HandleRestart);
    if (c.QuitButton) c.QuitButton->onClick.add(this, &ModalPauseController::HandleQuit);
}

void ModalPauseController::UnbindButtons() {
    if (!m_Content) return;
    ModalPauseContent& c = *m_Content;
    if (c.SFXToggleButton) c.SFXToggleButton->onClick.remove(this, &ModalPauseController::HandleSFXToggle);
    if (c.MusicToggleButton)
        c.MusicToggleButton->onClick.remove(this, &ModalPauseController::HandleMusicToggle);
    if (c.ResumeButton) c.ResumeButton->onClick.remove(this, &ModalPauseController::HandleResume);
    if (c.RestartButton) c.RestartButton->onClick.remove(this, &ModalPauseController::HandleRestart);
    if (c.QuitButton) c.QuitButton->onClick.remove(this, &ModalPauseController::HandleQuit);
}

// Killing stops the callbacks at the end of a fade from running, and the empty sequence makes a
// second call harmless.
void ModalPauseController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void ModalPauseController::HandleSFXToggle() {
    if (!m_Data) return;
    // The flip takes effect at once in the audio group and on the button, while writing it to the
    // save waits for HandleClose. From unmuted, one press sets true, mutes the group and dims the
    // button to MUTED_ALPHA.
    m_Data->IsSFXMuted = !m_Data->IsSFXMuted;
    SetMuted(AudioGroup::UI, m_Data->IsSFXMuted);
    DrawToggle(m_Content ? m_Content->SFXToggleButton.get() : nullptr, m_Data->IsSFXMuted);
}

void ModalPauseController::HandleMusicToggle() {
    if (!m_Data) return;
    m_Data->IsMusicMuted = !m_Data->IsMusicMuted;
    SetMuted(AudioGroup::Music, m_Data->IsMusicMuted);
    DrawToggle(m_Content ? m_Content->MusicToggleButton.get() : nullptr, m_Data->IsMusicMuted);
}

void ModalPauseController::HandleResume() {
    if (m_IsClosing) return;
    // Keeps the controller alive through the dispatch, since a listener may drop the last other
    // reference to it.
    auto self = shared_from_this();
    // Locked before the dispatch, so no button can be pressed while listeners run or during the
    // fade that follows.
    SetInteraction(false);
    velmo::ActionExtensions::Dispatch(OnResumeGame);
    // A listener may have disposed of the modal; starting a fade would then work on released
    // content.
    if (IsDisposed()) return;
    m_IsClosing = true;
    KillSequence();
    m_PlayInOutSequence = platform::tween::sequence().target(this);
    // Takes the whole modal, so the dark background fades together with the panel, unlike in
    // PlayOut.
    platform::ui::CanvasGroup* root = m_Content ? m_Content->ModalRoot.get() : nullptr;
    if (root)
        m_PlayInOutSequence.append(platform::ui::tweenAlpha(root, 0.0f, RESUME_FADE_DURATION)
                                       .ease(platform::tween::Ease::InOutQuad));
    else
        m_PlayInOutSequence.appendInterval(RESUME_FADE_DURATION);
    // With no root to fade, an interval of the same length has taken the tween's place, so the
    // close comes at the same moment either way.
    m_PlayInOutSequence.appendCallback([this] {
        m_PlayInOutSequence = platform::tween::Sequence();
        HandleClose();
    });
}

// The action captures nothing and reads the session when the player confirms, not when the button
// is pressed.
void ModalPauseController::HandleRestart() {
    ShowExitConfirmation("CP_PAUSE_RESTART_GAME", [] {
        const std::shared_ptr<GameSession> session = CurrentGameSession();
        ZEPHApplication* app = ZEPHApplication::Instance();
        if (!app) return;
        // Each link is tested because the replay needs all three: episode type, stage and
        // character type.
        if (session && session->EpisodeSession && session->EpisodeSession->Definition &&
            session->EpisodeSession->StageDefinition && session->CharacterSession &&
            session->CharacterSession->Definition()) {
            app->ExitGameToReplay(session->EpisodeSession->Definition->Type,
                                  session->EpisodeSession->StageDefinition->Stage,
                                  session->CharacterSession->Definition()->Type);
            return;
        }
        // With an incomplete run the player still leaves the game, only to the main menu.
        platform::log::error(std::string(LOG_PREFIX) + "No run to restart; going to the main menu");
        app->ExitGameToMainMenu();
    });
}

void ModalPauseController::HandleQuit() {
    ShowExitConfirmation("CP_PAUSE_QUIT_GAME", [] {
        if (ZEPHApplication* app = ZEPHApplication::Instance()) app->ExitGameToMainMenu();
    });
}

// Asks before leaving the run, then calls exit. The prefix names a family of copy keys:
// CP_PAUSE_QUIT_GAME gives CP_PAUSE_QUIT_GAME_HEADER, CP_PAUSE_QUIT_GAME_OK_BTN and so on, so a
// new use needs the full set of keys.
void ModalPauseController::ShowExitConfirmation(const std::string& copyPrefix, std::function<void()> exit) {
    if (m_IsClosing) return;
    SetInteraction(false);
    // The dialog's callbacks hold only a weak pointer, so an open dialog doesn't keep the modal
    // alive.
    std::weak_ptr<velmo::AbstractContentController> weak = weak_from_this();
    const auto live = [weak]() -> std::shared_ptr<ModalPauseController> {
        auto modal = std::static_pointer_cast<ModalPauseController>(weak.lock());
        // Gives null both when the controller is gone and when it still exists but is disposed, so
        // each callback needs just one test.
        return modal && !modal->IsDisposed() ? modal : nullptr;
    };
    std::shared_ptr<ErrorGenericDataVO> vo = ErrorGenericDataVO::Create();
    vo->AddHeaderKey(copyPrefix + "_HEADER")
        ->AddMessageTitleKey(copyPrefix + "_MESSAGE_TITLE")
        ->AddMessageBodyKey(copyPrefix + "_MESSAGE_BODY")
        ->AddBlackButtonWithCopy(copyPrefix + "_CANCEL_BTN",
                                 [live] {
                                     // Cancelling undoes the lock set above and leaves the modal
                                     // open as it was.
                                     if (auto modal = live()) modal->SetInteraction(true);
                                 })
        ->AddWhiteButtonWithCopy(copyPrefix + "_OK_BTN", [live, exit = std::move(exit)] {
            auto modal = live();
            if (!modal) return;
            // Set before exit runs, so a resume or another confirmation triggered on the way is
            // ignored.
            modal->m_IsClosing = true;
            exit();
            // The exit may already have disposed of the modal, and closing it again would be
            // wrong; the local shared pointer keeps the object valid for this test.
            if (!modal->IsDisposed()) modal->HandleClose();
        });
    if (ZEPHApplication* app = ZEPHApplication::Instance()) app->ShowGenericError(vo);
}

void ModalPauseController::HandleClose() {
    m_IsClosing = true;
    SetInteraction(false);
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Saves only if a setting really differs, and only when there is a save manager to do it.
    if (m_Data && m_Data->SettingsChanged() && app && app->m_SaveManager) {
        std::weak_ptr<velmo::AbstractContentController> weak = weak_from_this();
        // The modal stays until the save reports back. The weak pointer covers a modal that was
        // disposed of in the meantime.
        app->m_SaveManager->ForceImmediateSettingLocalSave([weak] {
            auto modal = std::static_pointer_cast<ModalPauseController>(weak.lock());
            if (modal && !modal->IsDisposed()) modal->ClearSelf();
        });
        // Returning here leaves ClearSelf to the callback, so it isn't called twice.
        return;
    }
    ClearSelf();
}

void ModalPauseController::DisposeSelf() {
    OnResumeGame.clear();
    m_Data = nullptr;
    // The sequence's callbacks use this controller, so it is stopped before the content goes.
    KillSequence();
    SetInteraction(false);
    UnbindButtons();
    // Cleared only after SetInteraction and UnbindButtons, which both reach the buttons and the
    // root through m_Content and would do nothing without it.
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

// Builds a button with an image and, if a label reference is given, a text stretched over it. The
// toggles pass nullptr and get no text.
SFXButton* AddButton(Object& parent, const std::string& name, Vec2 position, Vec2 size,
                     platform::Ref<ui::Text>* label, const std::string& labelName) {
    Object* object = UILayout::Centred(name, parent, position, size);
    object->add<ui::Image>();
    auto* button = object->add<SFXButton>();
    button->PlayClickSFX = true;
    if (label) {
        ui::Text* text = UILayout::Stretched(labelName, *object)->add<ui::Text>();
        text->setFontSize(48.0f);
        // The text covers the whole button, so it is taken out of hit testing and leaves presses
        // to the button beneath.
        text->setRaycastTarget(false);
        button->ButtonTextLabel = text;
        *label = text;
    }
    return button;
}

// Nests the modal as ModalRoot, holding BG and ContentGroup side by side, with the panel inside
// ContentGroup. Fading ContentGroup therefore leaves the background in place, while fading
// ModalRoot takes both.
void BuildModalPause(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<ModalPauseContent>();
    Object* modal = UILayout::Stretched("ModalRoot", root);
    content->ModalRoot = modal->add<ui::CanvasGroup>();
    UILayout::Stretched("BG", *modal)->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.6f));
    Object* group = UILayout::Stretched("ContentGroup", *modal);
    content->ContentGroup = group->add<ui::CanvasGroup>();
    // The positions below are relative to this panel, so moving or scaling it carries all labels
    // and buttons along.
    Object* panel = UILayout::Centred("Panel", *group, Vec2(0.0f, 0.0f), Vec2(900.0f, 1300.0f));
    panel->add<ui::Image>();
    content->TitleText =
        detail::AddLabel(*panel, "TitleText", Vec2(0.0f, 560.0f), Vec2(800.0f, 120.0f), 72.0f);
    Object* title = UILayout::Centred("EpisodeTitleImage", *panel, Vec2(0.0f, 400.0f), Vec2(600.0f, 160.0f));
    content->EpisodeTitleImage = title->add<ui::Image>();
    content->EpisodeTitleImage->setRaycastTarget(false);
    content->StageNameText =
        detail::AddLabel(*panel, "StageNameText", Vec2(0.0f, 260.0f), Vec2(800.0f, 100.0f), 56.0f);
    // Shares the position of StageNameText, which works because the controller shows only one of
    // them.
    Object* nightmare = UILayout::Centred("NightmareTitle", *panel, Vec2(0.0f, 260.0f), Vec2(600.0f, 100.0f));
    nightmare->add<ui::Image>()->setRaycastTarget(false);
    content->NightmareTitle = nightmare;
    // The toggles stand at -150 and 150 and are 160 wide, which leaves 140 units between them.
    content->SFXToggleButton =
        AddButton(*panel, "SFXToggleButton", Vec2(-150.0f, 110.0f), Vec2(160.0f, 160.0f), nullptr, "");
    content->MusicToggleButton =
        AddButton(*panel, "MusicToggleButton", Vec2(150.0f, 110.0f), Vec2(160.0f, 160.0f), nullptr, "");
    // The three text buttons are 180 units apart and 150 high, so 30 units stay free between
    // neighbours. A fourth one would need a new layout of the panel.
    content->ResumeButton = AddButton(*panel, "ResumeButton", Vec2(0.0f, -90.0f), Vec2(640.0f, 150.0f),
                                      &content->ResumeText, "ResumeText");
    content->RestartButton = AddButton(*panel, "RestartButton", Vec2(0.0f, -270.0f), Vec2(640.0f, 150.0f),
                                       &content->RestartText, "RestartText");
    content->QuitButton = AddButton(*panel, "QuitButton", Vec2(0.0f, -450.0f), Vec2(640.0f, 150.0f),
                                    &content->QuitText, "QuitText");
}

}  // namespace

// Registers the builder under the same id that the controller's constructor passes to its base, so
// this has to run before a pause modal loads its content.
void RegisterModalPauseTemplates(platform::Templates& templates) {
    templates.define(ModalPauseController::CONTENT_TEMPLATE_ID, BuildModalPause, ui::rectTransformFactory());
}

}  // namespace kvo::zeph
