#include "ui/widgets/sfx_scroll_rect.hpp"

#include <cmath>

#include "app/audio_group.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/time.hpp"

namespace kvo::zeph {

void SFXScrollRect::onDrag(platform::ui::PointerEventData& e) {
    ScrollRect::onDrag(e);
    const int64_t frame = platform::Time::frame();
    if (frame != m_FrameOfDelta) m_FrameDelta = platform::Vec2(0.0f);
    m_FrameDelta = m_FrameDelta + e.delta;
    m_FrameOfDelta = frame;
}

void SFXScrollRect::onEndDrag(platform::ui::PointerEventData& e) {
    ScrollRect::onEndDrag(e);
    // The release's own movement, plus what the pointer moved earlier in the same frame: a release
    // in the frame of a move has not stopped first.
    platform::Vec2 delta = e.delta;
    if (m_FrameOfDelta == platform::Time::frame()) delta = delta + m_FrameDelta;
    m_FrameOfDelta = -1;
    if (!PlayScrollSFX) return;
    const bool flick =
        (horizontal() && std::abs(delta.x) >= MIN_DELTA) || (vertical() && std::abs(delta.y) >= MIN_DELTA);
    if (!flick) return;
    if (ZEPHApplication* app = ZEPHApplication::Instance())
        app->PlayAudioCueOneShot(SCROLL_SFX, AudioGroup::SFX, 1.0f);
}

}  // namespace kvo::zeph
