/*
 * Runs one episode card through its load states, its lock and its unlock animation. Init must come
 * first: it sets the definition, the stacked frames and the button handlers. Load then creates a
 * library loader, and its completion builds the card's content through CompleteInit; Unload takes
 * loader and content away so that Load can start afresh. Loader and no-connection overlay replace
 * each other. Both buttons report through OnEpisodeSelected, and Unlock is called from outside to
 * play the animation.
 */
#include "ui/menu/episode_card.hpp"

#include "app/app_data.hpp"
#include "app/consent/detail/consent_pages.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tweens.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "ui/widgets/loading_spinner.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/library_loader.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

namespace tw = platform::tween;

void EpisodeCard::Init(EpisodeType episode, int index, int stageCardCount) {
    UpdateTransform();
    m_LoadState = EpisodeCardLoadState::UNLOADED;
    ZEPHApplication* app = ZEPHApplication::Instance();
    m_World = episode;
    m_EpisodeDefinition = app->AppData()->GameDefinition->GetEpisodeDefinitionByType(episode);
    m_Index = index;
    // Raises the card by half the height of its stack. With three stage cards it sits 1.5 frame
    // widths up, while the frames below hang 1, 2 and 3 widths down.
    DefaultAnchoredPosition = platform::Vec2(0.0f, FRAME_WIDTH / 2.0f * float(stageCardCount));
    UpdateTransform();
    if (m_Frame && m_StackRoot) {
        for (int i = 1; i <= stageCardCount; ++i) {
            platform::Object* frame =
                platform::templates().instantiate(m_Frame->object(), &m_StackRoot->transform());
            frame->setName("Frame" + std::to_string(i));
            frame->setActive(true);
            // Each new frame goes in front of the earlier ones in sibling order, so three frames
            // end up as 3, 2, 1.
            frame->transform().setAsFirstSibling();
            if (auto* rect = platform::ui::rectOf(*frame))
                rect->setAnchoredPosition(platform::Vec2(0.0f, -FRAME_WIDTH * float(i)));
        }
    }
    if (m_UnlockCostText && m_EpisodeDefinition)
        m_UnlockCostText->setText(QuantityUtil::FormatQuantityLongForm(m_EpisodeDefinition->Cost()));
    // Without user data the card counts as locked.
    m_IsLocked = !(app->UserDataIsInitialized() && app->UserData()->IsEpisodeUnlocked(episode));
    ApplyLockedLayout();
    if (m_CardButton) m_CardButton->onClick.add(this, &EpisodeCard::HandleOnCardPressed);
    if (m_UnlockButton) m_UnlockButton->onClick.add(this, &EpisodeCard::HandleOnUnlockPressed);
    // The loader is visible from the start, before Load is called, so an unloaded card does not
    // look empty. Its spinner starts in ShowLoader.
    if (m_LoaderCanvasGroup) {
        m_LoaderCanvasGroup->object().setActive(true);
        m_LoaderCanvasGroup->setAlpha(1.0f);
    }
    if (m_LoaderLbl) m_LoaderLbl->setText(LOADING_TEXT);
    detail::SetConsentCopy(m_NoConnectionLbl.get(), "CP_OFFLINE_DOWNLOAD_REQUIRED");
}

void EpisodeCard::ApplyLockedLayout() {
    if (m_LockedOverlay) m_LockedOverlay->object().setActive(m_IsLocked);
    if (m_CardButton) m_CardButton->setInteractable(!m_IsLocked);
}

void EpisodeCard::HandleOnCardPressed() {
    if (!m_IsLocked) OnEpisodeSelected.raise(this);
}

// Unlike a press on the card, this is raised without a lock check, since it is the way to ask for
// a locked episode. Listeners get the same event from both buttons and have to look at the card's
// state.
void EpisodeCard::HandleOnUnlockPressed() {
    OnEpisodeSelected.raise(this);
}

void EpisodeCard::SetStackVisibility(bool visible) {
    if (m_StackRoot) m_StackRoot->object().setActive(visible);
}

