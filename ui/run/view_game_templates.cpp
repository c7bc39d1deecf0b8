// The in-run screen's template: the touch surface at the back, the header (pause button, both
// health bars with portraits and numbers, counters) and the footer (weapon button, ability
// buttons) that slide in, the countdown image, the revive prompt, and the intro with its skip
// button on top.
#include <string>

#include "effects/status_effect_particles.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "run/input/character_input_control.hpp"
#include "ui/run/episode_intro_control.hpp"
#include "ui/run/modal_pause_controller.hpp"
#include "ui/run/view_game_controller.hpp"
#include "ui/widgets/ability_activation_control.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

namespace ui = platform::ui;
using platform::Object;
using platform::Vec2;

// Shared by header and footer, so both bands keep the same height.
constexpr float BAND_HEIGHT = 400.0f;
constexpr float BAR_WIDTH = 360.0f;
constexpr float BAR_HEIGHT = 40.0f;
// Sets how many controls BuildFooter creates and also how AddAbilityButton centres the row, so the
// two stay in step.
constexpr int ABILITY_BUTTON_COUNT = 3;
constexpr float ABILITY_BUTTON_SIZE = 160.0f;

// Raycasts are off so that a label never swallows a touch meant for the button or input surface
// under it.
ui::Text* AddText(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    ui::Text* text = UILayout::Centred(name, parent, position, size)->add<ui::Text>();
    text->setRaycastTarget(false);
    return text;
}

// For decoration only: like the texts, these images let touches through. Something that must be
// pressed goes through AddButton instead.
ui::Image* AddImage(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    ui::Image* image = UILayout::Centred(name, parent, position, size)->add<ui::Image>();
    image->setRaycastTarget(false);
    return image;
}

// The image here, unlike in AddImage, keeps its raycast setting, because it is the surface that
// catches the press for the button on the same object.
SFXButton* AddButton(Object& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    Object* object = UILayout::Anchored(name, parent, anchor, position, size);
    object->add<ui::Image>();
    SFXButton* button = object->add<SFXButton>();
    button->PlayClickSFX = true;
    return button;
}

// Stretched over the parent, so the effect follows the parent's rect, and moves with it when the
// parent is animated.
StatusEffectParticles* AddParticles(Object& parent, const std::string& name) {
    Object* object = UILayout::Stretched(name, parent);
    object->add<platform::render::ParticleSystem>();
    return object->add<StatusEffectParticles>();
}

// A bar whose fill keeps its left end (pivot and anchors at the left middle); the ghost fill lies
// behind it and the glow over both.
struct BarParts {
    // Non-owning pointers into the object tree, used only to carry the pieces from AddBar to
    // BuildHeader.
    Object* Bar = nullptr;
    ui::RectTransform* Fill = nullptr;
    ui::RectTransform* FillAnim = nullptr;
    ui::CanvasGroup* FillGlow = nullptr;
};

// The prefix keeps the object names of the two bars apart, for example "CharacterHealthFill" and
// "BossHealthFill".
BarParts AddBar(Object& parent, const std::string& prefix, Vec2 position) {
    Object* bar = UILayout::Centred(prefix + "HealthBar", parent, position, Vec2(BAR_WIDTH, BAR_HEIGHT));
    const auto fillPart = [bar](const std::string& name) {
        Object* object =
            UILayout::Anchored(name, *bar, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.0f), Vec2(BAR_WIDTH, BAR_HEIGHT));
        // With the anchor at the bar's left middle and a zero offset, this pivot lays the fill's
        // left edge on the bar's left edge, so a full width of 360 covers the bar exactly. A
        // centred pivot would push 180 of it out to the left.
        ui::rectOf(*object)->setPivot(Vec2(0.0f, 0.5f));
        object->add<ui::Image>()->setRaycastTarget(false);
        return ui::rectOf(*object);
    };
    BarParts parts;
    parts.Bar = bar;
    // Creation order is drawing order: the ghost fill must be made before the real one, or it
    // would cover it.
    parts.FillAnim = fillPart(prefix + "HealthFillAnim");
    parts.Fill = fillPart(prefix + "HealthFill");
    Object* glow = UILayout::Stretched(prefix + "HealthFillGlow", *bar);
    glow->add<ui::Image>()->setRaycastTarget(false);
    parts.FillGlow = glow->add<ui::CanvasGroup>();
    // The glow starts invisible; its group's alpha has to be raised for it to show.
    parts.FillGlow->setAlpha(0.0f);
    return parts;
}

