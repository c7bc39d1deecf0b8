/*
 * Builds the preloader's object tree in code and stores the parts the controller needs in a
 * ViewPreloaderContent component on the root. RegisterPreloaderTemplates ties the builder to the
 * view's template id, and BuildViewPreloader then calls one builder for each part. The parts are
 * made from back to front: title, bottom panel, splash, blocker. Several start hidden, transparent
 * or black, because the controller and the splash step reveal them later, so a changed start state
 * here changes what the player sees first.
 */
#include "app/preloader/preloader_templates.hpp"

#include <string>

#include "app/preloader/title_screen_layout.hpp"
#include "app/preloader/view_preloader_content.hpp"
#include "app/preloader/view_preloader_controller.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/alignment.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/widgets/loading_spinner.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

// Artwork and overlays never take the pointer.
ui::Image* AddImage(Object& object, platform::Color color = platform::Color::white) {
    ui::Image* image = object.add<ui::Image>();
    image->setColor(color);
    image->setRaycastTarget(false);
    return image;
}

ui::Text* AddText(Object& object, float fontSize) {
    ui::Text* text = object.add<ui::Text>();
    text->setFontSize(fontSize);
    text->setAlignment(ui::Alignment::MiddleCenter);
    // Labels leave the pointer alone too, so they cannot swallow a tap meant for the button.
    text->setRaycastTarget(false);
    return text;
}

// Hands the moving artwork to the TitleScreenLayout on the same object. Background and logo stay
// still, so no reference to them is kept. The layout does nothing here; the controller calls its
// Init when the splash is over.
void BuildTitle(Object& root, ViewPreloaderContent& content) {
    Object* title = UILayout::Stretched("TitleScreen", root);
    TitleScreenLayout* layout = title->add<TitleScreenLayout>();
    content.TitleScreenLayout = layout;
    AddImage(*UILayout::Stretched("Background", *title));
    // Anchored to the top middle, so the logo keeps its distance from the top edge on screens of
    // different height, while the limbs below keep theirs from the centre.
    AddImage(
        *UILayout::Anchored("Logo", *title, Vec2(0.5f, 1.0f), Vec2(0.0f, -380.0f), Vec2(900.0f, 420.0f)));
    Object* tentacle1 = UILayout::Anchored("ChestTentacle1", *title, Vec2(0.5f, 0.5f), Vec2(-300.0f, 0.0f),
                                           Vec2(260.0f, 520.0f));
    AddImage(*tentacle1);
    layout->m_ChestTentacle1 = ui::rectOf(*tentacle1);
    Object* tentacle2 = UILayout::Anchored("ChestTentacle2", *title, Vec2(0.5f, 0.5f), Vec2(-120.0f, -80.0f),
                                           Vec2(220.0f, 460.0f));
    AddImage(*tentacle2);
    layout->m_ChestTentacle2 = ui::rectOf(*tentacle2);
    Object* canArm =
        UILayout::Anchored("CanArm", *title, Vec2(0.5f, 0.5f), Vec2(280.0f, -40.0f), Vec2(240.0f, 480.0f));
    AddImage(*canArm);
    layout->m_CanArm = ui::rectOf(*canArm);
    // Both lightning images are left at full alpha here; BuildSequences in the layout sets them to
    // 0 before the first flash.
    layout->m_Lightning1 = AddImage(*UILayout::Anchored("Lightning1", *title, Vec2(0.5f, 1.0f),
                                                        Vec2(-260.0f, -700.0f), Vec2(300.0f, 600.0f)));
    layout->m_Lightning2 = AddImage(*UILayout::Anchored("Lightning2", *title, Vec2(0.5f, 1.0f),
                                                        Vec2(260.0f, -700.0f), Vec2(300.0f, 600.0f)));
}

