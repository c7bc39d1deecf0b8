#pragma once
// One world of the episode select. It streams the world's art library in while it is near the
// centred card (a loader meanwhile, or a no-connection overlay when the art cannot be fetched),
// shows a lock with the price until the world is bought, carries one stacked frame per stage and
// plays the unlock animation after a purchase.
#include <functional>
#include <memory>

#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/episode_type.hpp"
#include "ui/menu/abstract_episode_card.hpp"

namespace platform {
class Object;
}
namespace platform::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace platform::ui

namespace kvo::zeph {

class LibraryLoader;
class LoadingSpinner;
class SFXButton;

enum class EpisodeCardLoadState : int32_t { UNLOADED = 0, LOADING = 1, LOADED = 2, INITIALIZED = 3 };

class EpisodeCard : public AbstractEpisodeCard {
public:
    static constexpr const char* LOADING_TEXT = "LOADING";

    // Set in the template.
    platform::Ref<SFXButton> m_CardButton;
    platform::Ref<SFXButton> m_UnlockButton;
    platform::Ref<platform::ui::Image> m_LockedOverlay;
    platform::Ref<platform::ui::Text> m_UnlockCostText;
    platform::Ref<platform::ui::RectTransform> m_LockIcon;
    platform::Ref<platform::ui::RectTransform> m_Shine;
    platform::Ref<platform::ui::RectTransform> m_Frame;
    platform::Ref<platform::ui::RectTransform> m_StackRoot;
    platform::Ref<platform::ui::CanvasGroup> m_LoaderCanvasGroup;
    platform::Ref<platform::ui::CanvasGroup> m_NoConnectionCanvasGroup;
    platform::Ref<LoadingSpinner> m_LoaderSpinner;
    platform::Ref<platform::ui::Text> m_LoaderLbl;
    platform::Ref<platform::ui::Text> m_NoConnectionLbl;

    platform::Event<EpisodeCard*> OnEpisodeSelected;

    int Index() const { return m_Index; }
    EpisodeType World() const { return m_World; }
    EpisodeCardLoadState LoadState() const { return m_LoadState; }
    bool IsUnlocking() const { return m_UnlockSequence.isActive(); }

    void Init(EpisodeType episode, int index, int stageCardCount);
    void Load();
    void Unload();
    void Unlock(std::function<void()> onComplete);
    void SetStackVisibility(bool visible);
    void CompleteInit();

    bool ShouldShowEpisodeTitle() const override { return true; }
    bool ShouldLoadParallaxBackground() const override { return true; }

protected:
    void DisposeSelf() override;

private:
    void ApplyLockedLayout();
    void HandleOnCardPressed();
    void HandleOnUnlockPressed();
    void HandleOnLoadComplete();
    void DisposeLoader();
    void ShowLoader();
    void HideLoader();
    void ShowNoConnection();
    void HideNoConnection();

    int m_Index = 0;
    EpisodeType m_World = EpisodeType::PIRATE;
    EpisodeCardLoadState m_LoadState = EpisodeCardLoadState::UNLOADED;
    std::shared_ptr<LibraryLoader> m_LibraryLoader;
    platform::tween::Sequence m_UnlockSequence;
};

}  // namespace kvo::zeph