// Builds one control and wires its parts to the component. The children are created from back to
// front, so the overlays and the meter cover the icon.
AbilityActivationControl* AddAbilityButton(Object& parent, int index) {
    // Centres the row, then moves it 160 to the right to leave room for the weapon button. With
    // three buttons of 160 and gaps of 40, the indices 0, 1 and 2 land at x = -40, 160 and 360.
    const float x = (float(index) - float(ABILITY_BUTTON_COUNT - 1) * 0.5f) * (ABILITY_BUTTON_SIZE + 40.0f);
    Object* object =
        UILayout::Anchored("AbilityControl" + std::to_string(index), parent, Vec2(0.5f, 0.5f),
                           Vec2(x + 160.0f, 0.0f), Vec2(ABILITY_BUTTON_SIZE, ABILITY_BUTTON_SIZE));
    ui::Image* background = object->add<ui::Image>();
    object->add<SFXButton>();
    auto* control = object->add<AbilityActivationControl>();
    control->m_AbilityButtonBackground = background;
    control->m_Icon = UILayout::Stretched("Icon", *object)->add<ui::Image>();
    // The icon and the overlays fill the whole button, so each must let touches through to the
    // background image that serves as the press surface.
    control->m_Icon->setRaycastTarget(false);
    // At y = -100 and 40 high, the text spans -80 to -120 and so begins right at the lower edge of
    // the 160-high button.
    control->m_LevelText = AddText(*object, "Level", Vec2(0.0f, -100.0f), Vec2(200.0f, 40.0f));
    control->m_DisabledOverlay = UILayout::Stretched("DisabledOverlay", *object);
    control->m_DisabledOverlay->add<ui::Image>()->setRaycastTarget(false);
    control->m_CoolDownOverlay = UILayout::Stretched("CoolDownOverlay", *object)->add<ui::Image>();
    control->m_CoolDownOverlay->setRaycastTarget(false);
    control->m_ActivationMeter = UILayout::Stretched("ActivationMeter", *object)->add<ui::Image>();
    control->m_ActivationMeter->setRaycastTarget(false);
    return control;
}

