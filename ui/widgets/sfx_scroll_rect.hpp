#pragma once
// A scroll view that plays the scroll sound when a drag is let go with a flick: the pointer moved at
// least MIN_DELTA pixels on an enabled axis in the frame of its release.
#include <cstdint>

#include "platform/ui/scroll_rect.hpp"

namespace kvo::zeph {

class SFXScrollRect : public platform::ui::ScrollRect {
public:
    static constexpr float MIN_DELTA = 20.0f;
    static constexpr const char* SCROLL_SFX = "UIScroll.asset";

    bool PlayScrollSFX = true;

    void onDrag(platform::ui::PointerEventData& e) override;
    void onEndDrag(platform::ui::PointerEventData& e) override;

private:
    // The pointer's movement in the frame of the last drag event.
    platform::Vec2 m_FrameDelta{0.0f};
    int64_t m_FrameOfDelta = -1;
};

}  // namespace kvo::zeph
