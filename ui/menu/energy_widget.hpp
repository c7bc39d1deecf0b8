#pragma once
// The player's tickets: one icon per ticket held, a depleted icon at none, the count and, below the
// maximum, the countdown to the next ticket. While active it asks the player's data once a second
// to grant the tickets that have charged. The info button opens the tickets dialog. Shown again
// after being hidden, it listens again and shows the current tickets.
#include <string>
#include <vector>

#include "platform/base/date_time.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

namespace platform {
class Templates;
}

namespace velmo {
struct BindingEventArgs;
}

namespace kvo::zeph {

class SFXButton;

class EnergyWidget : public platform::Component {
public:
    static constexpr const char* TEMPLATE_ID = "EnergyWidget_VProc.template";
    static constexpr float TIMER_INTERVAL = 1.0f;

    EnergyWidget() : platform::Component(platform::Hooks::Update) {}

    // Set in the template; infoButton may be absent.
    std::vector<platform::Ref<platform::Object>> energyIcons;
    platform::Ref<platform::Object> depletedEnergyIcon;
    platform::Ref<platform::Object> cooldownParent;
    platform::Ref<platform::ui::Text> cooldownText;
    platform::Ref<platform::ui::Text> energyText;
    platform::Ref<SFXButton> infoButton;

    // "mm:ss" of the time left until chargeStart plus the charge time, at now; none left reads 00:00.
    static std::string FormatCountdown(platform::base::DateTime chargeStart, platform::base::DateTime now);

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void Initialize();
    void Subscribe();
    void Unsubscribe();
    void RefreshData();
    void RefreshVisuals();
    void RefreshCountdown();
    void HandleDataChanged(void* sender, const velmo::BindingEventArgs& args);
    void HandleInfoClick();

    int currentEnergy = 0;
    platform::base::DateTime chargeStartTime;
    float nextTimerUpdate = 0.0f;
    bool hasInitialized = false;
};

// The widget on the root; for screen templates that place one.
void BuildEnergyWidget(platform::Object& root);
void RegisterEnergyWidgetTemplate(platform::Templates& templates);

}  // namespace kvo::zeph
