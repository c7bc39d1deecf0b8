/*
 * Builds a nested tree of commands in the constructor and turns its steps into one weighted
 * progress value. Small action commands sit between the real ones, so a mark is set when the step
 * before it has finished. The progress setters end in UpdateTotalProgress, which raises
 * OnProgress, and listeners then read Progress and FlavourText back. Execute starts the tree,
 * HandleTreeComplete raises OnComplete, and DisposeSelf silences the events before it disposes an
 * unfinished tree.
 */
#include "app/preloader/preloader_command_sequence.hpp"

#include <utility>

#include "app/commands/check_build_numbers_command.hpp"
#include "app/commands/download_initial_bundles_command.hpp"
#include "app/commands/init_ads_command.hpp"
#include "app/commands/init_analytics_command.hpp"
#include "app/commands/init_caching_command.hpp"
#include "app/commands/init_copy_command.hpp"
#include "app/commands/init_iap_command.hpp"
#include "app/commands/init_network_connectivity_command.hpp"
#include "app/commands/init_notification_command.hpp"
#include "app/commands/init_tapjoy_offerwall_command.hpp"
#include "app/commands/init_tracking_command.hpp"
#include "app/commands/update_device_id_data_command.hpp"
#include "app/commands/wipe_cached_bundles_command.hpp"
#include "app/consent/init_gdpr_command.hpp"
#include "app/preloader/animate_splash_screen_command.hpp"
#include "app/zeph_application.hpp"
#include "framework/commands/execute_action_command.hpp"
#include "framework/commands/parallel_command.hpp"
#include "framework/commands/sequential_command.hpp"
#include "framework/core/action_extensions.hpp"
#include "platform/core/log.hpp"
#include "player/cloud/load_server_data_command.hpp"
#include "player/cloud/resolve_server_data_command.hpp"
#include "player/cloud/resolve_user_data_command.hpp"
#include "player/persistence/load_local_data_command.hpp"
#include "player/persistence/load_local_settings_command.hpp"
#include "util/music_manager.hpp"

