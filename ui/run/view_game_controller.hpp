/*
 * Splits the run's screen into a passive set of node references, ViewGameContent, and a controller
 * that reaches those nodes through one raw pointer. Session changes arrive through binding
 * handlers and presses through listener handlers, and small setters and sequences then update the
 * labels, bars and portraits. Each running animation has its own Sequence member, so one can be
 * stopped or queried without touching the others. Templates and content have to be loaded before
 * the setup methods can use the nodes.
 */
#pragma once
// The in-run interface in "Gui VIEW": health bars with portraits and numbers, the Vuzez Edir,
// distance and XP counters, the loadout's ability buttons, the held weapon's icon, the pause
// button, the episode intro and the 3-2-1-GO countdown. It owns no run logic: it follows the run's
// sessions through their bindings, turns presses into input-hub events and ability activations,
// and decides when touch input, the statistics clock and the world run: the world resumes at the
// end of the intro, around the pause modal, after a revive and after a nightmare boss reset, each
// time behind the countdown.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_content.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/color.hpp"
#include "platform/render/sprite.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace platform {
class Templates;
}
namespace velmo {
class BindingEventArgs;
class BindingHelper;
}  // namespace velmo

namespace platform::base {
class Culture;
}

namespace kvo::zeph {

// These types appear below only behind pointers, references and handles, so the names are enough
// here. Code that calls into them needs their full headers.
class AbilityActivationControl;
class AbilityControl;
class CharacterInputControl;
class EpisodeIntroControl;
class GameHealthBarController;
class GameSession;
class SFXButton;
class StatusEffectParticles;

class ViewGameContent : public AbstractZEPHContent {
public:
    // Its interactable flag is the view's interaction switch.
    platform::Ref<platform::ui::CanvasGroup> RootCanvasGroup;
    // The full-screen touch surface; its hit-test flag is the view's shown state.
    platform::Ref<CharacterInputControl> InputControl;
    platform::Ref<platform::ui::Image> CountdownImage;
    platform::Ref<platform::ui::RectTransform> Header;
    platform::Ref<platform::ui::RectTransform> Footer;
    platform::Ref<platform::ui::RectTransform> IntroHolder;
    platform::Ref<platform::ui::Image> BossPortraitImg;
    platform::Ref<platform::ui::RectTransform> BossHealthFill;
    platform::Ref<platform::ui::RectTransform> BossHealthFillAnim;
    platform::Ref<platform::ui::CanvasGroup> BossHealthFillGlow;
    platform::Ref<platform::ui::Text> BossHealthCurrent;
    platform::Ref<platform::ui::Text> BossHealthTotal;
    platform::Ref<platform::ui::Image> CharacterPortraitImg;
    platform::Ref<platform::ui::RectTransform> CharacterHealthFill;
    platform::Ref<platform::ui::RectTransform> CharacterHealthFillAnim;
    platform::Ref<platform::ui::CanvasGroup> CharacterHealthFillGlow;
    platform::Ref<StatusEffectParticles> CharacterHealthParticleSystem;
    platform::Ref<StatusEffectParticles> VuzezEdirParticleSystem;
    platform::Ref<platform::ui::Text> CharacterHealthCurrent;
    platform::Ref<platform::ui::Text> CharacterHealthTotal;
    platform::Ref<platform::ui::RectTransform> VuzezEdirAnimRoot;
    platform::Ref<platform::ui::Text> VuzezEdirLbl;
    platform::Ref<platform::ui::Text> VuzezEdirMultiplierLbl;
    platform::Ref<platform::ui::Text> ProgressLbl;
    platform::Ref<platform::ui::Text> ExperienceLbl;
    // Shown while a revived run waits for a tap.
    platform::Ref<platform::Object> SecondChanceResumePrompt;
    platform::Ref<SFXButton> PauseBtn;
    platform::Ref<SFXButton> WeaponBtn;
    platform::Ref<platform::ui::Image> WeaponIconImg;
    platform::Ref<platform::ui::Text> WeaponText;
    platform::Ref<platform::ui::Image> WeaponPickUpFlash;
    // In screen order.
    std::vector<platform::Ref<AbilityActivationControl>> AbilityControls;
    platform::Ref<SFXButton> IntroSkipButton;
    platform::Ref<platform::Object> CheatBtn;
    platform::Ref<platform::Object> FPSDisplay;
};

class ViewGameController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui VIEW";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ViewGame_VProc.template";
    static constexpr const char* INTRO_TEMPLATE_ID = "EpisodeIntro_VProc.template";
    static constexpr const char* COUNTDOWN_LOOKUP = "LibraryGPCommonUIAssets_VUSpriteLookup.template";
    static constexpr const char* COUNTDOWN_AUDIO_CUE = "CountdownTick.asset";
    // The order is the order of the countdown. The array takes its length from the initialiser, so
    // loops should derive their bound from it rather than assume four.
    static constexpr const char* COUNTDOWN_SPRITE_NAMES[] = {"Countdown3", "Countdown2", "Countdown1",
                                                             "CountdownGo"};
    // The start is larger than the end, so a sprite shrinks as it appears, to 60% of its starting
    // size (1.5 / 2.5), and still ends above its natural scale.
    static constexpr float COUNTDOWN_START_SCALE = 2.5f;
    static constexpr float COUNTDOWN_END_SCALE = 1.5f;
    // The three phases of one sprite add up to 0.8 s (0.3 + 0.3 + 0.2). A change to any of them is
    // multiplied by the number of sprites and delays the moment play resumes.
    static constexpr float COUNTDOWN_FADE_IN_TIME = 0.3f;
    static constexpr float COUNTDOWN_HOLD_TIME = 0.3f;
    static constexpr float COUNTDOWN_FADE_OUT_TIME = 0.2f;
    // Both offsets are positive distances; the direction in which each bar leaves the screen has
    // to come from the code that applies them.
    static constexpr float HEADER_HIDE_OFFSET = 400.0f;
    static constexpr float FOOTER_HIDE_OFFSET = 400.0f;
    static constexpr float SHOW_HIDE_DURATION = 1.0f;
    static constexpr float VUZEZ_EDIR_JUMP_DURATION = 0.5f;
    static constexpr float VUZEZ_EDIR_JUMP_HEIGHT = 32.0f;
    static constexpr int VUZEZ_EDIR_JUMP_VIBRATO = 10;
    static constexpr float VUZEZ_EDIR_UPDATE_DELAY = 0.5f;
    static constexpr float PORTRAIT_WINCE_DURATION = 1.0f;
    static constexpr float FORTUNE_FADE_DURATION = 1.0f;
    static constexpr float WEAPON_ICON_FADE_DURATION = 0.15f;
    static constexpr float WEAPON_FLASH_DURATION = 0.6f;
    static constexpr float WEAPON_FLASH_OVERSHOOT = 4.0f;
    static constexpr float WEAPON_FLASH_PERIOD = 0.0f;
    // Display text, not a factor: a change to the multiplier itself has to be matched here by
    // hand.
    static constexpr const char* FORTUNE_DOUBLED_MULTIPLIER_TEXT = "x4";
    static constexpr const char* DOUBLE_MULTIPLIER_TEXT = "x2";
    // Neither markup string has a placeholder, so the figure has to be joined to it. The tags
    // close within each string, which keeps the colour and the smaller size off the digits.
    static constexpr const char* DISPLAY_EXPERIENCE_TEMPLATE = "<color=#999999><size=90%>XP </size></color>";
    static constexpr const char* DISPLAY_RUN_PROGRESS_TEMPLATE = "<size=75%>M</size>";
    // Only the alpha is zero. A fade between this and opaque white therefore changes opacity
    // alone, whereas transparent black would pass through grey.
    static constexpr platform::Color WHITE_TRANSPARENT{1.0f, 1.0f, 1.0f, 0.0f};

