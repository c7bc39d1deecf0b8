/*
 * Splits the main menu into a content class, which is a bare bundle of widget references, and a
 * controller, which keeps the state and the behaviour. The controller overrides the base's hooks
 * for preloading, initialising, playing in and out and disposing, while private handlers answer
 * the buttons, modals and sub-views. Outside code reaches it through the lock, the pools and
 * read-only accessors. Modals are held by shared_ptr, but the content, the sub-views and the pool
 * root by platform::Ref, so the two groups follow different ownership rules.
 */
#pragma once
// The main-menu view in "Gui VIEW"; it replaces the preloader view (or a run's screens). It hosts
// the header buttons and their modals, the episode select and the sub-views shown in its place,
// lends the episode select its pools of stage cards and goal rows, runs the main-menu checks once
// it has played in and counts the locks on its interaction: it is interactive only at a count of 0.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_content.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "framework/collections/pool.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/ability_type.hpp"

namespace platform {
// These types are only named in pointers, Refs and shared_ptrs here, so forward declarations are
// enough; code that uses their members must include the full headers.
class Transform;
}
namespace platform::ui {
class CanvasGroup;
class Image;
}  // namespace platform::ui

namespace velmo {
class SequentialCommand;
}

namespace kvo::zeph {

class AbilityUpgradeControl;
class CharacterCustomizationControl;
class CharacterSelectControl;
class EpisodeSelectControl;
class EpisodeStageCard;
class GoalControl;
class ModalRoadmapController;
class ModalSettingsController;
class ModalStoreController;
class SFXButton;

// Has no methods of its own; the controller hands it out through Content().
class ViewMainContent : public AbstractZEPHContent {
public:
    platform::Ref<platform::ui::Image> FadeBlocker;
    platform::Ref<platform::ui::CanvasGroup> RootCanvasGroup;
    platform::Ref<SFXButton> InkButton;
    platform::Ref<SFXButton> StoreButton;
    platform::Ref<SFXButton> SettingsButton;
    platform::Ref<SFXButton> RoadmapButton;
    platform::Ref<platform::ui::CanvasGroup> RoadmapGroup;
    platform::Ref<platform::Transform> ControlRoot;
    platform::Ref<EpisodeSelectControl> EpisodeSelect;
    platform::Ref<SFXButton> CheatsBtn;
};

class ViewMainController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui VIEW";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ViewMain_VProc.template";
    static constexpr const char* MUSIC_TRACK = "MusicMainMenu.asset";
    static constexpr const char* STAGE_CARD_TEMPLATE_ID = "EpisodeStageCard_VProc.template";
    static constexpr const char* POOL_ROOT_NAME = "ViewMainPoolRoot";
    static constexpr float ANIMATION_DURATION = 0.2f;
    // Static, so the list can be had before a controller exists. It is returned by reference, so
    // the vector behind it must outlive the call.
    static const std::vector<std::string>& RequiredLibraries();

    ViewMainController();
    ~ViewMainController() override;

    // The interaction lock: a lower-bounded count; the view is interactive at 0.
    void DisableInteraction();
    // Pair each disable with one enable. If two callers lock the view the count goes 0, 1, 2; the
    // first enable leaves 1, still locked, and only the second brings it back to 0.
    void EnableInteraction();
    int32_t InteractionDisableCount() const { return m_InteractionDisableCount; }
    // Tests for exactly 0, so a negative count would also read as locked; the lower bound matters
    // for that reason.
    bool IsInteractable() const { return m_InteractionDisableCount == 0; }
    // The checks after play-in have all completed.
    bool MainMenuChecksComplete() const { return m_MainMenuChecksComplete; }

    // The pools the episode select borrows from.
    EpisodeStageCard* AcquireStageCard();
    // The card is only lent: hand it back here instead of deleting it, and drop the pointer
    // afterwards.
    void ReleaseStageCard(EpisodeStageCard* card);
    GoalControl* AcquireGoalControl();
    void ReleaseGoalControl(GoalControl* goal);

