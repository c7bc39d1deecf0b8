#pragma once
// A toggle that plays the interface click when it is switched off. Whether it sounds is decided
// once, before its first frame.
#include "platform/ui/toggle.hpp"

namespace kvo::zeph {

class SFXToggle : public platform::ui::Toggle {
public:
    static constexpr const char* CLICK_SFX = "UIButtonClick.asset";

    // Read once, before the toggle's first frame.
    bool PlayClickSFX = true;

    void onStart() override;
    void onDestroy() override;

private:
    void HandleOnUIClickSFX(bool isOn);
};

}  // namespace kvo::zeph