namespace kvo::zeph {

namespace {
std::shared_ptr<velmo::ExecuteActionCommand> Action(velmo::ExecuteActionCommand::Action action) {
    return std::make_shared<velmo::ExecuteActionCommand>(std::move(action));
}
}  // namespace

PreloaderCommandSequence::PreloaderCommandSequence(SFXButton* skipButton, platform::ui::Image* fadeOverlay,
                                                   LoadingSpinner* loadingSpinner,
                                                   SplashScreensCompleteHandler onSplashScreensComplete) {
    // An empty handler is skipped, because calling an empty std::function throws.
    if (onSplashScreensComplete) m_OnSplashScreensComplete.add(std::move(onSplashScreensComplete));
    m_FlavourText = "Loading Data";
    // No shared_ptr owns the object yet, so the self lock in there comes back empty. OnProgress
    // has no listeners at this point either, so this only computes the starting total of 0.
    UpdateTotalProgress();
    BuildTree(skipButton, fadeOverlay, loadingSpinner);
}

PreloaderCommandSequence::~PreloaderCommandSequence() = default;

// Wires the tree from the inner groups outwards without running a step. The actions capture a
// plain this, so the sequence has to outlive the run of its tree.
void PreloaderCommandSequence::BuildTree(SFXButton* skipButton, platform::ui::Image* fadeOverlay,
                                         LoadingSpinner* loadingSpinner) {
    // Strictly in a row: settings first, then local data, server data and the resolving of both.
    // These marks weigh a tenth, so 0.6 after the server data makes a total of 0.06.
    auto data = std::make_shared<velmo::SequentialCommand>();
    data->AppendCommand(std::make_shared<UpdateDeviceIDDataCommand>());
    data->AppendCommand(std::make_shared<LoadLocalSettingsCommand>());
    data->AppendCommand(Action([this] { SetLoadDataProgress(0.2f); }));
    data->AppendCommand(std::make_shared<InitNetworkConnectivityCommand>());
    data->AppendCommand(std::make_shared<LoadLocalDataCommand>());
    data->AppendCommand(Action([this] { SetLoadDataProgress(0.4f); }));
    data->AppendCommand(std::make_shared<LoadServerDataCommand>());
    data->AppendCommand(Action([this] { SetLoadDataProgress(0.6f); }));
    data->AppendCommand(std::make_shared<ResolveServerDataCommand>());
    data->AppendCommand(Action([this] { SetLoadDataProgress(0.8f); }));
    data->AppendCommand(std::make_shared<InitCopyCommand>());
    data->AppendCommand(std::make_shared<ResolveUserDataCommand>());
    data->AppendCommand(Action([this] { SetLoadDataProgress(0.9f); }));
    // The text is set first because SetLoadDataProgress raises OnProgress at once, and a listener
    // reads the text during that call.
    data->AppendCommand(Action([this] {
        m_FlavourText = "Initializing Data";
        SetLoadDataProgress(1.0f);
    }));

    // The music runs beside the data steps so that it need not wait for them. With no application
    // or music manager it is simply skipped.
    auto preTitle = std::make_shared<velmo::ParallelCommand>();
    preTitle->AddCommand(data);
    preTitle->AddCommand(Action([] {
        ZEPHApplication* app = ZEPHApplication::Instance();
        if (app && app->MusicManager)
            app->MusicManager->PlayLoopTrack(MUSIC_TRACK, MusicManager::PlayMode::LONG_FADE_IN, 0.0f);
    }));

    auto splash = std::make_shared<AnimateSplashScreenCommand>(skipButton, fadeOverlay, loadingSpinner);
    // The callback is stored in preTitle's event, so a weak pointer keeps that event from
    // prolonging the life of the splash step. If the splash is already gone, the report is
    // dropped.
    std::weak_ptr<AnimateSplashScreenCommand> weakSplash = splash;
    preTitle->OnComplete.add([weakSplash](void*, const velmo::EventArgs&) {
        if (auto splashCommand = weakSplash.lock()) splashCommand->HandleOnPreTitleCommandComplete();
    });

    // These two must run side by side. The splash completes only after preTitle has reported to
    // it, so placing the splash ahead of preTitle in a row would stall the start.
    auto splashPart = std::make_shared<velmo::ParallelCommand>();
    splashPart->AddCommand(preTitle);
    splashPart->AddCommand(splash);

    // The marks here stop at 0.6; the last one, 1.0, is set in the download group after the cache
    // has been wiped.
    auto initData = std::make_shared<velmo::SequentialCommand>();
    initData->AppendCommand(std::make_shared<InitTrackingCommand>());
    initData->AppendCommand(Action([this] { SetInitDataProgress(0.4f); }));
    initData->AppendCommand(std::make_shared<InitCachingCommand>());
    initData->AppendCommand(Action([this] { SetInitDataProgress(0.6f); }));
    initData->AppendCommand(std::make_shared<CheckBuildNumbersCommand>());

    auto download = std::make_shared<velmo::SequentialCommand>();
    download->AppendCommand(std::make_shared<WipeCachedBundlesCommand>());
    // With both small parts full, the total stands at 0.1 + 0.1 = 0.2 and the remaining 0.8
    // belongs to the download.
    download->AppendCommand(Action([this] {
        m_FlavourText = "Downloading Assets";
        SetInitDataProgress(1.0f);
    }));
    // Progress can still be reported after disposal, so the check keeps a late report from
    // changing the total.
    m_DownloadInitialBundlesCommand = std::make_shared<DownloadInitialBundlesCommand>([this](float progress) {
        if (!IsDisposed()) SetDownloadProgress(progress);
    });
    m_DownloadInitialBundlesCommand->OnComplete.add(
        [this](void*, const velmo::EventArgs&) { HandleDownloadComplete(); }, this);
    download->AppendCommand(m_DownloadInitialBundlesCommand);

    auto services = std::make_shared<velmo::SequentialCommand>();
    services->AppendCommand(std::make_shared<InitIAPCommand>());
    services->AppendCommand(std::make_shared<InitAdsCommand>());
    services->AppendCommand(std::make_shared<InitTapjoyOfferwallCommand>());

    // The services start beside the download instead of after it. The group ends when both are
    // done, so the bar can be full while the services still run.
    auto bundles = std::make_shared<velmo::ParallelCommand>();
    bundles->AddCommand(download);
    bundles->AddCommand(services);

    // The order sets what the player sees. Consent, notifications and analytics come after the
    // splash but before the dispatch that reveals the title, so the title is on screen while the
    // build check and the downloads run.
    m_PreloadSequence = std::make_shared<velmo::SequentialCommand>();
    m_PreloadSequence->AppendCommand(splashPart);
    m_PreloadSequence->AppendCommand(std::make_shared<InitGDPRCommand>());
    m_PreloadSequence->AppendCommand(std::make_shared<InitNotificationCommand>());
    m_PreloadSequence->AppendCommand(std::make_shared<InitAnalyticsCommand>());
    m_PreloadSequence->AppendCommand(Action([this] { DispatchSplashScreensComplete(); }));
    m_PreloadSequence->AppendCommand(initData);
    m_PreloadSequence->AppendCommand(bundles);
}

void PreloaderCommandSequence::Execute() {
    if (IsDisposed() || !m_PreloadSequence) return;
    // If every step finishes at once, HandleTreeComplete clears the member while Execute is still
    // running, and this copy keeps the tree alive until it returns.
    std::shared_ptr<velmo::SequentialCommand> tree = m_PreloadSequence;
    tree->OnComplete.add([this](void*, const velmo::EventArgs&) { HandleTreeComplete(); }, this);
    tree->Execute();
}

void PreloaderCommandSequence::SetLoadDataProgress(float progress) {
    m_LoadDataProgress = progress;
    UpdateTotalProgress();
}

void PreloaderCommandSequence::SetInitDataProgress(float progress) {
    m_InitDataProgress = progress;
    UpdateTotalProgress();
}

void PreloaderCommandSequence::SetDownloadProgress(float progress) {
    m_DownloadProgress = progress;
    UpdateTotalProgress();
}

void PreloaderCommandSequence::UpdateTotalProgress() {
    // The weights add up to 1, so the total stays within 0 to 1 as long as the parts do. With data
    // 1.0, download 0.5 and start-up 1.0 it is 0.1 + 0.4 + 0.1 = 0.6.
    m_TotalProgress = m_LoadDataProgress * PER_LOAD_DATA + m_DownloadProgress * PER_DOWNLOAD_INITIAL_BUNDLES +
                      m_InitDataProgress * PER_INIT_DATA;
    // A listener may dispose and release this sequence.
    std::shared_ptr<PreloaderCommandSequence> self = weak_from_this().lock();
    velmo::ActionExtensions::Dispatch(OnProgress);
}

void PreloaderCommandSequence::DispatchSplashScreensComplete() {
    platform::log::info("Dispatching Splash Screens");
    std::shared_ptr<PreloaderCommandSequence> self = weak_from_this().lock();
    velmo::EventHandlerExtensions::Dispatch(m_OnSplashScreensComplete, this);
}

void PreloaderCommandSequence::HandleDownloadComplete() {
    if (IsDisposed()) return;
    // Forces the part to full whatever the last report was. The field is set directly, not through
    // SetDownloadProgress, so that one OnProgress carries both the new value and the new text.
    m_DownloadProgress = 1.0f;
    m_FlavourText = "Launching Game";
    UpdateTotalProgress();
}

void PreloaderCommandSequence::HandleTreeComplete() {
    if (IsDisposed()) return;
    std::shared_ptr<PreloaderCommandSequence> self = weak_from_this().lock();
    // Dropped before any listener is called, so a listener that disposes this sequence does not
    // dispose the tree in the middle of its own completion.
    m_PreloadSequence = nullptr;
    UpdateTotalProgress();
    // The progress listener may have disposed the sequence, and then OnComplete must not follow.
    if (IsDisposed()) return;
    velmo::ActionExtensions::Dispatch(OnComplete);
}

void PreloaderCommandSequence::DisposeSelf() {
    // Cleared before the tree is disposed, so nothing that happens during its teardown reaches a
    // listener.
    OnProgress.clear();
    OnComplete.clear();
    m_OnSplashScreensComplete.clear();
    std::shared_ptr<velmo::SequentialCommand> tree = std::move(m_PreloadSequence);
    m_PreloadSequence = nullptr;
    if (tree && !tree->IsDisposed()) tree->Dispose();
    m_DownloadInitialBundlesCommand = nullptr;
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