    // A plain borrowed pointer, null while the Ref is empty.
    ViewMainContent* Content() const { return m_Content.get(); }
    // Returns a reference to the member itself, so it reflects later changes to that member. Copy
    // the shared_ptr to keep the modal alive on your own account.
    const std::shared_ptr<ModalStoreController>& StoreModal() const { return m_StoreModal; }
    const std::shared_ptr<ModalSettingsController>& SettingsModal() const { return m_SettingsModal; }
    const std::shared_ptr<ModalRoadmapController>& RoadmapModal() const { return m_RoadmapModal; }
    AbilityUpgradeControl* AbilityUpgrade() const { return m_AbilityUpgrade.get(); }
    CharacterSelectControl* CharacterSelect() const { return m_CharacterSelect.get(); }
    CharacterCustomizationControl* CharacterCustomization() const { return m_CharacterCustomization.get(); }

    void InitAfterTemplateLoadComplete() override;

protected:
    void PreloadContentHook(velmo::SequentialCommand& sequence, velmo::LibraryHandle* libraryHandle) override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;
    void DisposeSelf() override;

private:
    void InitPools();
    EpisodeStageCard* CreateStageCard();
    GoalControl* CreateGoal();
    std::shared_ptr<velmo::SequentialCommand> BuildMainMenuCheckSequence();
    void HandleOnMainMenuCheckSequenceComplete();

    void HandleOnInkTapped();
    void HandleOnShopTapped();
    // The section is a plain integer, so the compiler does not catch a value outside the store's
    // range.
    void ShowStore(int32_t section);
    void HandleOnSettingsTapped();
    void HandleOnRoadmapTapped();
    void HandleGameStoreModalDismissed();
    void HandleSettingsModalDismissed();
    void HandleRoadmapModalDismissed();

    void HandleOnShowAbilityUpgrade(AbilityType abilityType);
    void ShowAbilityUpgrade(AbilityType abilityType);
    void HandleOnShowCharacterSelect();
    void HandleOnAbilityUpgradeClosed();
    void HandleOnCharacterSelectClosed();
    void HandleOnShowCharacterCustomization();
    void HandleOnCharacterCustomizationClosed();
    void FadeRoadmapBanner(bool fadeIn);
    void KillPlayInOutSequence();

    // The initial 0 reads as unlocked, so a lock during loading or play-in has to be taken
    // explicitly.
    int32_t m_InteractionDisableCount = 0;
    platform::Ref<ViewMainContent> m_Content;
    std::shared_ptr<ModalStoreController> m_StoreModal;
    std::shared_ptr<ModalSettingsController> m_SettingsModal;
    std::shared_ptr<ModalRoadmapController> m_RoadmapModal;
    platform::Ref<AbilityUpgradeControl> m_AbilityUpgrade;
    platform::Ref<CharacterSelectControl> m_CharacterSelect;
    platform::Ref<CharacterCustomizationControl> m_CharacterCustomization;
    std::shared_ptr<velmo::SequentialCommand> m_MainMenuCheckSequence;
    // One handle covers both directions, so only one animation can be tracked at a time;
    // overwriting it while one runs would lose the means to stop it.
    platform::tween::Sequence m_PlayInOutSequence;
    platform::Ref<platform::Transform> m_PoolRoot;
    // The elements are raw pointers, which by themselves neither own nor free a card.
    std::shared_ptr<velmo::core::collection::Pool<EpisodeStageCard*>> m_StageCardPool;
    std::shared_ptr<velmo::core::collection::Pool<GoalControl*>> m_GoalControlPool;
    // Independent of the interaction lock: finished checks do not imply a count of 0, so code that
    // needs both must test both.
    bool m_MainMenuChecksComplete = false;
};

}  // namespace kvo::zeph
