#include "ui/store/prompt_templates.hpp"

#include <string>

#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/store/prompt_cross_promo_krell_content.hpp"
#include "ui/store/prompt_cross_promo_krell_controller.hpp"
#include "ui/store/prompt_daily_reward_content.hpp"
#include "ui/store/prompt_daily_reward_controller.hpp"
#include "ui/store/prompt_founders_skin_reward_content.hpp"
#include "ui/store/prompt_founders_skin_reward_controller.hpp"
#include "ui/store/prompt_oskel_message_content.hpp"
#include "ui/store/prompt_oskel_message_controller.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

ui::Text* AddText(Object& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize) {
    ui::Text* text = UILayout::Centred(name, parent, position, size)->add<ui::Text>();
    text->setFontSize(fontSize);
    text->setRaycastTarget(false);
    return text;
}

struct ButtonParts {
    SFXButton* Button = nullptr;
    ui::Text* Label = nullptr;
};

ButtonParts AddButton(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    Object* object = UILayout::Centred(name, parent, position, size);
    object->add<ui::Image>();
    ButtonParts parts;
    parts.Button = object->add<SFXButton>();
    parts.Label = UILayout::Stretched("Text", *object)->add<ui::Text>();
    parts.Label->setFontSize(48.0f);
    parts.Label->setRaycastTarget(false);
    parts.Button->ButtonTextLabel = parts.Label;
    return parts;
}

// Canvas on the root, a dimmed full-screen background that keeps the pointer from the screens
// beneath, and the centred panel the prompt's parts go on.
Object& AddPromptFrame(Object& root) {
    UILayout::AddCameraCanvas(root);
    UILayout::Stretched("BG", root)->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.8f));
    Object* panel = UILayout::Centred("Panel", root, Vec2(0.0f, 0.0f), Vec2(900.0f, 1200.0f));
    panel->add<ui::Image>();
    return *panel;
}

void BuildDailyReward(platform::TemplateContext&, Object& root) {
    Object& panel = AddPromptFrame(root);
    auto* content = root.add<PromptDailyRewardContent>();
    content->HeaderText = AddText(panel, "HeaderText", Vec2(0.0f, 450.0f), Vec2(800.0f, 140.0f), 64.0f);
    content->CloseButton = AddButton(panel, "ButtonClose", Vec2(0.0f, -450.0f), Vec2(500.0f, 160.0f)).Button;
}

void BuildFoundersSkinReward(platform::TemplateContext&, Object& root) {
    Object& panel = AddPromptFrame(root);
    auto* content = root.add<PromptFoundersSkinRewardContent>();
    content->HeaderText = AddText(panel, "HeaderText", Vec2(0.0f, 450.0f), Vec2(800.0f, 140.0f), 64.0f);
    content->CloseButton = AddButton(panel, "ButtonClose", Vec2(0.0f, -450.0f), Vec2(500.0f, 160.0f)).Button;
}

void BuildOskelMessage(platform::TemplateContext&, Object& root) {
    Object& panel = AddPromptFrame(root);
    auto* content = root.add<PromptOskelMessageContent>();
    content->OskelMessageText =
        AddText(panel, "OskelMessageText", Vec2(0.0f, 300.0f), Vec2(800.0f, 300.0f), 56.0f);
    content->FromMessageText =
        AddText(panel, "FromMessageText", Vec2(0.0f, 0.0f), Vec2(800.0f, 100.0f), 40.0f);
    content->OskelFennText =
        AddText(panel, "OskelFennText", Vec2(0.0f, -120.0f), Vec2(800.0f, 100.0f), 48.0f);
    ButtonParts button = AddButton(panel, "ButtonContinue", Vec2(0.0f, -450.0f), Vec2(500.0f, 160.0f));
    content->ContinueButton = button.Button;
    content->ContinueText = button.Label;
}

void BuildCrossPromoKRELL(platform::TemplateContext&, Object& root) {
    Object& panel = AddPromptFrame(root);
    auto* content = root.add<PromptCrossPromoKRELLContent>();
    content->CanvasGroup = root.add<ui::CanvasGroup>();
    content->CloseButton = AddButton(panel, "ButtonClose", Vec2(370.0f, 520.0f), Vec2(120.0f, 120.0f)).Button;
    content->InteractButton =
        AddButton(panel, "ButtonInteract", Vec2(0.0f, -450.0f), Vec2(600.0f, 160.0f)).Button;
}

}  // namespace

void RegisterPromptTemplates(platform::Templates& templates) {
    const auto factory = ui::rectTransformFactory();
    templates.define(PromptDailyRewardController::CONTENT_TEMPLATE_ID, BuildDailyReward, factory);
    templates.define(PromptFoundersSkinRewardController::CONTENT_TEMPLATE_ID, BuildFoundersSkinReward,
                     factory);
    templates.define(PromptOskelMessageController::CONTENT_TEMPLATE_ID, BuildOskelMessage, factory);
    templates.define(PromptCrossPromoKRELLController::CONTENT_TEMPLATE_ID, BuildCrossPromoKRELL, factory);
}

}  // namespace kvo::zeph