// Character parts sit left of the pause button and boss parts right of it, with portraits at x =
// -440 and 440 and bars at -240 and 240. Each created part is stored in the content, through which
// the rest of the screen reaches it.
void BuildHeader(Object& root, ViewGameContent& content) {
    Object* header = UILayout::TopBand("Header", root, BAND_HEIGHT);
    content.Header = ui::rectOf(*header);
    content.PauseBtn =
        AddButton(*header, "PauseBtn", Vec2(0.5f, 0.5f), Vec2(0.0f, 80.0f), Vec2(140.0f, 140.0f));

    content.CharacterPortraitImg =
        AddImage(*header, "CharacterPortraitImg", Vec2(-440.0f, 80.0f), Vec2(140.0f, 140.0f));
    // A 360-wide bar centred at -240 starts at -420, while the portrait reaches to -370. The bar
    // is created later and so lies over the portrait's edge.
    BarParts character = AddBar(*header, "Character", Vec2(-240.0f, 80.0f));
    content.CharacterHealthFill = character.Fill;
    content.CharacterHealthFillAnim = character.FillAnim;
    content.CharacterHealthFillGlow = character.FillGlow;
    // Parented to the bar rather than the header, so the particles stay on it. The boss bar gets
    // no such system.
    content.CharacterHealthParticleSystem = AddParticles(*character.Bar, "CharacterHealthParticleSystem");
    content.CharacterHealthCurrent =
        AddText(*header, "CharacterHealthCurrent", Vec2(-300.0f, 20.0f), Vec2(120.0f, 50.0f));
    content.CharacterHealthTotal =
        AddText(*header, "CharacterHealthTotal", Vec2(-180.0f, 20.0f), Vec2(120.0f, 50.0f));

    content.BossPortraitImg = AddImage(*header, "BossPortraitImg", Vec2(440.0f, 80.0f), Vec2(140.0f, 140.0f));
    BarParts boss = AddBar(*header, "Boss", Vec2(240.0f, 80.0f));
    content.BossHealthFill = boss.Fill;
    content.BossHealthFillAnim = boss.FillAnim;
    content.BossHealthFillGlow = boss.FillGlow;
    // The numbers are not mirrored like the bars: current stands left of total on both sides, 60
    // either side of the bar's centre, here 180 and 300 around 240.
    content.BossHealthCurrent =
        AddText(*header, "BossHealthCurrent", Vec2(180.0f, 20.0f), Vec2(120.0f, 50.0f));
    content.BossHealthTotal = AddText(*header, "BossHealthTotal", Vec2(300.0f, 20.0f), Vec2(120.0f, 50.0f));

    // Label, multiplier and particles are children of this root, so animating the one rect moves
    // them together.
    Object* vuzezEdir =
        UILayout::Centred("VuzezEdirAnimRoot", *header, Vec2(-300.0f, -80.0f), Vec2(300.0f, 80.0f));
    content.VuzezEdirAnimRoot = ui::rectOf(*vuzezEdir);
    content.VuzezEdirLbl = AddText(*vuzezEdir, "VuzezEdirLbl", Vec2(0.0f, 0.0f), Vec2(300.0f, 80.0f));
    // Centred at 200 and 100 wide, it starts at 150, just where the 300-wide label ends.
    content.VuzezEdirMultiplierLbl =
        AddText(*vuzezEdir, "VuzezEdirMultiplierLbl", Vec2(200.0f, 0.0f), Vec2(100.0f, 80.0f));
    content.VuzezEdirMultiplierLbl->setText(ViewGameController::DOUBLE_MULTIPLIER_TEXT);
    content.VuzezEdirParticleSystem = AddParticles(*vuzezEdir, "VuzezEdirParticleSystem");
    content.ProgressLbl = AddText(*header, "ProgressLbl", Vec2(0.0f, -80.0f), Vec2(300.0f, 80.0f));
    content.ExperienceLbl = AddText(*header, "ExperienceLbl", Vec2(300.0f, -80.0f), Vec2(300.0f, 80.0f));
    // Gives the label a zero count to show before the first update. The explicit std::string makes
    // the plus join text even if the template is a plain character pointer.
    content.ExperienceLbl->setText(ViewGameController::DISPLAY_EXPERIENCE_TEMPLATE + std::string("0"));
}

