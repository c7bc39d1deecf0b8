/*
 * Builds the object trees of the loader and the blocker in code and registers them under the keys
 * their controllers ask for. BuildLoader stores each widget it makes in LoaderGenericContent,
 * which is the controller's only way to reach them; a reference left unset is skipped there by
 * null checks. Object names serve as labels here, while the content's fields carry the connection.
 */
#include "app/loader/loader_templates.hpp"

#include <string>

#include "app/loader/blocker_content.hpp"
#include "app/loader/blocker_controller.hpp"
#include "app/loader/loader_generic_content.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

// Texts are no raycast targets, so they do not catch pointer input meant for what lies behind
// them.
ui::Text* AddText(Object& object, float fontSize) {
    ui::Text* text = object.add<ui::Text>();
    text->setFontSize(fontSize);
    text->setRaycastTarget(false);
    return text;
}

void BuildLoader(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    LoaderGenericContent* content = root.add<LoaderGenericContent>();

    // Parent of both the background and the content, so the controller switches everything off
    // with one call while no fade needs it.
    Object* visuals = UILayout::Stretched("LoaderVisuals", root);
    content->LoaderVisuals = visuals;

    // Created before the content so that it lies behind it. Its own canvas group lets it fade at a
    // different time than the texts.
    Object* background = UILayout::Stretched("BG", *visuals);
    content->BGGroup = background->add<ui::CanvasGroup>();
    // Fades change the group's alpha and leave this colour alone, so even a fully shown loader
    // lets the screen behind show through faintly.
    background->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.8f));

    Object* group = UILayout::Stretched("Content", *visuals);
    content->ContentGroup = group->add<ui::CanvasGroup>();
    content->HeaderText =
        AddText(*UILayout::Centred("HeaderText", *group, Vec2(0.0f, 220.0f), Vec2(900.0f, 120.0f)), 72.0f);
    content->MessageText =
        AddText(*UILayout::Centred("MessageText", *group, Vec2(0.0f, 100.0f), Vec2(900.0f, 120.0f)), 40.0f);

    // The spinner and the percentage block share the position (0, -120); Show activates one and
    // deactivates the other according to the state.
    Object* spinner = UILayout::Centred("LoaderSpinner", *group, Vec2(0.0f, -120.0f), Vec2(160.0f, 160.0f));
    content->LoaderSpinner = spinner;
    Object* spinnerImage = UILayout::Stretched("LoaderSpinnerImage", *spinner);
    spinnerImage->add<ui::Image>()->setRaycastTarget(false);
    content->LoaderSpinnerImage = ui::rectOf(*spinnerImage);

    Object* percentage =
        UILayout::Centred("LoaderPercentage", *group, Vec2(0.0f, -120.0f), Vec2(700.0f, 160.0f));
    content->LoaderPercentage = percentage;
    Object* bar = UILayout::Centred("LoaderBar", *percentage, Vec2(0.0f, 30.0f), Vec2(700.0f, 40.0f));
    bar->add<ui::Image>()->setRaycastTarget(false);
    ui::Slider* slider = bar->add<ui::Slider>();
    // The range equals the controller's progress limits of 0 and 1, so the clamped progress is set
    // without scaling. The bar only displays, hence not interactable.
    slider->setMinValue(0.0f);
    slider->setMaxValue(1.0f);
    slider->setInteractable(false);
    content->LoaderBarFill = slider;
    content->PercentAmountText = AddText(
        *UILayout::Centred("PercentAmountText", *percentage, Vec2(0.0f, -40.0f), Vec2(300.0f, 60.0f)), 40.0f);
}

void BuildBlocker(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    root.add<BlockerContent>();
}

}  // namespace

// The keys come from the controllers' own constants, so a template and the screen that requests it
// cannot drift apart.
void RegisterLoaderTemplates(platform::Templates& templates) {
    templates.define(LoaderGenericController::CONTENT_TEMPLATE_ID, BuildLoader, ui::rectTransformFactory());
    templates.define(BlockerController::CONTENT_TEMPLATE_ID, BuildBlocker, ui::rectTransformFactory());
}

}  // namespace kvo::zeph
