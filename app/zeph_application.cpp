/*
 * Brings the application up, keeps its services together and takes them down again. Init publishes
 * the object through the instance pointer, the hosts and the content contexts, then creates the
 * scene roots, content groups, audio, save data and the other managers in dependency order. At run
 * time, store topics from the notification hub switch content groups on and off, the Escape key
 * opens the quit dialog, and library errors lead to the fatal dialog. DisposeSelf undoes the
 * registrations, disposes the managers and clears the published pointers last.
 */
#include "app/zeph_application.hpp"

#include "app/application_run_host.hpp"
#include "app/commands/show_fatal_error_command.hpp"

#include "app/application_content_context.hpp"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "app/copy_constants.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/local_settings.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/library_handle_error_event_args.hpp"
#include "framework/audio/cue_definition.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "framework/audio/engine_audio_source_adapter_pool.hpp"
#include "framework/caching/delete_from_disk_command.hpp"
#include "framework/commands/sequential_command.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/core/subscriber.hpp"
#include "framework/delayed/update_handle.hpp"
#include "framework/locale/locale_manager.hpp"
#include "framework/project/build_number_plugin.hpp"
#include "platform/core/app.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/event_system.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/data/server_messages_manager.hpp"
#include "player/persistence/data_manager.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "player/persistence/save_manager.hpp"
#include "player/persistence/temporary_file_sweeper.hpp"
#include "ui/store/iap_manager.hpp"
#include "ui/store/special_offers_manager.hpp"
#include "util/music_manager.hpp"
#include "util/screen_util.hpp"

