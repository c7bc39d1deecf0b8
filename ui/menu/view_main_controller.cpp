#include "ui/menu/view_main_controller.hpp"

#include "app/commands/check_for_changelog_command.hpp"
#include "app/commands/check_for_cross_promo_command.hpp"
#include "app/commands/check_for_daily_reward_command.hpp"
#include "app/commands/check_for_founders_skin_reward_command.hpp"
#include "app/commands/check_for_special_offers_command.hpp"
#include "app/commands/check_server_messages_command.hpp"
#include "app/commands/process_server_messages_command.hpp"
#include "app/commands/show_loader_command.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/commands/sequential_command.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/cloud/get_server_time_command.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

const std::vector<std::string>& ViewMainController::RequiredLibraries() {
    static const std::vector<std::string> keys = {"LibraryMetaGameUIAssets", "LibraryAbilityIconsUIAssets",
                                                  "LibraryAudioInitial",     "LibraryCoreUIAssets",
                                                  "LibraryGoalsUIAssets",    "LibraryAudioCommon"};
    return keys;
}

ViewMainController::ViewMainController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, RequiredLibraries()) {}

ViewMainController::~ViewMainController() = default;

void ViewMainController::LockInput() {
    ++m_InputLockCount;
}

void ViewMainController::UnlockInput() {
    if (m_InputLockCount > 0) --m_InputLockCount;
}

void ViewMainController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                            velmo::LibraryHandle* libraryHandle) {
    sequence.InsertCommand(0, std::make_shared<ShowLoaderCommand>(ContentLoadProgress()));
    sequence.AppendCommand(std::make_shared<CheckServerMessagesCommand>());
    AbstractZEPHController::PreloadContentHook(sequence, libraryHandle);
}

void ViewMainController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->GenericLoader()) app->GenericLoader()->Hide(ContentLoadProgress(), {});
}

void ViewMainController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    platform::log::info("[ZEPH] - Main menu shown");
    RunMainMenuChecks();
}

void ViewMainController::RunMainMenuChecks() {
    m_MainMenuChecks = std::make_shared<velmo::SequentialCommand>();
    m_MainMenuChecks->AppendCommand(std::make_shared<GetServerTimeCommand>());
    m_MainMenuChecks->AppendCommand(std::make_shared<CheckForChangelogCommand>());
    m_MainMenuChecks->AppendCommand(std::make_shared<CheckForDailyRewardCommand>());
    m_MainMenuChecks->AppendCommand(std::make_shared<CheckForFoundersSkinRewardCommand>());
    m_MainMenuChecks->AppendCommand(std::make_shared<ProcessServerMessagesCommand>());
    m_MainMenuChecks->AppendCommand(std::make_shared<CheckForSpecialOffersCommand>());
    m_MainMenuChecks->AppendCommand(std::make_shared<CheckForCrossPromoCommand>());
    m_MainMenuChecks->OnComplete.add(
        [this](void*, const velmo::EventArgs&) { HandleMainMenuChecksComplete(); }, this);
    std::shared_ptr<velmo::SequentialCommand> checks = m_MainMenuChecks;
    checks->Execute();
}

void ViewMainController::HandleMainMenuChecksComplete() {
    m_MainMenuChecks = nullptr;
    m_MainMenuChecksComplete = true;
    platform::log::info("[ZEPH] - Main menu ready");
    UnlockInput();
}

void ViewMainController::DisposeSelf() {
    std::shared_ptr<velmo::SequentialCommand> checks = std::move(m_MainMenuChecks);
    m_MainMenuChecks = nullptr;
    if (checks && !checks->IsDisposed()) checks->Dispose();
    AbstractZEPHController::DisposeSelf();
}

void RegisterMainMenuTemplates(platform::Templates& templates) {
    templates.define(
        ViewMainController::CONTENT_TEMPLATE_ID,
        [](platform::TemplateContext&, platform::Object& root) {
            UILayout::AddCameraCanvas(root);
            root.add<ViewMainContent>();
        },
        platform::ui::rectTransformFactory());
}

}  // namespace kvo::zeph