// Starts as a bottom-centre object and is then turned into a full-width band by changing its
// anchors.
void BuildFooter(Object& root, ViewGameContent& content) {
    Object* footer =
        UILayout::Anchored("Footer", root, Vec2(0.5f, 0.0f), Vec2(0.0f, 0.0f), Vec2(0.0f, BAND_HEIGHT));
    ui::RectTransform* rect = ui::rectOf(*footer);
    // Once the anchors span the parent's width, the size's x counts as a difference from that
    // width, so the 0 given above means exactly as wide as the parent. The bottom pivot makes the
    // band rise 400 from the lower edge.
    rect->setAnchorMin(Vec2(0.0f, 0.0f));
    rect->setAnchorMax(Vec2(1.0f, 0.0f));
    rect->setPivot(Vec2(0.5f, 0.0f));
    content.Footer = rect;

    SFXButton* weapon =
        AddButton(*footer, "WeaponBtn", Vec2(0.5f, 0.5f), Vec2(-360.0f, 0.0f), Vec2(200.0f, 200.0f));
    content.WeaponBtn = weapon;
    // Created before the icon so that it flashes behind it; at 240 against the button's 200 it
    // shows 20 beyond each side.
    content.WeaponPickUpFlash =
        AddImage(weapon->object(), "WeaponPickUpFlash", Vec2(0.0f, 0.0f), Vec2(240.0f, 240.0f));
    content.WeaponIconImg =
        AddImage(weapon->object(), "WeaponIconImg", Vec2(0.0f, 0.0f), Vec2(160.0f, 160.0f));
    content.WeaponText = AddText(weapon->object(), "WeaponText", Vec2(0.0f, -120.0f), Vec2(200.0f, 40.0f));
    // Pushed in index order, so a position in AbilityControls matches the button's place from left
    // to right.
    for (int i = 0; i < ABILITY_BUTTON_COUNT; ++i)
        content.AbilityControls.emplace_back(AddAbilityButton(*footer, i));
}

// Creates the content first, because the header and footer builders write their parts into it. The
// order of the calls below sets what covers what.
void BuildViewGame(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<ViewGameContent>();
    // Sits on the root, so its alpha applies to the whole screen.
    content->RootCanvasGroup = root.add<ui::CanvasGroup>();
    // Must remain the first full-screen child: created after the buttons, it would lie over them
    // and take their touches.
    content->InputControl = UILayout::Stretched("InputControl", root)->add<CharacterInputControl>();

    BuildHeader(root, *content);
    BuildFooter(root, *content);

    ui::Image* countdown = AddImage(root, "CountdownImage", Vec2(0.0f, 0.0f), Vec2(400.0f, 400.0f));
    content->CountdownImage = countdown;

    Object* prompt =
        UILayout::Centred("SecondChanceResumePrompt", root, Vec2(0.0f, -200.0f), Vec2(900.0f, 200.0f));
    // Built inactive, so it stays hidden until it is switched on.
    prompt->setActive(false);
    content->SecondChanceResumePrompt = prompt;

    content->IntroHolder = ui::rectOf(*UILayout::Stretched("IntroHolder", root));
    // A sibling made after the intro holder, not a child of it, so whatever is put into the holder
    // stays beneath the button.
    content->IntroSkipButton =
        AddButton(root, "IntroSkipButton", Vec2(1.0f, 0.0f), Vec2(-160.0f, 160.0f), Vec2(240.0f, 120.0f));

    // Offsets run from the anchored corner, with y pointing up: -480 is below the header's
    // 400-high band. The same height is used for the display at the right.
    Object* cheat =
        UILayout::Anchored("CheatBtn", root, Vec2(0.0f, 1.0f), Vec2(80.0f, -480.0f), Vec2(120.0f, 120.0f));
    cheat->add<ui::Image>();
    cheat->add<SFXButton>();
    content->CheatBtn = cheat;
    Object* fps =
        UILayout::Anchored("FPSDisplay", root, Vec2(1.0f, 1.0f), Vec2(-120.0f, -480.0f), Vec2(200.0f, 60.0f));
    fps->add<ui::Text>()->setRaycastTarget(false);
    content->FPSDisplay = fps;
}

}  // namespace

// Also registers the intro and pause templates, so registering the run screen brings along the
// ones it works with.
void RegisterViewGameTemplates(platform::Templates& templates) {
    const auto factory = platform::ui::rectTransformFactory();
    templates.define(ViewGameController::CONTENT_TEMPLATE_ID, BuildViewGame, factory);
    RegisterEpisodeIntroTemplate(templates);
    RegisterModalPauseTemplates(templates);
}

}  // namespace kvo::zeph