namespace kvo::zeph {

namespace {
// Non-owning. Init sets it, and both the destructor and DisposeSelf clear it only while it still
// points at the object going away, so a newer instance stays published.
ZEPHApplication* g_Instance = nullptr;

void StartupLog(const std::string& step) {
    platform::log::info("[APP STARTUP] - " + step);
}

// The object with the tag, or (logged) a new root object with it when the scene lacks one.
platform::Object* FindOrCreateTagged(const char* tag) {
    if (platform::Object* found = platform::findWithTag(tag)) return found;
    platform::log::warning(std::string("[ZEPH] No scene object tagged ") + tag + "; creating one");
    platform::Object* created = platform::createObject(tag);
    // The tag is set as well as the name, because lookups go by tag and would otherwise not find
    // this object again.
    created->setTag(tag);
    return created;
}

// Adds a camera when the object has none, so callers also get one on an object that
// FindOrCreateTagged has just made.
platform::render::Camera* CameraOf(platform::Object& object) {
    if (auto* camera = object.get<platform::render::Camera>()) return camera;
    return object.add<platform::render::Camera>();
}
}  // namespace

const std::vector<ZEPHApplication::ContentGroupEntry>& ZEPHApplication::ContentGroupTable() {
    // The ids are the keys used by GetContentGroup and StoreTopicTable, so a renamed id must
    // change there too. "GAME VIEW" can share order 0 with "Gui VIEW" because it hangs under the
    // 3D root.
    static const std::vector<ContentGroupEntry> table = {
        {"Gui VIEW", false, 0},
        {"Gui MODAL", false, 5},
        {"Gui HUD", false, 10},
        {"Gui PROMPT", false, 15},
        {"Gui SECOND CHANCE PROMPT", false, 16},
        {"Gui STORE", false, 20},
        {"Gui STORE MERCH CODE", false, 21},
        {"Gui STORE MERCH CODE RESULT", false, 22},
        {"Gui STORE DETAIL", false, 25},
        {"Gui STORE CART", false, 30},
        {"Gui MERCH IMAGE VIEWER", false, 35},
        {"Gui ACCOUNT", false, 45},
        {"Gui ACCOUNT CONFLIC", false, 50},
        {"Gui DROPDOWN", false, 70},
        {"Gui BLOCKER", false, 75},
        {"Gui LOADER", false, 78},
        {"Gui NO CONNECTION ERROR", false, 80},
        {"Gui ERROR", false, 82},
        {"Gui VUZEZ EDIR ERROR", false, 85},
        {"GAME VIEW", true, 0},
        {"Gui ANDROID QUIT", false, 90},
    };
    return table;
}

const std::vector<ZEPHApplication::StoreTopicEntry>& ZEPHApplication::StoreTopicTable() {
    // Topics come in pairs, and each HIDING_ row lists the same groups as its SHOWING_ row, so
    // that closing a store layer brings back what opening it hid. Keep both rows of a pair in step
    // when changing one.
    static const std::vector<StoreTopicEntry> table = {
        {"SHOWING_STORE", true, {"Gui VIEW", "Gui MODAL", "Gui HUD", "Gui PROMPT"}},
        {"HIDING_STORE", false, {"Gui VIEW", "Gui MODAL", "Gui HUD", "Gui PROMPT"}},
        {"SHOWING_STORE_DETAIL", true, {"Gui STORE"}},
        {"HIDING_STORE_DETAIL", false, {"Gui STORE"}},
        {"SHOWING_STORE_CART", true, {"Gui STORE DETAIL"}},
        {"HIDING_STORE_CART", false, {"Gui STORE DETAIL"}},
        {"SHOWING_STORE_DROPDOWN", true, {"Gui STORE DETAIL"}},
        {"HIDING_STORE_DROPDOWN", false, {"Gui STORE DETAIL"}},
    };
    return table;
}

// The settings object exists from construction on, so LocalSettings() is not null before Init has
// run.
ZEPHApplication::ZEPHApplication() : m_LocalSettings(std::make_shared<kvo::zeph::LocalSettings>()) {}

ZEPHApplication::~ZEPHApplication() {
    if (g_Instance == this) g_Instance = nullptr;
    if (PlayerHost::Current() == this) PlayerHost::SetCurrent(nullptr);
    if (RunHost::Current() == &ApplicationRunHost::Shared()) RunHost::SetCurrent(nullptr);
}

ZEPHApplication* ZEPHApplication::Instance() {
    return g_Instance;
}

DefinitionContext* ZEPHApplication::ContentContext() const {
    return m_ContentContext.get();
}

// The order of the steps matters: each one may use what the earlier ones created. The instance,
// hosts and contexts are published before any manager is built, so that code run during start-up
// can already reach the application.
void ZEPHApplication::Init() {
    platform::render::Screen::setTargetFrameRate(TARGET_FRAME_RATE_HIGH);
    g_Instance = this;
    PlayerHost::SetCurrent(this);
    RunHost::SetCurrent(&ApplicationRunHost::Shared());
    // This object owns the context, while the two SetCurrent calls publish a plain pointer to it.
    // DisposeSelf therefore withdraws both pointers.
    m_ContentContext = std::make_unique<ApplicationContentContext>(*this);
    DefinitionContext::SetCurrent(m_ContentContext.get());
    SessionPlayerContext::SetCurrent(m_ContentContext.get());
    velmo::VApplication::OnAppQuitting.add(this, &ZEPHApplication::HandleOnAppQuitting);
    velmo::VApplication::Init();
    InitUpdateHandle();
    InitTweenEngine();
    BuildNumber = velmo::plugins::BuildNumberPlugin::GetBuildNumber();
    StartupLog("InitBuildNumber " + BuildNumber);
    // Must precede the safe area, content manager and event system steps, which use the cameras,
    // roots and event system object found here.
    InitTaggedSceneObjects();
    InitNotchDeviceSafeArea();
    InitContentManager();
    InitEventSystem();
    InitAudioManager();
    InitLocaleManager();
    // Sweeping before the save manager exists means that no file written by the new manager can be
    // caught by the sweep.
    TemporaryFileSweeper::RemoveStaleFiles();
    StartupLog("InitSaveManager");
    m_SaveManager = std::make_shared<kvo::zeph::SaveManager>();
    InitMusicManager();
    StartupLog("InitSpecialOffersManager");
    SpecialOffersManager = std::make_shared<kvo::zeph::SpecialOffersManager>();
    StartupLog("InitDataManager");
    DataManager = std::make_shared<kvo::zeph::DataManager>();
    StartupLog("InitServerMessagesManager");
    ServerMessagesManager = std::make_shared<kvo::zeph::ServerMessagesManager>();
    InitLibraryErrorMonitoring();
    InitGenericLoader();
    InitSubscriber();
    StartupLog("InitPreloader");
    InitPreloaderView();
    StartupLog("InitTrackingManager");
    InitTrackingManager();
    // The high rate set at the top of Init applies during start-up; from here the quality setting
    // decides, with 60 frames per second for high quality and 30 otherwise.
    if (Instance() && Instance()->LocalSettings()) {
        platform::render::Screen::setTargetFrameRate(
            Instance()->LocalSettings()->IsHighQuality ? TARGET_FRAME_RATE_HIGH : TARGET_FRAME_RATE_LOW);
    }
}

// Connects the per-frame update that HandleOnUpdate uses to watch for the Escape key. The handle
// is kept in a member so that DisposeSelf can disconnect and dispose it.
void ZEPHApplication::InitUpdateHandle() {
    StartupLog("InitUpdateHandle");
    m_UpdateHandle = velmo::UpdateHandle::Create(UPDATE_HANDLE_ID);
    m_UpdateHandle->OnUpdate.add(this, &ZEPHApplication::HandleOnUpdate);
}

void ZEPHApplication::InitTweenEngine() {
    StartupLog("InitTweenEngine");
    // The platform's tween engine runs fixed at these settings: no recycling, safe mode on,
    // errors-only logging. Nothing is left to configure.
}

void ZEPHApplication::InitTaggedSceneObjects() {
    StartupLog("InitTaggedSceneObjects");
    m_GuiContentRoot = FindOrCreateTagged("VFW_ContentRootGui");
    // The content roots are kept across scene switches because the content groups are parented to
    // them and would lose their parent with the scene.
    platform::markSurvivesSceneSwitch(m_GuiContentRoot.get());
    m_Game3DContentRoot = FindOrCreateTagged("Game3D_ContentRoot");
    platform::markSurvivesSceneSwitch(m_Game3DContentRoot.get());
    m_EventSystem = FindOrCreateTagged("VFW_EventSystem");
    m_GuiCamera2D = CameraOf(*FindOrCreateTagged("VFW_Camera2DGui"));
    platform::Object* gameCamera = FindOrCreateTagged("CameraGame3D");
    m_GameCamera3D = CameraOf(*gameCamera);
    // The game camera and, below, the black overlay are left inactive by this step, after their
    // camera components have been fetched or added. Code that needs either view has to activate
    // its object.
    gameCamera->setActive(false);
    platform::Object* blackOverlay = FindOrCreateTagged("ZEPH_BlackOverlay");
    m_BlackOverlayCamera = CameraOf(*blackOverlay);
    platform::markSurvivesSceneSwitch(blackOverlay);
    blackOverlay->setActive(false);
}

// Limits the GUI and game cameras to the part of the screen free of cutouts. The area is read once
// per call, and the black overlay camera's rectangle is not touched.
void ZEPHApplication::InitNotchDeviceSafeArea() {
    const platform::Rect safeArea = platform::render::Screen::safeArea();
    if (m_GuiCamera2D) m_GuiCamera2D->setPixelRect(safeArea);
    if (m_GameCamera3D) m_GameCamera3D->setPixelRect(safeArea);
}

// Creates one group per table row, in table order, and files it under its id. Needs the scene
// roots; a missing root gives the group a null parent.
void ZEPHApplication::InitContentManager() {
    StartupLog("InitContentManager");
    m_ContentManager = std::make_shared<velmo::ContentManager>();
    for (const ContentGroupEntry& entry : ContentGroupTable()) {
        platform::Object* root = entry.IsGame3D ? m_Game3DContentRoot.get() : m_GuiContentRoot.get();
        // The stacking order becomes a negative z offset, so a higher order means a lower z: "Gui
        // LOADER" with 78 sits at -78 and "Gui ERROR" with 82 at -82.
        auto groupDataVO = velmo::ContentGroupDataVO::Create(
            entry.ID, velmo::ContentGroupMode::SINGLE, root ? &root->transform() : nullptr,
            platform::Vec3(0.0f, 0.0f, -float(entry.Order)), platform::identityQuat());
        m_ContentGroups[entry.ID] =
            platform::Ref<velmo::ContentGroup>(m_ContentManager->CreateNewContentGroup(groupDataVO));
    }
}

// Sets how many pixels a pointer must move before a press counts as a drag. The component is added
// when the scene's object lacks it; without the object the step does nothing.
void ZEPHApplication::InitEventSystem() {
    StartupLog("InitEventSystem");
    platform::ui::EventSystem* eventSystem = nullptr;
    if (m_EventSystem) {
        eventSystem = m_EventSystem->get<platform::ui::EventSystem>();
        if (!eventSystem) eventSystem = m_EventSystem->add<platform::ui::EventSystem>();
    }
    if (!eventSystem) return;
    eventSystem->setDragThresholdPixels(float(ScreenUtil::EventSystemPixelDragThreshold()));
}

void ZEPHApplication::InitAudioManager() {
    StartupLog("InitAudioManager");
    m_AudioAdapterPool = std::make_shared<velmo::engine_audio::EngineAudioSourceAdapterPool>();
}

void ZEPHApplication::InitMusicManager() {
    StartupLog("InitMusicManager");
    MusicManager = std::make_shared<kvo::zeph::MusicManager>();
}

// Dereferences the content manager unchecked, so InitContentManager must have run. The member
// keeps the loader alive for GenericLoader().
void ZEPHApplication::InitGenericLoader() {
    StartupLog("InitGenericLoader");
    m_GenericLoader = std::make_shared<LoaderGenericController>();
    m_ContentManager->Show(m_GenericLoader, false);
}

// Finds the cue, borrows a one-shot adapter for it and starts it. A missing pool or an unknown cue
// ends the call early, so OnAudioCuePlayed is raised only after Play has been called.
void ZEPHApplication::PlayAudioCueOneShot(const std::string& cueKey, AudioGroup group, float volume) {
    if (!m_AudioAdapterPool) return;
    std::shared_ptr<velmo::audio::CueDefinition> cue = m_CueLookup.Find(cueKey);
    if (!cue) return;
    velmo::engine_audio::EngineAudioSourceAdapter* adapter =
        m_AudioAdapterPool->AcquireOneShot(std::move(cue), int32_t(group));
    // The volume is set before Play so that the sound does not start at whatever level the adapter
    // had.
    adapter->AudioTransform().SetLocalVolume(volume);
    adapter->Play(1, 0.0f);
    OnAudioCuePlayed.raise(cueKey, group);
}

// Unlike the one-shot path, this neither sets a volume nor starts playback; the caller does both.
// The result is also null before the pool exists, so callers must check it.
velmo::engine_audio::EngineAudioSourceAdapter* ZEPHApplication::AcquireAudioAdapter(const std::string& cueKey,
                                                                                    AudioGroup group) {
    if (!m_AudioAdapterPool) return nullptr;
    std::shared_ptr<velmo::audio::CueDefinition> cue = m_CueLookup.Find(cueKey);
    if (!cue) return nullptr;
    return m_AudioAdapterPool->AcquirePermanent(std::move(cue), int32_t(group));
}

// Counterpart of AcquireAudioAdapter. One-shot adapters return by themselves and are not passed
// here.
void ZEPHApplication::ReleaseAudioAdapter(velmo::engine_audio::EngineAudioSourceAdapter* adapter) {
    if (!adapter || !m_AudioAdapterPool) return;
    m_AudioAdapterPool->Release(adapter);
}

void ZEPHApplication::InitLocaleManager() {
    StartupLog("InitLocaleManager");
    m_LocaleManager = std::make_shared<velmo::LocaleManager>();
    // The default copy goes in as soon as the manager exists, before later steps create the loader
    // and the preloader view.
    CopyConstants::InitDefaultCopy(*m_LocaleManager);
}

void ZEPHApplication::InitLibraryErrorMonitoring() {
    StartupLog("InitLibraryErrorMonitoring");
    velmo::AssetManager::Instance()->OnLibraryError.add(this, &ZEPHApplication::HandleLibraryError);
}

// The handlers receive no topic name, which is why each topic has its own. A new topic needs a row
// in StoreTopicTable, a handler, a line here and the matching line in DisposeSubscriber.
void ZEPHApplication::InitSubscriber() {
    StartupLog("InitSubscriber");
    velmo::Subscriber& hub = velmo::Subscriber::Instance();
    hub.Subscribe("SHOWING_STORE", this, &ZEPHApplication::HandleShowingStore);
    hub.Subscribe("HIDING_STORE", this, &ZEPHApplication::HandleHidingStore);
    hub.Subscribe("SHOWING_STORE_DETAIL", this, &ZEPHApplication::HandleShowingStoreDetail);
    hub.Subscribe("HIDING_STORE_DETAIL", this, &ZEPHApplication::HandleHidingStoreDetail);
    hub.Subscribe("SHOWING_STORE_CART", this, &ZEPHApplication::HandleShowingStoreCart);
    hub.Subscribe("HIDING_STORE_CART", this, &ZEPHApplication::HandleHidingStoreCart);
    hub.Subscribe("SHOWING_STORE_DROPDOWN", this, &ZEPHApplication::HandleShowingStoreDropdown);
    hub.Subscribe("HIDING_STORE_DROPDOWN", this, &ZEPHApplication::HandleHidingStoreDropdown);
}

// Mirrors InitSubscriber line by line. A topic left out here would keep the hub calling into this
// object after its disposal.
void ZEPHApplication::DisposeSubscriber() {
    velmo::Subscriber& hub = velmo::Subscriber::Instance();
    hub.Unsubscribe("SHOWING_STORE", this, &ZEPHApplication::HandleShowingStore);
    hub.Unsubscribe("HIDING_STORE", this, &ZEPHApplication::HandleHidingStore);
    hub.Unsubscribe("SHOWING_STORE_DETAIL", this, &ZEPHApplication::HandleShowingStoreDetail);
    hub.Unsubscribe("HIDING_STORE_DETAIL", this, &ZEPHApplication::HandleHidingStoreDetail);
    hub.Unsubscribe("SHOWING_STORE_CART", this, &ZEPHApplication::HandleShowingStoreCart);
    hub.Unsubscribe("HIDING_STORE_CART", this, &ZEPHApplication::HandleHidingStoreCart);
    hub.Unsubscribe("SHOWING_STORE_DROPDOWN", this, &ZEPHApplication::HandleShowingStoreDropdown);
    hub.Unsubscribe("HIDING_STORE_DROPDOWN", this, &ZEPHApplication::HandleHidingStoreDropdown);
}

// This handler and the seven after it just supply their topic name; the table decides which groups
// change and in which direction.
void ZEPHApplication::HandleShowingStore() {
    ApplyStoreTopic("SHOWING_STORE");
}
void ZEPHApplication::HandleHidingStore() {
    ApplyStoreTopic("HIDING_STORE");
}
void ZEPHApplication::HandleShowingStoreDetail() {
    ApplyStoreTopic("SHOWING_STORE_DETAIL");
}
void ZEPHApplication::HandleHidingStoreDetail() {
    ApplyStoreTopic("HIDING_STORE_DETAIL");
}
void ZEPHApplication::HandleShowingStoreCart() {
    ApplyStoreTopic("SHOWING_STORE_CART");
}
void ZEPHApplication::HandleHidingStoreCart() {
    ApplyStoreTopic("HIDING_STORE_CART");
}
void ZEPHApplication::HandleShowingStoreDropdown() {
    ApplyStoreTopic("SHOWING_STORE_DROPDOWN");
}
void ZEPHApplication::HandleHidingStoreDropdown() {
    ApplyStoreTopic("HIDING_STORE_DROPDOWN");
}

// Applies every row whose topic matches and does nothing for an unknown topic. SHOWING_STORE, for
// example, deactivates "Gui VIEW", "Gui MODAL", "Gui HUD" and "Gui PROMPT", and HIDING_STORE
// activates the same four.
void ZEPHApplication::ApplyStoreTopic(const char* topic) {
    for (const StoreTopicEntry& entry : StoreTopicTable()) {
        // Wrapping one side in a string_view compares the characters; two plain const char* values
        // would compare addresses.
        if (std::string_view(entry.Topic) != topic) continue;
        for (const std::string& group : entry.Groups)
            entry.Hides ? HideContentGroup(group) : ShowContentGroup(group);
    }
}

velmo::ContentGroup* ZEPHApplication::GetContentGroup(const std::string& key) const {
    // Uses find because operator[] would add an empty entry for an unknown id and is not available
    // in a const method.
    auto it = m_ContentGroups.find(key);
    return it == m_ContentGroups.end() ? nullptr : it->second.get();
}

// Hides are not counted, so a single ShowContentGroup undoes any number of them. An unknown id in
// a StoreTopicTable row throws here when its topic is issued, after the groups listed before it
// have already been switched.
void ZEPHApplication::HideContentGroup(const std::string& key) {
    velmo::ContentGroup* group = GetContentGroup(key);
    if (!group)
        throw std::invalid_argument("Tried to hide content group with key " + key + " but none exists!");
    group->sceneObject().setActive(false);
}

void ZEPHApplication::ShowContentGroup(const std::string& key) {
    velmo::ContentGroup* group = GetContentGroup(key);
    if (!group)
        throw std::invalid_argument("Tried to show content group with key " + key + " but none exists!");
    group->sceneObject().setActive(true);
}

// The handler is registered early in Init, so quitting can arrive before either manager exists;
// hence both checks. The save comes last and is forced at once, since no later frame can be relied
// on.
void ZEPHApplication::HandleOnAppQuitting(void*, const velmo::EventArgs&) {
    if (m_TrackingManager) m_TrackingManager->TrackGameEnd();
    if (m_SaveManager) m_SaveManager->ForceImmediateUserLocalSave(nullptr);
}

void ZEPHApplication::HandleOnUpdate() {
    // A held controller means the quit dialog is already up. Further Escape presses are ignored
    // until one of its buttons clears the member.
    if (m_EndGameController) return;
    if (!platform::input::state().keyDown(platform::input::Key::Escape)) return;
    velmo::Subscriber::Instance().Issue("ANDROID_QUIT_DIALOG_SHOWING");
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_QUIT_HEADER")
                  ->AddMessageBodyKey("CP_QUIT_MESSAGE")
                  ->AddWhiteButtonWithCopy("CP_QUIT_YES_BUTTON", [this] { OnQuitYes(); })
                  ->AddBlackButtonWithCopy("CP_QUIT_NO_BUTTON", [this] { OnQuitNo(); });
    // The dialog gets a group of its own, so it does not push out an error dialog open in "Gui
    // ERROR". Its button callbacks capture this, so they must not run after the application is
    // destroyed.
    m_EndGameController = ShowGenericError(vo, QUIT_DIALOG_GROUP);
}

void ZEPHApplication::OnQuitYes() {
    platform::app().quit();
    m_EndGameController = nullptr;
}

void ZEPHApplication::OnQuitNo() {
    // Balances the SHOWING topic issued when the dialog opened. Clearing the controller afterwards
    // lets the next Escape press open a new dialog.
    velmo::Subscriber::Instance().Issue("ANDROID_QUIT_DIALOG_HIDING");
    // The platform quits only when asked, so no quit request is pending here.
    m_EndGameController = nullptr;
}

// The error details are not looked at: any library error opens the fatal dialog. Passing false
// keeps the player's data.
void ZEPHApplication::HandleLibraryError(void*, const velmo::LibraryHandleErrorEventArgs&) {
    ShowFatalError(false);
}

// Event sources are disconnected first, then the services go, and the published pointers are
// cleared near the end, so that managers can still reach the application while they are disposed.
// The null checks cover a start-up that did not get far enough, and managers such as AdsManager
// that are installed separately.
void ZEPHApplication::DisposeSelf() {
    velmo::VApplication::OnAppQuitting.remove(this, &ZEPHApplication::HandleOnAppQuitting);
    DisposeSubscriber();
    if (m_ContentManager) m_ContentManager->Dispose();
    if (m_LocaleManager) m_LocaleManager->Dispose();
    if (m_SaveManager) m_SaveManager->Dispose();
    if (m_TrackingManager) m_TrackingManager->Dispose();
    if (AdsManager) AdsManager->Dispose();
    if (IAPManager) IAPManager->Dispose();
    if (MusicManager) MusicManager->Dispose();
    if (SpecialOffersManager) SpecialOffersManager->Dispose();
    if (DataManager) DataManager->Dispose();
    if (ServerMessagesManager) ServerMessagesManager->Dispose();
    if (m_AudioAdapterPool) m_AudioAdapterPool->Dispose();
    if (m_UpdateHandle) {
        m_UpdateHandle->OnUpdate.remove(this, &ZEPHApplication::HandleOnUpdate);
        m_UpdateHandle->Dispose();
        m_UpdateHandle = nullptr;
    }
    // HasInstance is asked first so that shutdown does not call Instance() when there is no asset
    // manager to disconnect from.
    if (velmo::AssetManager::HasInstance())
        velmo::AssetManager::Instance()->OnLibraryError.remove(this, &ZEPHApplication::HandleLibraryError);
    m_ContentGroups.clear();
    m_EndGameController = nullptr;
    // Dialogs still open are disposed explicitly, because dropping the list alone would leave
    // alive any that someone else also holds.
    for (auto& [group, dialog] : m_OpenDialogs) dialog->Dispose();
    m_OpenDialogs.clear();
    if (m_ShowFatalErrorCommand) m_ShowFatalErrorCommand->Dispose();
    m_ShowFatalErrorCommand = nullptr;
    if (g_Instance == this) g_Instance = nullptr;
    if (PlayerHost::Current() == this) PlayerHost::SetCurrent(nullptr);
    if (RunHost::Current() == &ApplicationRunHost::Shared()) RunHost::SetCurrent(nullptr);
    // The context dies with this object, so a pointer still naming it would dangle. The comparison
    // leaves a context installed by someone else in place.
    if (m_ContentContext && DefinitionContext::Current() == m_ContentContext.get())
        DefinitionContext::SetCurrent(nullptr);
    if (m_ContentContext && SessionPlayerContext::Current() == m_ContentContext.get())
        SessionPlayerContext::SetCurrent(nullptr);
    // Takes no owner, so it is not limited to tweens started here. It runs after the managers and
    // dialogs are disposed, which also covers tweens they start while closing.
    platform::tween::clear();
    velmo::VApplication::DisposeSelf();
}

// Calls AppData for its side effect of building and keeping the data, so that a content error
// shows before anything depends on it. On false the caller must not go on with the start-up.
bool ZEPHApplication::InitAppData() {
    StartupLog("InitAppData");
    try {
        AppData();
        return true;
    } catch (const std::exception&) {
        // Logged by AppData; nothing runs on partial content.
        ShowFatalError(false);
        return false;
    }
}

}  // namespace kvo::zeph