void EpisodeCard::CompleteInit() {
    AbstractEpisodeCard::Init(m_EpisodeDefinition);
    m_LoadState = EpisodeCardLoadState::INITIALIZED;
}

// Starts loading only from UNLOADED; a card that is loading or initialized ignores the call, so it
// can be repeated freely.
void EpisodeCard::Load() {
    switch (m_LoadState) {
        case EpisodeCardLoadState::LOADING:
        case EpisodeCardLoadState::INITIALIZED:
            return;
        case EpisodeCardLoadState::LOADED:
            CompleteInit();
            return;
        case EpisodeCardLoadState::UNLOADED:
            break;
    }
    // Set before anything is started, so that a completion raised from inside Load() can move the
    // state on without being overwritten afterwards.
    m_LoadState = EpisodeCardLoadState::LOADING;
    m_LibraryLoader = std::make_shared<LibraryLoader>(std::vector<std::string>{
        m_EpisodeDefinition ? m_EpisodeDefinition->PromoAssetLibrary : std::string()});
    m_LibraryLoader->OnLoadComplete.add(this, &EpisodeCard::HandleOnLoadComplete);
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Art that is already downloaded loads without a network. Otherwise the state remains LOADING
    // under the overlay, and further Load calls return early until Unload resets it.
    if (!app->IsConnectedToNetwork && !m_LibraryLoader->IsDownloaded()) {
        ShowNoConnection();
        return;
    }
    // Shown before loading starts, because the completion handler hides it and may run within the
    // call.
    ShowLoader();
    m_LibraryLoader->Load();
}

void EpisodeCard::HandleOnLoadComplete() {
    m_LoadState = EpisodeCardLoadState::LOADED;
    CompleteInit();
    // Hidden last, so the loader covers the card until its content is built. The library loader
    // itself is kept until Unload or disposal.
    HideLoader();
}

void EpisodeCard::DisposeLoader() {
    if (!m_LibraryLoader) return;
    // The handler goes first, so that a late completion cannot build content on a card that has
    // been unloaded.
    m_LibraryLoader->OnLoadComplete.remove(this, &EpisodeCard::HandleOnLoadComplete);
    m_LibraryLoader->Dispose();
    m_LibraryLoader = nullptr;
}

void EpisodeCard::Unload() {
    if (m_LoadState == EpisodeCardLoadState::UNLOADED) return;
    DisposeLoader();
    HideLoader();
    HideNoConnection();
    ClearEpisodeCardLayout();
    m_LoadState = EpisodeCardLoadState::UNLOADED;
}

void EpisodeCard::ShowLoader() {
    HideNoConnection();
    if (!m_LoaderCanvasGroup) return;
    // Stops a running tween from changing the alpha set below.
    tw::killTarget(m_LoaderCanvasGroup.get());
    m_LoaderCanvasGroup->object().setActive(true);
    m_LoaderCanvasGroup->setAlpha(1.0f);
    if (m_LoaderSpinner) m_LoaderSpinner->ShowSpinner();
}

void EpisodeCard::HideLoader() {
    if (!m_LoaderCanvasGroup) return;
    tw::killTarget(m_LoaderCanvasGroup.get());
    if (m_LoaderSpinner) m_LoaderSpinner->HideSpinner(true);
    m_LoaderCanvasGroup->setAlpha(0.0f);
    m_LoaderCanvasGroup->object().setActive(false);
}

void EpisodeCard::ShowNoConnection() {
    HideLoader();
    if (!m_NoConnectionCanvasGroup) return;
    tw::killTarget(m_NoConnectionCanvasGroup.get());
    m_NoConnectionCanvasGroup->object().setActive(true);
    m_NoConnectionCanvasGroup->setAlpha(1.0f);
}

