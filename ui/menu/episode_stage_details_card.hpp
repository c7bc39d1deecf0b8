/*
 * Declares a panel driven from outside: BuildStageDetails in the menu templates fills the public
 * references, Init receives the episode, the character and the stage, and PlayIn and PlayOut start
 * the two transitions. Results go back to the owner through four events without arguments, so a
 * listener that needs details reads the two getters. The private side keeps the shared
 * definitions, the boost's cost and mode, one tween sequence per transition plus one for a pop,
 * and weak links to the bindings and the ads manager.
 */
#pragma once
// The face-off panel a stage card opens over itself: the world's boss with its hit points and the
// stage's difficulty, the active character with its health and level, the pre-game health boost
// (for a rewarded ad online, else for Vuzez Edir) and PLAY NOW, refused while no ticket is left.
#include <cstdint>
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/episode_stage_type.hpp"

namespace platform {
class Object;
}
namespace platform::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace platform::ui
namespace velmo {
class BindingEventArgs;
class BindingHelper;
}  // namespace velmo

namespace kvo::zeph {

// Forward declarations are enough here because the header only names these types in references and
// smart pointers; code that uses their members needs the full headers.
class AdsManager;
class CharacterDefinition;
class EpisodeDefinition;
class SFXButton;

class EpisodeStageDetailsCard : public velmo::VBehaviour {
public:
    static constexpr const char* BOOST_AD_ID = "pre_game_boost";
    static constexpr const char* BOOST_ITEM = "HEALTH_BOOST";
    static constexpr float SLIDE_DISTANCE = 800.0f;

    // Set in the template.
    platform::Ref<platform::ui::CanvasGroup> m_CanvasGroup;
    platform::Ref<platform::ui::RectTransform> m_BossContainer;
    platform::Ref<platform::ui::RectTransform> m_CharacterContainer;
    platform::Ref<platform::ui::RectTransform> m_VSContainer;
    // An empty rectangle of 240 by 240 in the template, the same size as the root of the boss art
    // templates, so the art fits it without scaling.
    platform::Ref<platform::ui::RectTransform> m_BossImgSpawn;
    platform::Ref<platform::ui::Image> m_CharacterImg;
    platform::Ref<platform::ui::Text> m_BossNameText;
    platform::Ref<platform::ui::Text> m_BossStatsText;
    platform::Ref<platform::ui::Text> m_CharacterNameText;
    platform::Ref<platform::ui::Text> m_CharacterStatsText;
    platform::Ref<platform::ui::Text> m_VSText;
    platform::Ref<platform::ui::Text> m_BoostHealthText;
    platform::Ref<platform::ui::Text> m_BoostHealthDescriptionText;
    platform::Ref<platform::ui::Text> m_DetailsPlayNowText;
    platform::Ref<platform::ui::Text> m_VuzezEdirText;
    platform::Ref<SFXButton> m_BoostHealthButton;
    platform::Ref<SFXButton> m_DetailsPlayNowButton;
    platform::Ref<SFXButton> m_CloseButton;
    // A child of the boost button that contains the price icon and m_VuzezEdirText, so switching
    // this one object shows or hides the whole price.
    platform::Ref<platform::Object> m_VuzezEdirHolder;

    platform::Event<> OnPlayInComplete;
    platform::Event<> OnPlayOutComplete;
    platform::Event<> OnCloseDetails;
    platform::Event<> OnPlayStage;

    bool IsAdMode() const { return m_IsAdMode; }
    // Stays 0 until the card sets a cost, so a read before that does not give a real price.
    int64_t VuzezEdirCostForBoost() const { return m_VuzezEdirCostForBoost; }

    void Init(std::shared_ptr<EpisodeDefinition> episode, std::shared_ptr<CharacterDefinition> character,
              EpisodeStageType stage);
    void PlayIn();
    void PlayOut();

protected:
    void DisposeSelf() override;

private:
    void SubscribeButtons();
    void UnsubscribeButtons();
    void UpdateCharacterStats();
    void UpdatePortrait();
    void UpdateEngagement();
    void HandleOnBoostPressed();
    void HandleOnPlayNowPressed();
    void HandleOnClosePressed();
    void ShowBoostAd();
    void HandleOnAdShowComplete(bool rewarded);
    void FallBackToVuzezEdir();
    void HandleOnBoostConfirmed();
    void GrantBoost();
    void SetBoostInteractable(bool interactable);
    void HandleOnUserPropertyChanged(void* sender, const velmo::BindingEventArgs& args);
    void StopContainerTweens();
    void StopListeningToAd();

    // Shared ownership keeps both definitions alive for as long as the card holds them.
    std::shared_ptr<EpisodeDefinition> m_EpisodeDefinition;
    std::shared_ptr<CharacterDefinition> m_CharacterDefinition;
    EpisodeStageType m_StageType = EpisodeStageType::STAGE_1;
    platform::Vec2 m_BossPos{0.0f};
    platform::Vec2 m_CharPos{0.0f};
    platform::Vec2 m_VsPos{0.0f};
    int64_t m_VuzezEdirCostForBoost = 0;
    bool m_IsAdMode = false;
    bool m_IsListeningToAd = false;
    platform::tween::Sequence m_PlayInSequence;
    platform::tween::Sequence m_PlayOutSequence;
    platform::tween::Sequence m_PopSequence;
    // Weak links do not keep their targets alive: lock them at each use and be ready for null.
    std::weak_ptr<velmo::BindingHelper> m_Bindings;
    std::weak_ptr<AdsManager> m_AdsManager;
};

}  // namespace kvo::zeph
