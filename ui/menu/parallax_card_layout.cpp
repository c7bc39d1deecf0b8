/*
 * Moves card art in two independent ways: planes shift sideways with the device's tilt, and
 * looping tween sequences run on their own. Init prepares the planes and sequences and has to come
 * first; SetEnableAnimations then switches both motions together. While enabled, an update handle
 * calls HandleOnUpdate, which either moves the whole set of planes or leaves it where it is.
 */
#include "ui/menu/parallax_card_layout.hpp"

#include <algorithm>
#include <cmath>

#include "framework/delayed/update_handle.hpp"
#include "platform/core/object.hpp"
#include "platform/input/input.hpp"
#include "platform/tween/transform_tweens.hpp"

namespace kvo::zeph {

void ParallaxPlane::Init() {
    // A limit of -12 becomes 12; std::clamp in ApplyOffset needs its lower bound not to exceed the
    // upper one.
    m_MaxOffset = std::fabs(m_MaxOffset);
    m_CurOffset = 0.0f;
    if (m_PlaneRoot) m_OriginalPos = m_PlaneRoot->localPosition();
}

bool ParallaxPlane::CanTranslate(float offset) const {
    const float next = m_CurOffset + offset;
    // With a limit of 12 and a drift of 11.5, an offset of 0.4 passes and 0.5 does not, because
    // the limit itself is excluded.
    return next > -m_MaxOffset && next < m_MaxOffset;
}

void ParallaxPlane::ApplyOffset(float offset) {
    m_CurOffset = std::clamp(m_CurOffset + offset, -m_MaxOffset, m_MaxOffset);
    if (!m_PlaneRoot) return;
    // Starting from the recorded position rather than the current one keeps rounding errors from
    // adding up.
    platform::Vec3 position = m_OriginalPos;
    position.x -= m_CurOffset;
    m_PlaneRoot->setLocalPosition(position);
}

void ParallaxCardLayout::Init(bool enableAnimations) {
    m_Sequences.clear();
    m_Sequences.reserve(SEQUENCE_CAPACITY);
    for (ParallaxPlane& plane : m_ParallaxPlanes) plane.Init();
    BuildSequences();
    for (platform::tween::Sequence& sequence : m_Sequences) {
        // Needed although SetEnableAnimations has the same loop: that method returns early when
        // the flag is unchanged, as on a first Init with false.
        if (enableAnimations)
            sequence.play();
        else
            sequence.pause();
    }
    SetEnableAnimations(enableAnimations);
}

void ParallaxCardLayout::SetEnableAnimations(bool enabled) {
    // Keeps a repeated call from creating a second update handle.
    if (enabled == m_AnimationsEnabled) return;
    m_AnimationsEnabled = enabled;
    if (enabled) {
        m_UpdateHandle = velmo::UpdateHandle::Create(UPDATE_HANDLE_PREFIX + object().name());
        m_UpdateHandle->OnUpdate.add(this, &ParallaxCardLayout::HandleOnUpdate);
    } else {
        DisposeUpdateHandle();
    }
    for (platform::tween::Sequence& sequence : m_Sequences) {
        if (enabled)
            sequence.play();
        else
            sequence.pause();
    }
}

void ParallaxCardLayout::ParallaxUpdate(float) {}

void ParallaxCardLayout::AddSway(platform::Transform* element, float degrees, float halfPeriod,
                                 platform::tween::Ease ease) {
    if (!element) return;
    namespace tween = platform::tween;
    tween::Sequence sequence = tween::sequence();
    sequence
        .append(tween::localRotate(element, platform::Vec3(0.0f, 0.0f, degrees), halfPeriod,
                                   tween::RotateMode::Beyond360)
                    .ease(ease))
        .append(tween::localRotate(element, platform::Vec3(0.0f, 0.0f, -degrees), halfPeriod,
                                   tween::RotateMode::Beyond360)
                    .ease(ease));
    // The angles are relative, so the second turn undoes the first: 5 degrees with a half period
    // of 2 gives a 4 second cycle that ends where it began.
    sequence.relative().loops(-1, tween::LoopType::Restart).target(this);
    m_Sequences.push_back(sequence);
}

void ParallaxCardLayout::HandleOnUpdate() {
    const float factor = platform::input::state().acceleration().x * PARALLAX_FACTOR;
    // Planes nearer the front move further: a tilt of 0.2 gives a factor of 0.3 and steps of 0.3,
    // 0.6 and 0.9. All are checked before one moves, so a plane at its limit stops the whole set
    // and the layers keep their proportions.
    for (size_t i = 0; i < m_ParallaxPlanes.size(); ++i) {
        if (!m_ParallaxPlanes[i].CanTranslate(factor * float(i + 1))) return;
    }
    for (size_t i = 0; i < m_ParallaxPlanes.size(); ++i)
        m_ParallaxPlanes[i].ApplyOffset(factor * float(i + 1));
    ParallaxUpdate(factor);
}

void ParallaxCardLayout::DisposeUpdateHandle() {
    // The member is emptied first, so a nested call finds nothing left to dispose.
    std::shared_ptr<velmo::UpdateHandle> handle = std::move(m_UpdateHandle);
    m_UpdateHandle = nullptr;
    if (!handle) return;
    handle->OnUpdate.remove(this, &ParallaxCardLayout::HandleOnUpdate);
    handle->Dispose();
}

void ParallaxCardLayout::DisposeSelf() {
    DisposeUpdateHandle();
    for (platform::tween::Sequence& sequence : m_Sequences) sequence.kill(false);
    m_Sequences.clear();
    VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
