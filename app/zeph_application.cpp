#include "app/zeph_application.hpp"

#include <stdexcept>
#include <utility>

#include "app/app_data.hpp"
#include "app/copy_constants.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/local_settings.hpp"
#include "framework/caching/delete_from_disk_command.hpp"
#include "framework/commands/sequential_command.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scenes.hpp"
#include "platform/io/paths.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/cloud/detail/running_commands.hpp"
#include "player/cloud/logout_current_user_command.hpp"
#include "player/data/server_messages_manager.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_data_migration.hpp"
#include "player/persistence/data_manager.hpp"
#include "player/persistence/save_manager.hpp"
#include "ui/store/special_offers_manager.hpp"

namespace kvo::zeph {

namespace {
ZEPHApplication* g_Instance = nullptr;
}

ZEPHApplication::ZEPHApplication() : m_LocalSettings(std::make_shared<kvo::zeph::LocalSettings>()) {}

ZEPHApplication::~ZEPHApplication() {
    if (g_Instance == this) g_Instance = nullptr;
}

ZEPHApplication* ZEPHApplication::Instance() {
    return g_Instance;
}

std::string ZEPHApplication::GetEnvironmentFilePathPrefix(EnvironmentType environment) {
    switch (environment) {
        case EnvironmentType::DEV:
            return "/DEV_";
        case EnvironmentType::QA:
            return "/QA_";
        case EnvironmentType::PROD:
            return "/PROD_";
    }
    throw std::invalid_argument("Tried to get Prefix for Environment " + std::to_string(int(environment)) +
                                " but no code path satisfies!");
}

void ZEPHApplication::Init() {
    g_Instance = this;
    velmo::VApplication::Init();
    m_LocaleManager = std::make_shared<velmo::LocaleManager>();
    CopyConstants::InitDefaultCopy(*m_LocaleManager);
    m_SaveManager = std::make_shared<kvo::zeph::SaveManager>();
    SpecialOffersManager = std::make_shared<kvo::zeph::SpecialOffersManager>();
    DataManager = std::make_shared<kvo::zeph::DataManager>();
    ServerMessagesManager = std::make_shared<kvo::zeph::ServerMessagesManager>();
    InitTrackingManager();
}

void ZEPHApplication::DisposeSelf() {
    if (m_LocaleManager) m_LocaleManager->Dispose();
    if (m_SaveManager) m_SaveManager->Dispose();
    if (m_TrackingManager) m_TrackingManager->Dispose();
    if (AdsManager) AdsManager->Dispose();
    if (SpecialOffersManager) SpecialOffersManager->Dispose();
    if (DataManager) DataManager->Dispose();
    if (ServerMessagesManager) ServerMessagesManager->Dispose();
    for (auto& [group, dialog] : m_OpenDialogs) dialog->Dispose();
    m_OpenDialogs.clear();
    if (g_Instance == this) g_Instance = nullptr;
    velmo::VApplication::DisposeSelf();
}

std::shared_ptr<kvo::zeph::UserData> ZEPHApplication::UserData() {
    if (m_UserData) return m_UserData;
    platform::log::error(
        "[ZEPH] The player record was read before one was installed; its changes are not kept.");
    ShowFatalError(false);
    return std::make_shared<kvo::zeph::UserData>();
}

void ZEPHApplication::SetUserData(std::shared_ptr<kvo::zeph::UserData> userData) {
    if (!userData) throw std::invalid_argument("SetUserData needs a record");
    m_UserData = std::move(userData);
    SaveManager::INITIAL_USERDATA_SET = true;
    UserDataMigration::Migrate(*m_UserData);
}

void ZEPHApplication::WipeLocalUserData(std::function<void()> onComplete) {
    m_UserData = std::make_shared<kvo::zeph::UserData>();
    m_OnWipeUserDataComplete = std::move(onComplete);
    auto sequence = std::make_shared<velmo::SequentialCommand>();
    const std::string folder = platform::io::paths().persistentData();
    for (EnvironmentType environment : {EnvironmentType::DEV, EnvironmentType::QA, EnvironmentType::PROD})
        sequence->AppendCommand(std::make_shared<velmo::DeleteFromDiskCommand>(
            folder + GetEnvironmentFilePathPrefix(environment) + "lu3.dat"));
    // The handler holds the sequence until it completes; nothing else keeps it.
    sequence->OnComplete.add(
        [this, sequence](void*, const velmo::EventArgs&) {
            auto callback = std::move(m_OnWipeUserDataComplete);
            m_OnWipeUserDataComplete = nullptr;
            if (callback) callback();
        },
        this);
    sequence->Execute();
}

std::shared_ptr<kvo::zeph::AppData> ZEPHApplication::AppData() {
    if (!m_AppData) m_AppData = std::make_shared<kvo::zeph::AppData>();
    return m_AppData;
}

void ZEPHApplication::SetAppData(std::shared_ptr<kvo::zeph::AppData> appData) {
    (void)appData;
}

void ZEPHApplication::SetLocalSettings(std::shared_ptr<kvo::zeph::LocalSettings> localSettings) {
    m_LocalSettings = std::move(localSettings);
}

platform::base::DateTime ZEPHApplication::ServerTimeUTC() const {
    return platform::clock().utcNow();
}

void ZEPHApplication::RestartApp() {
    ++m_RestartRequests;
    platform::log::info("[ZEPH] Restarting the app");
    platform::Scenes& scenes = platform::scenes();
    if (scenes.has("SceneReset"))
        scenes.load("SceneReset");
    else
        scenes.restartApplication();
}

void ZEPHApplication::RestartAppDueToAccountChange() {
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_MODAL_RESTART_HEADER")
                  ->AddMessageTitleKey("CP_MODAL_RESTART_ACCOUNT_CHANGED_TITLE")
                  ->AddMessageBodyKey("CP_MODAL_RESTART_BODY")
                  ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", [this] { RestartApp(); });
    ShowGenericError(vo);
}

std::shared_ptr<ErrorGenericController> ZEPHApplication::ShowGenericError(
    std::shared_ptr<ErrorGenericDataVO> vo) {
    return ShowGenericError(std::move(vo), DEFAULT_DIALOG_GROUP);
}

std::shared_ptr<ErrorGenericController> ZEPHApplication::ShowGenericError(
    std::shared_ptr<ErrorGenericDataVO> vo, const std::string& forcedLayer) {
    auto controller = std::make_shared<ErrorGenericController>(std::move(vo), forcedLayer);
    ShowDialog(controller, forcedLayer);
    return controller;
}

void ZEPHApplication::ShowDialog(const std::shared_ptr<ErrorGenericController>& controller,
                                 const std::string& group) {
    // A new dialog replaces the one open in its group, without that one's callbacks.
    for (auto it = m_OpenDialogs.begin(); it != m_OpenDialogs.end(); ++it) {
        if (it->first == group) {
            auto old = it->second;
            m_OpenDialogs.erase(it);
            old->Close();
            old->Dispose();
            break;
        }
    }
    platform::log::info("[ZEPH] Dialog in " + group + ": " + controller->DataVO()->Header);
    m_OpenDialogs.emplace_back(group, controller);
    std::weak_ptr<ErrorGenericController> weak = controller;
    controller->OnDismissed.add(
        [this, weak] {
            auto closed = weak.lock();
            for (auto it = m_OpenDialogs.begin(); it != m_OpenDialogs.end(); ++it) {
                if (it->second == closed) {
                    m_OpenDialogs.erase(it);
                    break;
                }
            }
        },
        this);
}

std::shared_ptr<ErrorGenericController> ZEPHApplication::OpenDialog(const std::string& group) const {
    for (const auto& [name, dialog] : m_OpenDialogs)
        if (name == group) return dialog;
    return nullptr;
}

void ZEPHApplication::ShowFatalError(bool shouldWipeUserData) {
    if (m_FatalErrorShown) {
        platform::log::error(
            "Error happened while showing the Fatal Error. Just restart the App right away.");
        RestartApp();
        return;
    }
    m_FatalErrorShown = true;
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_MODAL_FATAL_HEADER")
                  ->AddMessageTitleKey("CP_MODAL_FATAL_TITLE")
                  ->AddMessageBodyKey("CP_MODAL_FATAL_BODY")
                  ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", [this, shouldWipeUserData] {
                      if (!shouldWipeUserData) return RestartApp();
                      // The logout wipes the player data and restarts.
                      detail::RunningCommands::Run(std::make_shared<LogoutCurrentUserCommand>(false, false));
                  });
    ShowGenericError(vo);
}

}  // namespace kvo::zeph
