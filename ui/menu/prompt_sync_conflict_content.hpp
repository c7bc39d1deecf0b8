/*
 * Plain holder of widget references without behaviour of its own. The controller picks it up once
 * the template has loaded, fills and toggles the widgets by state, and skips a panel or button
 * that is not set.
 */
#pragma once
// The sync-conflict prompt's template references: the choosing part with the two save panels and
// the confirming part.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "ui/menu/sync_conflict_panel.hpp"

namespace kvo::zeph {

class PromptSyncConflictContent : public AbstractZEPHContent {
public:
    platform::Ref<platform::Object> PromptContainer;
    // The dimmed background and the panel.
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;

    // Active in INITIAL and PROCEED and off in CAUTION, so it and CautionContainerGO are not shown
    // together.
    platform::Ref<platform::Object> SyncChooseContainerGO;
    platform::Ref<platform::ui::Text> ConflictHeaderText;
    platform::Ref<platform::ui::Text> ConflictDescriptionText;
    platform::Ref<platform::ui::Text> ConflictSubHeaderText;
    platform::Ref<SyncConflictPanel> DevicePanel;
    platform::Ref<platform::ui::Button> DeviceButton;
    platform::Ref<SyncConflictPanel> CloudPanel;
    platform::Ref<platform::ui::Button> CloudButton;
    // Active in PROCEED alone, because its text names the discarded save and so needs a pick
    // first.
    platform::Ref<platform::Object> WarningContainerGO;
    platform::Ref<platform::ui::Text> WarningText;
    platform::Ref<platform::ui::Button> ResolveButton;
    platform::Ref<platform::ui::Text> ResolveText;
    // Alpha 1 in PROCEED and 0.5 otherwise, in step with the interactable flag of ResolveButton.
    platform::Ref<platform::ui::CanvasGroup> ResolveCanvasGroup;

    platform::Ref<platform::Object> CautionContainerGO;
    platform::Ref<platform::ui::Text> CautionHeaderText;
    platform::Ref<platform::ui::Text> CautionDescriptionText;
    platform::Ref<platform::ui::Button> ProceedButton;
    platform::Ref<platform::ui::Text> ProceedText;
    platform::Ref<platform::ui::Button> CancelButton;
    platform::Ref<platform::ui::Text> CancelText;
};

}  // namespace kvo::zeph
