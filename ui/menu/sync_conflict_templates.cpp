/*
 * Builds the sync-conflict prompt as one card with two full-size pages and registers it under the
 * controller's content id. The first page offers the device and cloud saves side by side with a
 * resolve button; the second asks for confirmation and starts hidden. SavePanel makes both save
 * summaries, so they differ only in names, position and the button reference they fill. The
 * content component receives the references that the prompt works with.
 */
#include "ui/menu/sync_conflict_templates.hpp"

#include "app/dialogs/detail/dialog_layout.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/menu/prompt_sync_conflict_content.hpp"
#include "ui/menu/prompt_sync_conflict_controller.hpp"
#include "ui/menu/sync_conflict_panel.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

const Vec2 PANEL_SIZE(960.0f, 1400.0f);
// At x = -230 and 230 these panels span -440 to -20 and 20 to 440, which leaves 40 between them
// and fits the card's width of 960.
const Vec2 SAVE_PANEL_SIZE(420.0f, 520.0f);
const Vec2 MAIN_BUTTON_SIZE(640.0f, 130.0f);

// Makes a full-size coloured layer that ignores pointer hits. It returns the object and not the
// image, because the panel switches whole background objects on and off.
Object* Background(Object& parent, const char* name, platform::Color color) {
    Object* object = UILayout::Stretched(name, parent);
    ui::Image* image = object->add<ui::Image>();
    image->setColor(color);
    image->setRaycastTarget(false);
    return object;
}

// One save's summary, covered by the button that picks it.
SyncConflictPanel* SavePanel(Object& parent, const char* name, const char* buttonName, float x,
                             platform::Ref<ui::Button>& button) {
    Object* object = UILayout::Centred(name, parent, Vec2(x, 60.0f), SAVE_PANEL_SIZE);
    auto* panel = object->add<SyncConflictPanel>();
    // The backgrounds are created before the labels so that the text is drawn over them.
    panel->RegularBackgroundGO =
        Background(*object, "RegularBackground", platform::Color(0.2f, 0.2f, 0.2f, 1.0f));
    panel->SelectedBackgroundGO =
        Background(*object, "SelectedBackground", platform::Color(1.0f, 0.85f, 0.2f, 1.0f));
    panel->VuzezEdirAmountText =
        detail::AddLabel(*object, "VuzezEdirAmountText", Vec2(0.0f, 160.0f), Vec2(380.0f, 80.0f), 40.0f);
    panel->InkAmountText =
        detail::AddLabel(*object, "InkAmountText", Vec2(0.0f, 60.0f), Vec2(380.0f, 80.0f), 40.0f);
    panel->PrestigeTier =
        detail::AddLabel(*object, "PrestigeTier", Vec2(0.0f, -40.0f), Vec2(380.0f, 80.0f), 40.0f);
    panel->LastSaved =
        detail::AddLabel(*object, "LastSaved", Vec2(0.0f, -160.0f), Vec2(380.0f, 120.0f), 28.0f);
    // Created last so that it lies above the backgrounds and labels and a tap anywhere on the
    // summary reaches it.
    Object* cover = UILayout::Stretched(buttonName, *object);
    // Alpha zero keeps the cover invisible while its image still gives the button an area to be
    // hit.
    cover->add<ui::Image>()->setColor(platform::Color(1.0f, 1.0f, 1.0f, 0.0f));
    // The button is returned through the reference parameter, since the content component and not
    // the panel keeps it.
    button = cover->add<ui::Button>();
    return panel;
}

void BuildSyncConflict(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<PromptSyncConflictContent>();
    content->BGGroup = detail::AddDialogBackground(root);
    Object* panel = nullptr;
    content->ContentGroup = detail::AddDialogPanel(root, PANEL_SIZE, &panel);
    content->PromptContainer = panel;

    // Both pages stretch over the same card, so showing one means hiding the other. Their controls
    // are parented to the page and go with it.
    Object* choose = UILayout::Stretched("SyncChoose", *panel);
    content->SyncChooseContainerGO = choose;
    content->ConflictHeaderText =
        detail::AddLabel(*choose, "ConflictHeaderText", Vec2(0.0f, 600.0f), Vec2(880.0f, 100.0f), 64.0f);
    content->ConflictDescriptionText =
        detail::AddLabel(*choose, "ConflictDescriptionText", Vec2(0.0f, 480.0f), Vec2(880.0f, 140.0f), 34.0f);
    content->ConflictSubHeaderText =
        detail::AddLabel(*choose, "ConflictSubHeaderText", Vec2(0.0f, 370.0f), Vec2(880.0f, 80.0f), 40.0f);
    content->DevicePanel = SavePanel(*choose, "DevicePanel", "ButtonDevice", -230.0f, content->DeviceButton);
    content->CloudPanel = SavePanel(*choose, "CloudPanel", "ButtonCloud", 230.0f, content->CloudButton);
    // The warning text sits in a container of its own, which can be shown or hidden without
    // touching the label.
    Object* warning = UILayout::Centred("Warning", *choose, Vec2(0.0f, -300.0f), Vec2(880.0f, 100.0f));
    content->WarningContainerGO = warning;
    content->WarningText =
        detail::AddLabel(*warning, "WarningText", Vec2(0.0f, 0.0f), Vec2(880.0f, 100.0f), 36.0f);
    // AddButton reports its caption through a raw pointer, so a local takes it before it is stored
    // in the content component.
    ui::Text* resolveText = nullptr;
    content->ResolveButton =
        detail::AddButton(*choose, "ButtonResolve", Vec2(0.0f, -520.0f), MAIN_BUTTON_SIZE, &resolveText);
    content->ResolveText = resolveText;
    // A group on the button alone lets it be faded without affecting the rest of the page.
    content->ResolveCanvasGroup = content->ResolveButton->object().add<ui::CanvasGroup>();

    Object* caution = UILayout::Stretched("Caution", *panel);
    content->CautionContainerGO = caution;
    content->CautionHeaderText =
        detail::AddLabel(*caution, "CautionHeaderText", Vec2(0.0f, 400.0f), Vec2(880.0f, 120.0f), 64.0f);
    content->CautionDescriptionText =
        detail::AddLabel(*caution, "CautionDescriptionText", Vec2(0.0f, 150.0f), Vec2(880.0f, 300.0f), 38.0f);
    // Shared by both buttons below: the proceed caption must be stored before the second call
    // overwrites the pointer.
    ui::Text* label = nullptr;
    content->ProceedButton =
        detail::AddButton(*caution, "ButtonProceed", Vec2(0.0f, -250.0f), MAIN_BUTTON_SIZE, &label);
    content->ProceedText = label;
    content->CancelButton =
        detail::AddButton(*caution, "ButtonCancel", Vec2(0.0f, -420.0f), MAIN_BUTTON_SIZE, &label);
    content->CancelText = label;
    // Deactivated only after its children are built, so the prompt opens on the choice page.
    caution->setActive(false);
}

}  // namespace

// Must run before the prompt is first created from its template id; the builder is only passed on
// here.
void RegisterSyncConflictTemplates(platform::Templates& templates) {
    templates.define(PromptSyncConflictController::CONTENT_TEMPLATE_ID, BuildSyncConflict,
                     ui::rectTransformFactory());
}

}  // namespace kvo::zeph