// The canvas group sits on the panel itself, so one fade covers the bar, the texts and the tap
// button together.
void BuildBottomPanel(Object& root, ViewPreloaderContent& content) {
    Object* bottom = UILayout::Stretched("BottomPanel", root);
    content.BottomCanvasGroup = bottom->add<ui::CanvasGroup>();

    // Shown with the title.
    Object* loading = UILayout::Anchored("LoadingParent", *bottom, Vec2(0.5f, 0.0f), Vec2(0.0f, 260.0f),
                                         Vec2(900.0f, 200.0f));
    loading->setActive(false);
    content.LoadingParent = loading;
    Object* bar = UILayout::Anchored("LoadingSlider", *loading, Vec2(0.5f, 0.5f), Vec2(0.0f, 40.0f),
                                     Vec2(800.0f, 40.0f));
    AddImage(*bar);
    ui::Slider* slider = bar->add<ui::Slider>();
    // The range matches PreloaderCommandSequence::Progress, which goes to the slider unscaled. The
    // bar only displays, so the player cannot drag it.
    slider->setMinValue(0.0f);
    slider->setMaxValue(1.0f);
    slider->setInteractable(false);
    content.LoadingSlider = slider;
    content.FlavourText = AddText(*UILayout::Anchored("FlavourText", *loading, Vec2(0.5f, 0.5f),
                                                      Vec2(0.0f, -50.0f), Vec2(900.0f, 80.0f)),
                                  44.0f);

    // A child of the panel and not of LoadingParent, so switching the loading part on or off
    // leaves the build line as it is.
    content.BuildNumberText = AddText(*UILayout::Anchored("BuildNumberText", *bottom, Vec2(0.5f, 0.0f),
                                                          Vec2(0.0f, 60.0f), Vec2(900.0f, 60.0f)),
                                      30.0f);

    // A tap anywhere begins; the button appears when the start-up has completed.
    Object* tap = UILayout::Stretched("TapToBeginButton", *bottom);
    tap->setActive(false);
    // The tap area has no artwork, and AddImage would switch its pointer target off, so it gets a
    // graphic of its own.
    tap->add<ui::NonDrawingGraphic>();
    SFXButton* button = tap->add<SFXButton>();
    // The view plays the click itself.
    button->PlayClickSFX = false;
    content.TapToBeginButton = button;
}

// Logo, overlay and spinner share one parent, which lets the controller remove the whole splash by
// deactivating a single object.
void BuildSplash(Object& root, ViewPreloaderContent& content) {
    Object* splash = UILayout::Stretched("SplashScreens", root);
    content.SplashScreens = splash;
    AddImage(
        *UILayout::Anchored("SplashLogo", *splash, Vec2(0.5f, 0.5f), Vec2(0.0f, 0.0f), Vec2(700.0f, 700.0f)));
    // Made after the logo so that it covers it, and opaque from the start, so the logo stays
    // hidden until the overlay is faded.
    content.FadeOverlay =
        AddImage(*UILayout::Stretched("FadeOverlay", *splash), platform::Color(0.0f, 0.0f, 0.0f, 1.0f));

    // Created after the overlay, so the spinner can still be seen when the overlay is black.
    Object* spinnerObject = UILayout::Anchored("LoadingSpinner", *splash, Vec2(0.5f, 0.0f),
                                               Vec2(0.0f, 300.0f), Vec2(160.0f, 160.0f));
    LoadingSpinner* spinner = spinnerObject->add<LoadingSpinner>();
    spinner->Spinner = AddImage(*UILayout::Stretched("Spinner", *spinnerObject));
    // Starts invisible because the splash step needs the spinner only if the start-up work
    // outlasts the fade.
    spinner->Spinner->setAlpha(0.0f);
    content.LoadingSpinner = spinner;
}

void BuildViewPreloader(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    // The component has to exist before the part builders run, since each of them writes its
    // references into it.
    ViewPreloaderContent* content = root.add<ViewPreloaderContent>();
    BuildTitle(root, *content);
    BuildBottomPanel(root, *content);
    BuildSplash(root, *content);
    // Created last so that it lies over the other three parts. It stays opaque until
    // HandleOnSplashScreensComplete fades it out.
    content->FadeBlocker =
        AddImage(*UILayout::Stretched("FadeBlocker", root), platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace

void RegisterPreloaderTemplates(platform::Templates& templates) {
    // The id is the controller's own constant, so the template and the view that asks for it
    // cannot drift apart.
    templates.define(ViewPreloaderController::CONTENT_TEMPLATE_ID, BuildViewPreloader,
                     ui::rectTransformFactory());
}

}  // namespace kvo::zeph
