/*
 * Measures each pointer event against the press point in one gesture check, and the first movement
 * that reaches the threshold becomes a lane change, a jump or a stomp by its larger axis. The flag
 * set at that moment silences the rest of the touch, including the tap on release. A press has to
 * come first, since it sets the start position and clears the flag that the later events read.
 */
#include "run/input/character_input_control.hpp"

#include <cmath>

#include "run/input/input_manager.hpp"
#include "util/screen_util.hpp"

namespace kvo::zeph {

void CharacterInputControl::onPointerDown(platform::ui::PointerEventData& eventData) {
    m_WasSwipeHandled = false;
    // Drags arrive from the first movement.
    eventData.dragThresholdOn = false;
    m_InitialPosition = eventData.pressPosition;
}

void CharacterInputControl::onInitializePotentialDrag(platform::ui::PointerEventData& eventData) {
    eventData.dragThresholdOn = false;
}

void CharacterInputControl::onBeginDrag(platform::ui::PointerEventData& eventData) {
    EvaluateGesture(eventData.position);
}

void CharacterInputControl::onDrag(platform::ui::PointerEventData& eventData) {
    EvaluateGesture(eventData.position);
}

// Checks the release position before the flag, so a fast flick that ends without a drag event
// still counts as a swipe and not as a tap.
void CharacterInputControl::onPointerUp(platform::ui::PointerEventData& eventData) {
    EvaluateGesture(eventData.position);
    if (!m_WasSwipeHandled) InputManager::Instance()->DispatchCharacterFireWeapon();
}

void CharacterInputControl::EvaluateGesture(const platform::Vec2& position) {
    if (m_WasSwipeHandled) return;
    const platform::Vec2 d = position - m_InitialPosition;
    if (std::sqrt(d.x * d.x + d.y * d.y) < ScreenUtil::SwipeThreshold()) return;
    m_WasSwipeHandled = true;
    InputManager& hub = *InputManager::Instance();
    // With the threshold reached, a move of (-80, 50) changes lane to the right and (50, 80)
    // jumps. An exact diagonal goes to the vertical branch.
    if (std::fabs(d.x) > std::fabs(d.y)) {
        // The lanes are named from the character's side: a swipe toward the right edge is LEFT.
        if (d.x > 0.0f)
            hub.DispatchCharacterChangeLaneLeft();
        else
            hub.DispatchCharacterChangeLaneRight();
    } else if (d.y > 0.0f) {
        hub.DispatchCharacterJump();
    } else {
        hub.DispatchCharacterStomp();
    }
}

}  // namespace kvo::zeph
