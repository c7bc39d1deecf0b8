#include "app/loader/loader_templates.hpp"

#include <string>

#include "app/loader/blocker_content.hpp"
#include "app/loader/blocker_controller.hpp"
#include "app/loader/loader_generic_content.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

// A full-screen canvas on the root, drawn through the interface camera.
void AddScreenCanvas(Object& root) {
    ui::Canvas* canvas = root.add<ui::Canvas>();
    canvas->setRenderMode(ui::RenderMode::Camera);
}

Object* Stretched(const std::string& name, Object& parent) {
    Object* object = ui::createUIObject(name, &parent.transform());
    ui::RectTransform* rect = ui::rectOf(*object);
    rect->setAnchorMin(Vec2(0.0f, 0.0f));
    rect->setAnchorMax(Vec2(1.0f, 1.0f));
    rect->setSizeDelta(Vec2(0.0f, 0.0f));
    return object;
}

Object* Sized(const std::string& name, Object& parent, Vec2 anchoredPosition, Vec2 size) {
    Object* object = ui::createUIObject(name, &parent.transform());
    ui::RectTransform* rect = ui::rectOf(*object);
    rect->setAnchorMin(Vec2(0.5f, 0.5f));
    rect->setAnchorMax(Vec2(0.5f, 0.5f));
    rect->setAnchoredPosition(anchoredPosition);
    rect->setSizeDelta(size);
    return object;
}

ui::Text* AddText(Object& object, float fontSize) {
    ui::Text* text = object.add<ui::Text>();
    text->setFontSize(fontSize);
    text->setRaycastTarget(false);
    return text;
}

void BuildLoader(platform::TemplateContext&, Object& root) {
    AddScreenCanvas(root);
    LoaderGenericContent* content = root.add<LoaderGenericContent>();

    Object* visuals = Stretched("LoaderVisuals", root);
    content->LoaderVisuals = visuals;

    Object* background = Stretched("BG", *visuals);
    content->BGGroup = background->add<ui::CanvasGroup>();
    background->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.8f));

    Object* group = Stretched("Content", *visuals);
    content->ContentGroup = group->add<ui::CanvasGroup>();
    content->HeaderText =
        AddText(*Sized("HeaderText", *group, Vec2(0.0f, 220.0f), Vec2(900.0f, 120.0f)), 72.0f);
    content->MessageText =
        AddText(*Sized("MessageText", *group, Vec2(0.0f, 100.0f), Vec2(900.0f, 120.0f)), 40.0f);

    Object* spinner = Sized("LoaderSpinner", *group, Vec2(0.0f, -120.0f), Vec2(160.0f, 160.0f));
    content->LoaderSpinner = spinner;
    Object* spinnerImage = Stretched("LoaderSpinnerImage", *spinner);
    spinnerImage->add<ui::Image>()->setRaycastTarget(false);
    content->LoaderSpinnerImage = ui::rectOf(*spinnerImage);

    Object* percentage = Sized("LoaderPercentage", *group, Vec2(0.0f, -120.0f), Vec2(700.0f, 160.0f));
    content->LoaderPercentage = percentage;
    Object* bar = Sized("LoaderBar", *percentage, Vec2(0.0f, 30.0f), Vec2(700.0f, 40.0f));
    bar->add<ui::Image>()->setRaycastTarget(false);
    ui::Slider* slider = bar->add<ui::Slider>();
    slider->setMinValue(0.0f);
    slider->setMaxValue(1.0f);
    slider->setInteractable(false);
    content->LoaderBarFill = slider;
    content->PercentAmountText =
        AddText(*Sized("PercentAmountText", *percentage, Vec2(0.0f, -40.0f), Vec2(300.0f, 60.0f)), 40.0f);
}

void BuildBlocker(platform::TemplateContext&, Object& root) {
    AddScreenCanvas(root);
    root.add<BlockerContent>();
}

}  // namespace

void RegisterLoaderTemplates(platform::Templates& templates) {
    templates.define(LoaderGenericController::CONTENT_TEMPLATE_ID, BuildLoader, ui::rectTransformFactory());
    templates.define(BlockerController::CONTENT_TEMPLATE_ID, BuildBlocker, ui::rectTransformFactory());
}

}  // namespace kvo::zeph
