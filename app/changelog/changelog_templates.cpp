/*
 * Builds the changelog dialog's object tree in code and supplies the changelog that ships with the
 * game. BuildChangelog lays out the fixed parts and stores a reference to each one the dialog
 * needs in ChangelogContent, leaving BuildBody to make the scrollable text. No changelog text is
 * set here: the controller fills the parts in through those references after the template has
 * loaded. RegisterChangelogTemplates makes the template and the asset known under the names by
 * which they are looked up.
 */
#include "app/changelog/changelog_templates.hpp"

#include "app/changelog/changelog_content.hpp"
#include "app/changelog/changelog_controller.hpp"
#include "app/changelog/changelog_data_asset.hpp"
#include "app/dialogs/detail/dialog_layout.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/size_fitter.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "util/changelog_util.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

constexpr const char* BUILT_IN_VERSION = "1.5.0";
constexpr const char* BUILT_IN_HEADER = "What's New";
constexpr const char* BUILT_IN_BODY =
    "Thanks for playing!\n\n"
    "- The menus open faster and the loading between runs is shorter.\n"
    "- Daily rewards now keep your streak when you play just after midnight.\n"
    "- Several small fixes to the sound and the shop.\n\n"
    "See you on the track!";

// The text's preferred height passes through the vertical layout to the size fitter, which sizes
// BodyContent, and the scroll rect moves BodyContent behind a window of 840 by 520. Taking one
// link out leaves the scroll range unrelated to the text's length.
void BuildBody(Object& panel, ChangelogContent& content) {
    Object* scrollObject =
        UILayout::Centred("BodyScrollRect", panel, Vec2(0.0f, -60.0f), Vec2(840.0f, 520.0f));
    // Cuts off the part of the text that lies outside the window.
    scrollObject->add<ui::RectMask>();
    ui::ScrollRect* scroll = scrollObject->add<ui::ScrollRect>();

    Object* body = UILayout::TopBand("BodyContent", *scrollObject, 0.0f);
    ui::RectTransform* bodyRect = ui::rectOf(*body);
    auto* layout = body->add<ui::VerticalLayout>();
    // The layout sets the text's width, which gives wrapping a line length, and its height, which
    // then follows from the wrapped lines.
    layout->setControlChildWidth(true);
    layout->setControlChildHeight(true);
    layout->setForceExpandHeight(false);
    body->add<ui::SizeFitter>()->setVerticalFit(ui::FitMode::PreferredSize);

    ui::Text* text = ui::createUIObject("BodyText", &body->transform())->add<ui::Text>();
    text->setFontSize(36.0f);
    text->setWrapping(true);
    text->setRaycastTarget(false);

    scroll->setContent(bodyRect);
    // The object that carries the mask is also the viewport, so the scroll range matches what is
    // visible.
    scroll->setViewport(ui::rectOf(*scrollObject));
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    scroll->setMovementType(ui::MovementType::Clamped);

    content.BodyScrollRect = scroll;
    content.BodyText = text;
}

void BuildChangelog(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<ChangelogContent>();
    content->BGGroup = detail::AddDialogBackground(root);
    Object* panel = nullptr;
    content->ContentGroup = detail::AddDialogPanel(root, Vec2(920.0f, 1400.0f), &panel);
    content->HeaderText =
        detail::AddLabel(*panel, "HeaderText", Vec2(0.0f, 610.0f), Vec2(840.0f, 100.0f), 64.0f);
    content->VersionText =
        detail::AddLabel(*panel, "VersionText", Vec2(0.0f, 530.0f), Vec2(840.0f, 60.0f), 32.0f);
    ui::Image* image = UILayout::Centred("DisplayedImage", *panel, Vec2(0.0f, 350.0f), Vec2(600.0f, 260.0f))
                           ->add<ui::Image>();
    image->setRaycastTarget(false);
    content->DisplayedImage = image;
    BuildBody(*panel, *content);

    Object* buttons = UILayout::Centred("ButtonContainer", *panel, Vec2(0.0f, -560.0f), Vec2(840.0f, 160.0f));
    // The row starts empty and gets its buttons when a record is shown. Without forced expansion
    // they keep their own size and sit centred, 30 apart.
    auto* row = buttons->add<ui::HorizontalLayout>();
    row->setSpacing(30.0f);
    row->setChildAlignment(ui::Alignment::MiddleCenter);
    row->setForceExpandWidth(false);
    row->setForceExpandHeight(false);
    content->ButtonContainer = ui::rectOf(*buttons);
}

}  // namespace

// Image is left unset, so the built-in changelog has no picture.
std::shared_ptr<ChangelogDataAsset> CreateBuiltInChangelog() {
    auto asset = std::make_shared<ChangelogDataAsset>();
    asset->Version = BUILT_IN_VERSION;
    asset->Header = BUILT_IN_HEADER;
    asset->Body = BUILT_IN_BODY;
    return asset;
}

void RegisterChangelogTemplates(platform::Templates& templates) {
    templates.define(ChangelogController::CONTENT_TEMPLATE_ID, BuildChangelog, ui::rectTransformFactory());
    // The template is defined either way, but the asset needs a running engine to hold it; without
    // one this step is skipped.
    if (platform::Engine* engine = platform::Engine::currentOrNull()) {
        engine->resources().defineAsset<ChangelogDataAsset>(ChangelogUtil::CHANGELOG_RESOURCE_PATH,
                                                            [] { return CreateBuiltInChangelog(); });
    }
}

}  // namespace kvo::zeph
