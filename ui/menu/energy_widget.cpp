/*
 * Shows the player's energy from a cached amount and charge start, and drives the charging while
 * enabled. Initialize needs the user data: onEnable tries it, and onUpdate repeats the attempt
 * each frame until it succeeds. From then on the record's binding event reloads both cached
 * values, while a timer asks the record to charge and redraws the countdown. onDisable drops the
 * handlers and onEnable adds them again. BuildEnergyWidget creates the objects and sets the
 * references the widget draws with.
 */
#include "ui/menu/energy_widget.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/zeph_application.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/core/templates.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/data/user_data.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

constexpr float ICON_SIZE = 48.0f;

// Null means the record is not ready yet; callers then skip their work rather than wait.
std::shared_ptr<UserData> InitializedUserData() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->UserDataIsInitialized()) return nullptr;
    return app->UserData();
}

platform::base::DateTime Now() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app ? app->ServerTimeUTC() : platform::base::DateTime();
}

}  // namespace

std::string EnergyWidget::FormatCountdown(platform::base::DateTime chargeStart,
                                          platform::base::DateTime now) {
    using platform::base::TimeSpan;
    const TimeSpan charge = TimeSpan::fromMinutes(UserData::ENERGY_CHARGE_MINUTES);
    // Clamped at zero because the charge can be over before the record has been updated. If
    // charging took 20 minutes, a start 15 minutes 30 seconds ago would give 04:30, and one 21
    // minutes ago 00:00 instead of a negative time.
    const TimeSpan remaining(std::max<int64_t>(0, (chargeStart + charge - now).ticks()));
    char text[8];
    std::snprintf(text, sizeof(text), "%02d:%02d", remaining.minutes(), remaining.seconds());
    return text;
}

void EnergyWidget::onEnable() {
    if (!hasInitialized) {
        Initialize();
        return;
    }
    // Shown again: listen again and catch up with what changed while hidden.
    Subscribe();
    RefreshData();
}

void EnergyWidget::onDisable() {
    Unsubscribe();
}

void EnergyWidget::onUpdate() {
    const float now = platform::Time::time();
    // Until Initialize succeeds nextTimerUpdate is still 0, so this check passes on every frame
    // and the attempt below is repeated without the one-second wait.
    if (now < nextTimerUpdate) return;
    if (!hasInitialized) {
        Initialize();
        return;
    }
    // Counted from now, not from the missed due time, so a long frame costs one tick and no burst:
    // due at 10.0 but reached at 10.3, the next tick is at 11.3.
    nextTimerUpdate = now + TIMER_INTERVAL;
    if (std::shared_ptr<UserData> data = InitializedUserData()) data->UpdateEnergyTick();
    // At the maximum the countdown is hidden, so its text need not be kept up to date.
    if (currentEnergy < UserData::MAX_ENERGY) RefreshCountdown();
}

void EnergyWidget::Initialize() {
    std::shared_ptr<UserData> data = InitializedUserData();
    // hasInitialized stays false here, which is what makes onUpdate try again.
    if (!data) return;
    hasInitialized = true;
    Subscribe();
    // Due at once, so the next update already asks the record for energy that has charged in the
    // meantime.
    nextTimerUpdate = platform::Time::time();
    RefreshData();
}

void EnergyWidget::Subscribe() {
    // Removing first keeps a single registration of each handler however often this is called.
    Unsubscribe();
    if (std::shared_ptr<UserData> data = InitializedUserData())
        if (std::shared_ptr<velmo::BindingHelper> bindings = data->Bindings())
            bindings->OnPropertyChanged.add(this, &EnergyWidget::HandleDataChanged);
    if (infoButton) infoButton->onClick.add(this, &EnergyWidget::HandleInfoClick);
}

void EnergyWidget::Unsubscribe() {
    if (infoButton) infoButton->onClick.remove(this, &EnergyWidget::HandleInfoClick);
    if (std::shared_ptr<UserData> data = InitializedUserData())
        if (std::shared_ptr<velmo::BindingHelper> bindings = data->Bindings())
            bindings->OnPropertyChanged.remove(this, &EnergyWidget::HandleDataChanged);
}

void EnergyWidget::RefreshData() {
    std::shared_ptr<UserData> data = InitializedUserData();
    if (!data) return;
    currentEnergy = data->EnergyAmount();
    chargeStartTime = data->EnergyChargeStart();
    RefreshVisuals();
}

