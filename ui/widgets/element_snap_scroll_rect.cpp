/*
 * Every glide, whether released from a drag or requested by index, runs through SnapToElement,
 * which reads the current velocity and turns it into one tween of the content's x. While the
 * content is dragged or glides, FocusedElementUpdate listens on the update handle, derives the
 * focused index from the position and raises the events. StartTracking attaches that listener; the
 * end of the glide, or of the wait after an overshoot, detaches it. The spacing has to be read in
 * onStart before an index can be turned into a position.
 */
#include "ui/widgets/element_snap_scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "app/audio_group.hpp"
#include "app/zeph_application.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/tweens.hpp"

namespace kvo::zeph {

namespace {
// Nearest whole number, exact halves to the even neighbour.
int RoundHalfEven(float value) {
    // nearbyint follows the current floating-point rounding mode, whose default gives this result:
    // 2.5 becomes 2 and 3.5 becomes 4, where std::round would make 2.5 a 3.
    return static_cast<int>(std::nearbyint(static_cast<double>(value)));
}
}  // namespace

bool ElementSnapScrollRect::IsAnElementCurrentlyCentered() const {
    // Tests for pending motion rather than position: no glide is running and no overshoot is still
    // settling.
    return !m_SnapSequence.isActive() && !m_IsWaitingForZeroVelocity;
}

void ElementSnapScrollRect::onCreate() {
    ScrollRect::onCreate();
    m_UpdateHandle = velmo::UpdateHandle::Create(object().name());
}

void ElementSnapScrollRect::onStart() {
    ScrollRect::onStart();
    if (content())
        if (auto* layout = content()->object().get<platform::ui::HorizontalLayout>())
            m_ElementSpacing = layout->spacing();
    // Has to follow the reading of the spacing, because with a spacing of 0 the call only stores
    // the index and moves nothing.
    FocusOnIndexImmediate(m_InitialIndex);
    // The index centred now is the one the tracking starts from, also when it was chosen before
    // the start.
    m_PrevFocusedIndex = m_FocusedIndex;
}

void ElementSnapScrollRect::onDestroy() {
    ScrollRect::onDestroy();
    StopSnap();
    if (m_UpdateHandle) {
        // The accessor hands out the shared pointer, so the handle may outlive this object; the
        // listener must be gone before our reference is dropped.
        m_UpdateHandle->OnUpdate.remove(this, &ElementSnapScrollRect::FocusedElementUpdate);
        m_UpdateHandle->Dispose();
        m_UpdateHandle.reset();
    }
    m_IsTracking = false;
}

void ElementSnapScrollRect::onBeginDrag(platform::ui::PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    StopSnap();
    StartTracking();
    OnUserInput.raise();
    ScrollRect::onBeginDrag(e);
}

void ElementSnapScrollRect::onEndDrag(platform::ui::PointerEventData& e) {
    // Read before the base class handles the release, so that an end whose begin was ignored, for
    // example while disabled, does not start a snap.
    const bool wasDragging = isDragging();
    ScrollRect::onEndDrag(e);
    if (!wasDragging || !isActiveAndEnabled()) return;
    SnapToElement();
}

int ElementSnapScrollRect::ClampIndex(int index) const {
    if (index < 0) return 0;
    const int children = content() ? int(content()->object().transform().childCount()) : 0;
    // With 5 children, 7 becomes 4; an empty row gives max(0, -1), so the result is 0 and never
    // negative.
    return std::min(index, std::max(0, children - 1));
}

int ElementSnapScrollRect::NearestIndex(float position) const {
    if (m_ElementSpacing == 0.0f) return m_FocusedIndex;
    return ClampIndex(RoundHalfEven(-position / m_ElementSpacing));
}

void ElementSnapScrollRect::UpdateFocusedIndex() {
    m_FocusedIndex = NearestIndex(ContentX());
}

void ElementSnapScrollRect::FocusedElementUpdate() {
    UpdateFocusedIndex();
    OnScrollDrag.raise();
    // A fractional, unclamped index: with a spacing of 200 and x = -300 it reports 1.5, and it is
    // negative while the row is pulled past its start.
    if (m_ElementSpacing != 0.0f) OnRelativeContentOffsetChanged.raise(-ContentX() / m_ElementSpacing);
    if (m_FocusedIndex != m_PrevFocusedIndex) {
        // Stored before the event, so one change of element gives one event and one sound however
        // many updates follow.
        m_PrevFocusedIndex = m_FocusedIndex;
        OnFocusedIndexChanged.raise(m_FocusedIndex);
        if (ZEPHApplication* app = ZEPHApplication::Instance())
            app->PlayAudioCueOneShot(SCROLL_SFX, AudioGroup::UI, 1.0f);
    }
    const platform::Vec2 v = velocity();
    // Compares the squared speed, so the limit is a speed of 0.00001.
    if (m_IsWaitingForZeroVelocity && v.x * v.x + v.y * v.y < 1e-10f) {
        m_IsWaitingForZeroVelocity = false;
        // Tracking ends before the event is raised: a listener may call FocusOnIndex, and a later
        // stop would switch off the tracking that call has just started.
        StopTracking();
        OnElementCentered.raise(m_FocusedIndex);
    }
}

void ElementSnapScrollRect::StartTracking() {
    // The flag keeps the listener from being added twice when a drag interrupts a glide that is
    // already tracked.
    if (!m_UpdateHandle || m_IsTracking) return;
    m_UpdateHandle->OnUpdate.add(this, &ElementSnapScrollRect::FocusedElementUpdate);
    m_IsTracking = true;
}

void ElementSnapScrollRect::StopTracking() {
    if (!m_UpdateHandle || !m_IsTracking) return;
    m_UpdateHandle->OnUpdate.remove(this, &ElementSnapScrollRect::FocusedElementUpdate);
    m_IsTracking = false;
}

void ElementSnapScrollRect::StopSnap() {
    platform::tween::Sequence sequence = m_SnapSequence;
    // The member is emptied before the kill, so the row no longer counts as gliding by the time
    // the sequence is stopped.
    m_SnapSequence = {};
    sequence.kill(false);
}

void ElementSnapScrollRect::SnapToElement() {
    if (!content()) return;
    const float x = ContentX();
    const float v = velocity().x;
    const float w = content()->rect().width;
    const float projected = x + v * VELOCITY_TO_DISTANCE;
    // More than one unit beyond either end there is no tween: the scroll view's own motion
    // continues, and FocusedElementUpdate reports the element once the speed has died down. This
    // relies on tracking having been started by the caller.
    if (projected > 1.0f || projected < -1.0f - w) {
        m_IsWaitingForZeroVelocity = true;
        return;
    }
    // The target element, held inside the row's children as well as its width.
    int index = m_FocusedIndex;
    if (m_ElementSpacing != 0.0f)
        index = ClampIndex(-RoundHalfEven(std::clamp(projected, -w, 0.0f) / m_ElementSpacing));
    // The duration grows slowly with speed: a velocity of 100 gives about 1.26 seconds and 1000
    // about 1.72, while 0 gives 0.
    const float duration = std::pow(std::abs(v), 0.135f) * 0.675f;
    platform::tween::Sequence sequence = platform::tween::sequence().target(this);
    // With a spacing of 200 and a width of 1000, a projected x of -530 gives -2.65, rounded to -3,
    // so element 3 is the target at x = -600.
    sequence.append(platform::ui::tweenAnchoredX(content(), -m_ElementSpacing * float(index), duration)
                        .ease(platform::tween::Ease::OutExpo));
    sequence.onComplete([this] {
        StopTracking();
        // Cleared before the event for the same reason as the tracking: a glide started by a
        // listener would otherwise lose its handle here.
        m_SnapSequence = {};
        OnElementCentered.raise(m_FocusedIndex);
    });
    m_SnapSequence = sequence;
    // The velocity has gone into the target and duration above; zeroing it leaves the tween to
    // move the content alone.
    setVelocity(platform::Vec2(0.0f));
}

void ElementSnapScrollRect::FocusOnIndex(int index) {
    StopSnap();
    StartTracking();
    const int i = ClampIndex(index);
    // Inverts the projection in SnapToElement, so that it lands on the wanted element. For element
    // 2 at a spacing of 200, starting from x = 0, the velocity is -400 / 0.4889, about -818, which
    // projects back to -400.
    setVelocity(platform::Vec2((-m_ElementSpacing * float(i) - ContentX()) / VELOCITY_TO_DISTANCE, 0.0f));
    SnapToElement();
}

void ElementSnapScrollRect::FocusOnIndexImmediate(int index) {
    if (m_ElementSpacing == 0.0f) {
        // Stored unclamped, since the row may not be filled yet; onStart passes it in again and
        // clamps it. With 5 children a remembered 9 becomes 4 then, and the change is raised a
        // second time.
        m_FocusedIndex = index;
        m_InitialIndex = index;
        OnFocusedIndexChanged.raise(index);
        return;
    }
    StopSnap();
    StopTracking();
    const int i = ClampIndex(index);
    setVelocity(platform::Vec2(0.0f));
    if (content()) content()->setAnchoredPosition(platform::Vec2(-m_ElementSpacing * float(i), 0.0f));
    OnRelativeContentOffsetChanged.raise(float(i));
    OnElementCentered.raise(i);
    if (i != m_FocusedIndex) {
        m_FocusedIndex = i;
        // Both indices move together, so the next tracked update does not take this jump for a
        // change and play the scroll sound.
        m_PrevFocusedIndex = i;
        OnFocusedIndexChanged.raise(i);
    }
}

float ElementSnapScrollRect::ContentX() const {
    return content() ? content()->anchoredPosition().x : 0.0f;
}

}  // namespace kvo::zeph
