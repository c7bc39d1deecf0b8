/*
 * Decides whether the cross-promotion prompt is due, shows it and records the player's answer.
 * ExecuteActual wraps the settings fields in accessors, and RunCrossPromoCheck works only through
 * those and a factory, so it does not depend on which prompt it handles. The prompt's events
 * change the settings in memory; its play-out then saves them, and the save's callback completes
 * the command. Paths that show no prompt still call back, because the command would otherwise
 * never complete.
 */
#include "app/commands/check_for_cross_promo_command.hpp"

#include "app/app_data.hpp"
#include "app/config_data.hpp"
#include "app/local_settings.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/base/date_time.hpp"
#include "platform/core/log.hpp"
#include "player/persistence/save_manager.hpp"
#include "ui/store/prompt_cross_promo_krell_controller.hpp"

namespace kvo::zeph {

namespace {

// Needs a running application, which is not checked here.
platform::base::DateTime UtcNow() {
    return ZEPHApplication::Instance()->ServerTimeUTC();
}

// Fractional seconds since 1970-01-01 UTC.
double UnixSecondsNow() {
    // The tick difference is converted before the division, which keeps the fraction: half a
    // second past a whole second gives .5.
    return double(UtcNow().ticks() - platform::base::DateTime::UnixEpochTicks) /
           double(platform::base::TimeSpan::TicksPerSecond);
}

}  // namespace

void CheckForCrossPromoCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    m_ConfigData = appData ? appData->Config : nullptr;
    // A missing configuration counts the same as the kill switch.
    if (!m_ConfigData || m_ConfigData->CrossPromoKillSwitch) {
        CompleteCommand();
        return;
    }
    m_LocalSettings = app->LocalSettings();
    if (!m_LocalSettings) {
        CompleteCommand();
        return;
    }
    // The save may finish after this command has gone, so the callback holds it weakly and then
    // does nothing.
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    auto completeLater = [weak] {
        if (auto self = std::static_pointer_cast<CheckForCrossPromoCommand>(weak.lock()))
            self->CompleteOnce();
    };
    // The first check returns after the save, so the prompt can appear from the second check on.
    if (m_LocalSettings->FirstTimeCheckingCrossPromo) {
        m_LocalSettings->FirstTimeCheckingCrossPromo = false;
        SaveSettings(completeLater);
        return;
    }
    // The accessors share ownership of the settings instead of reading m_LocalSettings, which
    // DisposeSelf clears while the prompt may still call them.
    std::shared_ptr<kvo::zeph::LocalSettings> settings = m_LocalSettings;
    CrossPromoAccessors accessors{
        [settings] { return settings->HasKRELLCrossPromoBeenShown; },
        [settings] { return settings->KRELLCrossPromoLastShowTime; },
        [settings](bool value) { settings->HasKRELLCrossPromoBeenShown = value; },
        [settings](int64_t value) { settings->KRELLCrossPromoLastShowTime = value; }};
    CheckCrossPromo<PromptCrossPromoKRELLController>(std::move(accessors), completeLater);
}

void CheckForCrossPromoCommand::CheckMerchCrossPromo(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

void CheckForCrossPromoCommand::RunCrossPromoCheck(const PromptFactory& createPrompt,
                                                   CrossPromoAccessors accessors,
                                                   std::function<void()> onComplete) {
    auto callBack = [onComplete] {
        if (onComplete) onComplete();
    };
    if (accessors.GetHasBeenShown()) {
        callBack();
        return;
    }
    // In floating point, so that no stored time is out of range.
    const double daysSinceShown = (UnixSecondsNow() - double(accessors.GetLastShowTime())) / 86400.0;
    // With an interval of 7, a prompt closed 604800 seconds ago gives 7.0 days and is due, while
    // 6.9 is not. A stored time in the future gives a negative count, which is not due even with
    // an interval of 0.
    const int32_t interval = m_ConfigData ? m_ConfigData->CrossPromoIntervalDays : 0;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (daysSinceShown < double(interval) || !app->m_ContentManager) {
        callBack();
        return;
    }

    m_Controller = createPrompt();
    auto setLastShowTime = accessors.SetLastShowTime;
    // Handlers are added before Show, so no event of the prompt is missed. They capture copies of
    // the setters, as accessors ends with this method.
    m_Controller->OnClosePressed.add([setLastShowTime] { setLastShowTime(UtcNow().toUnixSeconds()); }, this);
    auto setHasBeenShown = accessors.SetHasBeenShown;
    m_Controller->OnInteractPressed.add([setHasBeenShown] { setHasBeenShown(true); }, this);
    m_Controller->OnPlayOutComplete.add(
        [callBack](void*, const velmo::EventArgs&) { SaveSettings(callBack); }, this);
    app->m_ContentManager->Show(m_Controller);
}

// The callback also runs without a save manager, so a setting that cannot be saved does not hold
// the command up.
void CheckForCrossPromoCommand::SaveSettings(std::function<void()> onComplete) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->m_SaveManager) {
        platform::log::error("[CheckForCrossPromoCommand] - No save manager; the settings stay unsaved");
        if (onComplete) onComplete();
        return;
    }
    app->m_SaveManager->ForceImmediateSettingLocalSave(std::move(onComplete));
}

// Guards against a callback that arrives after the command has stopped executing.
void CheckForCrossPromoCommand::CompleteOnce() {
    if (State() == velmo::CommandStateEnum::EXECUTING) CompleteCommand();
}

void CheckForCrossPromoCommand::DisposeSelf() {
    m_Controller = nullptr;
    m_ConfigData = nullptr;
    m_LocalSettings = nullptr;
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