void EnergyWidget::RefreshVisuals() {
    RefreshCountdown();
    if (energyText) energyText->setText(std::to_string(currentEnergy));
    // Icons fill from the first one: with an energy of 3, icons 0 to 2 are on and the rest off.
    for (size_t i = 0; i < energyIcons.size(); ++i)
        if (energyIcons[i]) energyIcons[i]->setActive(int(i) < currentEnergy);
    if (depletedEnergyIcon) depletedEnergyIcon->setActive(currentEnergy == 0);
    if (cooldownParent) cooldownParent->setActive(currentEnergy < UserData::MAX_ENERGY);
}

void EnergyWidget::RefreshCountdown() {
    if (cooldownText) cooldownText->setText(FormatCountdown(chargeStartTime, Now()));
}

void EnergyWidget::HandleDataChanged(void*, const velmo::BindingEventArgs& args) {
    // The record reports its other properties through the same event; those are ignored.
    if (args.PropertyName == UserData::BINDING_ENERGY ||
        args.PropertyName == UserData::BINDING_ENERGY_CHARGESTART)
        RefreshData();
}

void EnergyWidget::HandleInfoClick() {
    if (ZEPHApplication* app = ZEPHApplication::Instance()) app->ShowEnergyInfo();
}

void BuildEnergyWidget(platform::Object& root) {
    namespace ui = platform::ui;
    // Wide enough for the row of icons plus 100 units on either side.
    ui::rectOf(root)->setSizeDelta(platform::Vec2(ICON_SIZE * UserData::MAX_ENERGY + 200.0f, 120.0f));
    auto* widget = root.add<EnergyWidget>();
    platform::Object* icons = UILayout::Centred("EnergyIcons", root, platform::Vec2(0.0f, 20.0f),
                                                platform::Vec2(ICON_SIZE * UserData::MAX_ENERGY, ICON_SIZE));
    for (int i = 0; i < UserData::MAX_ENERGY; ++i) {
        // Centres the row on its parent. With five icons the offsets from the middle would be -2
        // to 2, giving x from -96 to 96 in steps of 48.
        const float x = (float(i) - (UserData::MAX_ENERGY - 1) * 0.5f) * ICON_SIZE;
        platform::Object* icon = UILayout::Centred("EnergyIcon" + std::to_string(i), *icons,
                                                   platform::Vec2(x, 0.0f), platform::Vec2(ICON_SIZE));
        icon->add<ui::Image>()->setRaycastTarget(false);
        // The order of adding matters, as RefreshVisuals takes the index as the amount of energy
        // an icon stands for.
        widget->energyIcons.push_back(icon);
    }
    platform::Object* depleted =
        UILayout::Centred("DepletedEnergyIcon", root, platform::Vec2(0.0f, 20.0f), platform::Vec2(ICON_SIZE));
    depleted->add<ui::Image>()->setRaycastTarget(false);
    widget->depletedEnergyIcon = depleted;
    widget->energyText = UILayout::Centred("EnergyText", root, platform::Vec2(-ICON_SIZE * 4.0f, 20.0f),
                                           platform::Vec2(80.0f, ICON_SIZE))
                             ->add<ui::Text>();
    platform::Object* cooldown = UILayout::Centred("CooldownParent", root, platform::Vec2(0.0f, -30.0f),
                                                   platform::Vec2(160.0f, 40.0f));
    widget->cooldownParent = cooldown;
    widget->cooldownText = UILayout::Stretched("CooldownText", *cooldown)->add<ui::Text>();
    // Decorative texts and icons must not catch touches; the info image keeps its raycast setting
    // because the button is pressed through it.
    for (ui::Text* text : {widget->energyText.get(), widget->cooldownText.get()})
        text->setRaycastTarget(false);
    platform::Object* info = UILayout::Centred("InfoButton", root, platform::Vec2(ICON_SIZE * 4.0f, 20.0f),
                                               platform::Vec2(ICON_SIZE));
    info->add<ui::Image>();
    widget->infoButton = info->add<SFXButton>();
}

// The factory gives the root a rect transform, which BuildEnergyWidget sizes first.
void RegisterEnergyWidgetTemplate(platform::Templates& templates) {
    templates.define(
        EnergyWidget::TEMPLATE_ID,
        [](platform::TemplateContext&, platform::Object& root) { BuildEnergyWidget(root); },
        platform::ui::rectTransformFactory());
}

}  // namespace kvo::zeph
