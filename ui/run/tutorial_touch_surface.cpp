/*
 * Reduces the pointer events of one touch to a single call on the InputManager. Pressing stores
 * the start point and clears the handled flag; drag events and the release all go through one
 * distance check, and the first to pass the threshold sets the flag, so the rest of that touch is
 * ignored.
 */
#include "ui/run/tutorial_touch_surface.hpp"

#include <cmath>

#include "run/input/input_manager.hpp"
#include "util/screen_util.hpp"

namespace kvo::zeph {

void TutorialTouchSurface::onPointerDown(platform::ui::PointerEventData& e) {
    m_WasSwipeHandled = false;
    e.dragThresholdOn = false;
    m_InitialPosition = e.position;
}

void TutorialTouchSurface::onInitializePotentialDrag(platform::ui::PointerEventData& e) {
    e.dragThresholdOn = false;
}

void TutorialTouchSurface::onBeginDrag(platform::ui::PointerEventData& e) {
    EvaluateGesture(e.position);
}

void TutorialTouchSurface::onDrag(platform::ui::PointerEventData& e) {
    EvaluateGesture(e.position);
}

void TutorialTouchSurface::onPointerUp(platform::ui::PointerEventData& e) {
    // A fast swipe may cross the threshold only at the release, so it is measured once more before
    // the touch counts as a throw.
    EvaluateGesture(e.position);
    if (m_WasSwipeHandled) return;
    m_WasSwipeHandled = true;
    InputManager::Instance()->DispatchCharacterFireWeapon();
}

void TutorialTouchSurface::EvaluateGesture(platform::Vec2 position) {
    if (m_WasSwipeHandled) return;
    const platform::Vec2 d = position - m_InitialPosition;
    if (std::sqrt(d.x * d.x + d.y * d.y) < ScreenUtil::SwipeThreshold()) return;
    m_WasSwipeHandled = true;
    const std::shared_ptr<InputManager> input = InputManager::Instance();
    if (std::abs(d.x) > std::abs(d.y)) {
        if (d.x > 0.0f)
            input->DispatchCharacterChangeLaneLeft();
        else
            input->DispatchCharacterChangeLaneRight();
    } else if (d.y > 0.0f) {
        input->DispatchCharacterJump();
    } else {
        input->DispatchCharacterStomp();
    }
}

}  // namespace kvo::zeph