void EpisodeCard::HideNoConnection() {
    if (!m_NoConnectionCanvasGroup || !m_NoConnectionCanvasGroup->object().activeSelf()) return;
    platform::ui::CanvasGroup* group = m_NoConnectionCanvasGroup.get();
    platform::Ref<platform::ui::CanvasGroup> ref(group);
    tw::killTarget(group);
    // The tween is targeted at the group so that ShowNoConnection can kill it; a fade left running
    // would switch off an overlay just shown again. The callback holds a Ref and checks it, as the
    // group may be gone when the fade ends.
    platform::ui::tweenAlpha(group, 0.0f, 0.5f).ease(tw::Ease::InOutQuad).target(group).onComplete([ref] {
        if (platform::ui::CanvasGroup* live = ref.get()) live->object().setActive(false);
    });
}

// Plays the parts on one timeline: lock icon from 0 to 0.5 seconds, button and shine from 0.2 to
// 0.6, overlay from 0.4 to 1.0, then the root grows until 1.3 and bounces back until 1.9. Absent
// parts are skipped. A second call kills the running sequence and starts over.
void EpisodeCard::Unlock(std::function<void()> onComplete) {
    SetIsLocked(false);
    m_UnlockSequence.kill();
    m_UnlockSequence = tw::sequence();
    m_UnlockSequence.target(this);
    if (m_LockIcon)
        m_UnlockSequence.insert(0.0f,
                                tw::localScale(&m_LockIcon->transform(), 0.0f, 0.5f).ease(tw::Ease::InBack));
    if (m_UnlockButton)
        m_UnlockSequence.insert(
            0.2f, tw::localScale(&m_UnlockButton->object().transform(), 0.0f, 0.4f).ease(tw::Ease::InSine));
    if (m_Shine)
        m_UnlockSequence.insert(
            0.2f, platform::ui::tweenAnchoredY(m_Shine.get(), -1000.0f, 0.4f).ease(tw::Ease::Linear));
    if (m_LockedOverlay)
        m_UnlockSequence.insert(0.4f, platform::ui::tweenColor(m_LockedOverlay.get(),
                                                               platform::Color(1.0f, 1.0f, 1.0f, 0.0f), 0.6f)
                                          .ease(tw::Ease::InOutSine));
    if (m_Root) {
        m_UnlockSequence.insert(1.0f,
                                tw::localScale(&m_Root->transform(), 1.1f, 0.3f).ease(tw::Ease::OutCubic));
        m_UnlockSequence.insert(1.3f,
                                tw::localScale(&m_Root->transform(), 1.0f, 0.6f).ease(tw::Ease::OutBounce));
    } else {
        // Gives the sequence a length even if no part is present, so completion still comes after
        // a delay.
        m_UnlockSequence.appendInterval(1.9f);
    }
    m_UnlockSequence.onComplete([this, onComplete = std::move(onComplete)] {
        // Cleared before the callback, so IsUnlocking no longer reports true when the caller
        // continues. The overlay is switched off only now, as it had to stay active to fade.
        m_UnlockSequence = tw::Sequence();
        ApplyLockedLayout();
        if (onComplete) onComplete();
    });
}

void EpisodeCard::DisposeSelf() {
    if (m_CardButton) m_CardButton->onClick.remove(this, &EpisodeCard::HandleOnCardPressed);
    if (m_UnlockButton) m_UnlockButton->onClick.remove(this, &EpisodeCard::HandleOnUnlockPressed);
    OnEpisodeSelected.clear();
    DisposeLoader();
    // The sequence's completion captures this card, so it must not outlive it.
    m_UnlockSequence.kill();
    // These tweens are targeted at the groups, not the card, and need killing separately.
    if (m_LoaderCanvasGroup) tw::killTarget(m_LoaderCanvasGroup.get());
    if (m_NoConnectionCanvasGroup) tw::killTarget(m_NoConnectionCanvasGroup.get());
    ClearEpisodeCardLayout();
    m_EpisodeDefinition = nullptr;
    AbstractEpisodeCard::DisposeSelf();
}

}  // namespace kvo::zeph