    enum class UIPortraitType : int32_t { DEFAULT = 0, WINCING = 1 };

    explicit ViewGameController(std::shared_ptr<GameSession> gameSession);
    ~ViewGameController() override;

    // Static, so the libraries a session needs can be worked out before a controller exists for
    // it.
    static std::vector<std::string> RequiredLibrariesForGameSessionVO(const GameSession& gameSession);

    // Returns a reference to the member, without adding an owner. A caller that may outlive the
    // controller must copy the shared_ptr.
    const std::shared_ptr<GameSession>& Session() const { return m_GameSession; }
    // Whether the episode intro has ended and handed over to the countdown.
    bool HasEndedIntro() const { return m_HasEndedIntro; }
    // The countdown is running.
    bool IsCountingDown() const { return m_CountdownSequence.isActive(); }

    void InitAfterTemplateLoadComplete() override;
    void PreloadContentHook(velmo::SequentialCommand& sequence, velmo::LibraryHandle* libraryHandle) override;

protected:
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    // There is no exit animation: completion is reported within the call, so whatever it sets off
    // runs before PlayOut returns.
    void PlayOut() override { PlayOutComplete(); }
    void DisposeSelf() override;

private:
    using PortraitMap = std::map<UIPortraitType, std::shared_ptr<platform::render::Sprite>>;

    // Null until the content has been assigned. The const covers the pointer alone, so const
    // methods can still change the nodes behind it.
    ViewGameContent* Content() const { return m_Content; }
    void EnableInteraction();
    void DisableInteraction();
    void SetupAbilityControls();
    void SetupPortraits();
    void InitHealthBars();
    void UpdateHealthNumbers();
    void SubscribeBindings();
    void UnsubscribeBindings();
    void AddListeners();
    void RemoveListeners();
    // Visibility and interaction are separate states, held by different nodes, so a change to one
    // does not imply the other.
    void SetVisibility(bool visible);
    // The callback is taken by value so that it can be moved into the sequence and outlive the
    // caller's frame. What must wait for GO belongs in it, not after the call, which returns while
    // the countdown is still running.
    void PlayCountdown(std::function<void()> onComplete);

