#pragma once
// The sync-conflict prompt as a player meets it: shown once it takes taps, answered by picking a
// save, resolving and proceeding.
#include <string>

#include "framework/content/content_state.hpp"
#include "platform/testkit/ui_driver.hpp"
#include "ui/menu/prompt_sync_conflict_controller.hpp"

namespace kvo::zeph::test {

inline const std::string SYNC_CONFLICT_PANEL =
    "VFW_ContentRootGui/[CG] - Gui ACCOUNT CONFLIC/PromptSyncConflict/Content/Panel/";

inline bool SyncConflictPromptTakesTaps() {
    auto prompt = PromptSyncConflictController::Current();
    return prompt && prompt->State() == velmo::ContentState::PlayedIn;
}

// The first click that did not go through, or a clicked result.
inline platform::testkit::ClickResult ChooseOnSyncConflictPrompt(platform::testkit::UiDriver& ui,
                                                                 bool keepDeviceCopy) {
    const std::string choose = SYNC_CONFLICT_PANEL + "SyncChoose/";
    for (const std::string& path :
         {choose + (keepDeviceCopy ? "DevicePanel/ButtonDevice" : "CloudPanel/ButtonCloud"),
          choose + "ButtonResolve", SYNC_CONFLICT_PANEL + "Caution/ButtonProceed"}) {
        platform::testkit::ClickResult result = ui.click(path);
        if (!result.ok()) {
            result.reason = path + ": " + result.reason;
            return result;
        }
    }
    return platform::testkit::ClickResult::clicked();
}

}  // namespace kvo::zeph::test
