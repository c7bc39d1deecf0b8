#pragma once
// The object template of the sync-conflict prompt, "PromptSyncConflict_VProc.template": a camera
// canvas with "BG" (the dimmed background) and "Content/Panel". The panel holds "SyncChoose" (the
// texts, the panels "DevicePanel" and "CloudPanel", each covered by its button "ButtonDevice" or
// "ButtonCloud", the "Warning" line and "ButtonResolve") and "Caution" (the texts, "ButtonProceed"
// and "ButtonCancel").
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterSyncConflictTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