    void HandleCharacterPropertyChanged(void* sender, const velmo::BindingEventArgs& args);
    void HandleGamePropertyChanged(void* sender, const velmo::BindingEventArgs& args);
    void HandleBossPropertyChanged(void* sender, const velmo::BindingEventArgs& args);

    void HandleOnIntroComplete();
    void HandleOnIntroSkipClick();
    void HandlePauseBtnOnClick();
    void HandleOnResumeGame();
    void HandleWeaponBtnOnClick();
    void HandleOnAbilityPressed(AbilityControl* control);
    void HandleAbilityActivated();
    void HandleAbilityEnded();
    void HandleGameOver();
    void HandleOnSecondChance();
    void HandleOnResumeForSecondChance();
    void HandleNightmareModeReset();
    void HandleVuzezEdirChanged();

    // Takes a fraction, while the cached figure is a whole number: 12.2 and 12.4 come to the same
    // figure, so the second needs no new text.
    void SetDistance(double meters);
    void SetExperience(int64_t experience);
    void SetVuzezEdirLabel(int64_t total);
    // The map is const, so operator[] cannot be used on it; a lookup for a missing type cannot
    // slip in a null sprite.
    void ShowPortrait(platform::ui::Image* image, const PortraitMap& map, UIPortraitType type);
    void WinceBossPortrait();
    void WinceCharacterPortrait();
    void UpdateWeaponIcon();
    void ShowWeaponIcon();
    void HideWeaponIcon();
    void DisposeIntro();
    void CancelPortraitCalls();

    std::shared_ptr<GameSession> m_GameSession;
    ViewGameContent* m_Content = nullptr;
    EpisodeIntroControl* m_EpisodeIntro = nullptr;
    std::shared_ptr<GameHealthBarController> m_BossHealthController;
    std::shared_ptr<GameHealthBarController> m_CharacterHealthController;
    // Raw pointers keep nothing alive, so this list must not be read once the controls are gone.
    std::vector<AbilityActivationControl*> m_EnabledAbilityControls;
    bool m_FortuneAbilityActive = false;
    bool m_HealAbilityActive = false;
    // Boss and character have separate IDs, so that one portrait's pending call can be cancelled
    // or replaced without losing the other's.
    uint32_t m_BossHurtHandleID = 0;
    uint32_t m_CharacterHurtHandleID = 0;
    PortraitMap m_BossPortraitMap;
    PortraitMap m_CharacterPortraitMap;
    // As a member it can keep its capacity between label updates; text left from the last use has
    // to be cleared first.
    std::string m_StringBuilder;
    // The distance label as last written, so that an unchanged figure is not formatted again.
    struct ShownDistance {
        // Label, culture and figure must all match before the text can be reused: 1500 may be
        // grouped differently in another culture, and a new label has not been written yet. The
        // null label makes the first comparison against a real label fail even at 0 m, which
        // equals the default figure.
        const platform::ui::Text* label = nullptr;
        const platform::base::Culture* culture = nullptr;
        int64_t meters = 0;
        std::string text;
    } m_ShownDistance;
    // Also serves as the countdown's state, since IsCountingDown asks it directly; no separate
    // flag has to be kept in step.
    platform::tween::Sequence m_CountdownSequence;
    platform::tween::Sequence m_ShowHideSequence;
    platform::tween::Sequence m_VuzezEdirJumpSequence;
    // A queue because changes can come faster than the 0.5 s delay. Changes at 0.0 s and 0.2 s
    // fall due at 0.5 s and 0.7 s; with equal delays the oldest is due first and leaves from the
    // front.
    std::deque<platform::tween::Sequence> m_VuzezEdirUpdateDelaySequenceQueue;
    platform::tween::Sequence m_FortuneSequence;
    platform::tween::Sequence m_WeaponIconSequence;
    // Weak, so the view does not prolong the life of the binding helpers. Each has to be locked
    // and tested before use, unsubscribing included, as its helper may already be gone.
    std::weak_ptr<velmo::BindingHelper> m_CharacterBindings;
    std::weak_ptr<velmo::BindingHelper> m_GameBindings;
    std::weak_ptr<velmo::BindingHelper> m_BossBindings;
    // Needed beside the countdown sequence, which is inactive both before the first countdown and
    // after it and so cannot tell the two apart.
    bool m_HasEndedIntro = false;
    bool m_WaitsForSecondChanceTap = false;
};

// Needs no session or controller, so it can run ahead of the first load by template ID.
void RegisterViewGameTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
