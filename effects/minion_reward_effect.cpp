/*
 * Lays out up to two rewards and plays them as one overlapping tween sequence. SetRewardAmounts
 * must come before Play, because it stores the amounts that decide which parts exist and sets
 * their hidden starting state. Play starts the camera facing and defers Animate to the next frame,
 * with m_PlayPending as the cancellable link between them. Animate joins the parts from BuildPart,
 * starts the stars, and at the end stops them and the facing and raises OnComplete.
 */
#include "effects/minion_reward_effect.hpp"

#include <algorithm>
#include <string>

#include "framework/delayed/update_handle.hpp"
#include "platform/core/object.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/rect_transform.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

namespace {

using platform::tween::Ease;

// The null checks in these helpers let SetRewardAmounts pass optional pieces straight in.
void SetAlpha(platform::render::SpriteRenderer* renderer, float alpha) {
    if (renderer) renderer->setColor(renderer->color().withAlpha(alpha));
}

void SetAlpha(platform::ui::Text* text, float alpha) {
    if (text) text->setAlpha(alpha);
}

// Only the width changes; the height is read back from the current size.
void SetWidth(platform::ui::Text* text, float width) {
    if (!text || !text->rectTransform()) return;
    platform::ui::RectTransform* rect = text->rectTransform();
    rect->setSizeDelta(platform::Vec2(width, rect->sizeDelta().y));
}

void SetScale(platform::render::SpriteRenderer* renderer, float scale) {
    if (renderer) renderer->object().transform().setLocalScale(platform::Vec3(scale));
}

// The SetAlpha overload is chosen by T, so one template serves sprites and texts. The lambdas keep
// the raw pointer, so the target has to outlive the tween.
template <typename T>
platform::tween::Tween Fade(T* target, float end, float duration) {
    if (!target) return {};
    return platform::tween::to([target] { return target->color().a; },
                               [target](float a) { SetAlpha(target, a); }, end, duration);
}

}  // namespace

// Restores the starting pose, hides the visuals and cancels a play still waiting for its frame, so
// nothing carries over from an earlier use.
void MinionRewardEffect::onEnable() {
    TakeCamera();
    m_PlayPending = false;
    if (m_VisualElements) {
        platform::Transform& t = m_VisualElements->transform();
        t.setLocalPosition(platform::Vec3(0.0f, REWARD_HEIGHT_START, 0.0f));
        t.setLocalRotation(platform::identityQuat());
        m_VisualElements->setActive(false);
    }
    if (m_StarParticleSystem) m_StarParticleSystem->stop();
}

// Negative amounts count as zero, and a zero amount deactivates its root and skips its layout.
// Enabled parts are left transparent and at scale zero, the values from which the tweens in
// BuildPart start.
void MinionRewardEffect::SetRewardAmounts(int32_t vuzezEdirRewards, int32_t experienceRewards) {
    m_VuzezEdirReward = std::max(0, vuzezEdirRewards);
    m_ExperienceReward = std::max(0, experienceRewards);
    if (m_VuzezEdirRoot) {
        m_VuzezEdirRoot->object().setActive(VuzezEdirEnabled());
        if (VuzezEdirEnabled()) {
            platform::ui::Text* text = m_VuzezEdirAmountText.get();
            const std::string amount = QuantityUtil::FormatQuantityLongForm(m_VuzezEdirReward);
            if (text) text->setText(amount);
            // The width is estimated from the string length, not measured: five characters give 5
            // * 1.3 = 6.5.
            const float textWidth = float(amount.size()) * REWARD_TEXT_CHARACTER_LENGTH;
            SetWidth(text, textWidth);
            SetAlpha(text, 0.0f);
            SetAlpha(m_VuzezEdirIcon.get(), 0.0f);
            const float iconWidth = m_VuzezEdirIcon ? m_VuzezEdirIcon->size().x : 0.0f;
            if (m_VuzezEdirIcon) {
                platform::Transform& icon = m_VuzezEdirIcon->object().transform();
                platform::Vec3 p = icon.localPosition();
                // Icon and text are each moved by half of the other's width, which centres the
                // pair on the root when their pivots are central. With text 6.5 and icon 1 wide,
                // the icon sits at -3.25 and the text at 0.5, together spanning -3.75 to 3.75.
                icon.setLocalPosition(platform::Vec3(-0.5f * textWidth, p.y, p.z));
            }
            if (text) {
                platform::Transform& t = text->object().transform();
                platform::Vec3 p = t.localPosition();
                t.setLocalPosition(platform::Vec3(0.5f * iconWidth, p.y, p.z));
            }
            if (m_VuzezEdirGlow) {
                // The glow covers both pieces plus a margin: 1 + 1 + 6.5 = 8.5 in the same
                // example.
                m_VuzezEdirGlow->setSize(
                    platform::Vec2(iconWidth + REWARD_GLOW_WIDTH + textWidth, m_VuzezEdirGlow->size().y));
            }
            SetAlpha(m_VuzezEdirGlow.get(), 0.0f);
            SetScale(m_VuzezEdirGlow.get(), 0.0f);
            m_VuzezEdirRoot->setLocalScale(platform::Vec3(0.0f));
        }
    }
    if (m_ExperienceRoot) {
        m_ExperienceRoot->object().setActive(ExperienceEnabled());
        if (ExperienceEnabled()) {
            platform::ui::Text* text = m_ExperienceText.get();
            std::string label = REWARD_XP_TEXT;
            // The position from find is used unchecked, so the label constant must contain the
            // placeholder; replace would throw without it.
            label.replace(label.find("{0}"), 3, QuantityUtil::FormatQuantityLongForm(m_ExperienceReward));
            if (text) text->setText(label);
            SetAlpha(text, 0.0f);
            // The colour tags take up no room on screen and are subtracted. An amount of "250"
            // makes a label of 25 characters, 5 of them visible, so the width is 6.5.
            const float textWidth = float(int32_t(label.size()) - REWARD_EXPERIENCE_LETTER_REMOVE_COUNT) *
                                    REWARD_TEXT_CHARACTER_LENGTH;
            SetWidth(text, textWidth);
            if (m_ExperienceGlow)
                m_ExperienceGlow->setSize(
                    platform::Vec2(textWidth + REWARD_GLOW_WIDTH, m_ExperienceGlow->size().y));
            SetAlpha(m_ExperienceGlow.get(), 0.0f);
            SetScale(m_ExperienceGlow.get(), 0.0f);
            m_ExperienceRoot->setLocalPosition(platform::Vec3(0.0f));
            m_ExperienceRoot->setLocalScale(platform::Vec3(0.0f));
        }
    }
}

// Looks at the point as far behind the visuals as the camera is in front, so they point away from
// the camera: with the camera at z = 0 and the visuals at z = 5, the target is z = 10.
void MinionRewardEffect::Face() {
    if (!m_GameCamera || !m_VisualElements) return;
    platform::Transform& t = m_VisualElements->transform();
    const platform::Vec3 away = t.position() - m_GameCamera->object().transform().position();
    t.lookAt(t.position() + away);
}

// The callback holds a Ref and tests it, since the effect may be gone by the next frame. Two calls
// in one frame still animate once, because the first callback clears the flag.
void MinionRewardEffect::Play() {
    StartFacing("MinionRewardEffect");
    m_PlayPending = true;
    platform::Ref<MinionRewardEffect> self(this);
    velmo::UpdateHandle::CallNextFrame([self] {
        if (self && self->m_PlayPending) self->Animate();
    });
}

// With the current constants the growth ends at 0.25 s, the rise at 1.0 s, the fade-out starts at
// 1.2 s and the part ends at 1.53 s. A null root gives an empty part.
platform::tween::Sequence MinionRewardEffect::BuildPart(platform::Transform* root,
                                                        platform::render::SpriteRenderer* icon,
                                                        platform::ui::Text* text,
                                                        platform::render::SpriteRenderer* glow) {
    platform::tween::Sequence part = platform::tween::sequence();
    part.target(this);
    if (!root) return part;
    // Grow and fade in, then rise and spin while the glow comes up, pause, fade out.
    const float rise = REWARD_SCALE_TIME;
    const float fadeOut = rise + REWARD_MOVE_TIME + REWARD_PAUSE_TIME;
    part.insertCallback(0.0f, [root] { root->setLocalPosition(REWARD_LOCALPOS_START); });
    part.insert(0.0f, platform::tween::localScale(root, REWARD_ROOT_SCALE_END, REWARD_SCALE_TIME));
    if (icon) part.insert(0.0f, Fade(icon, REWARD_FADE_START, REWARD_SCALE_TIME));
    if (text) part.insert(0.0f, Fade(text, REWARD_FADE_START, REWARD_SCALE_TIME));
    part.insert(rise,
                platform::tween::localMoveY(root, REWARD_HEIGHT_END, REWARD_MOVE_TIME).ease(Ease::OutExpo));
    // The angles are tweened as plain numbers because 360 degrees is the same orientation as 0;
    // blending rotations would show no turn.
    part.insert(rise, platform::tween::to([root] { return root->localEulerAngles(); },
                                          [root](platform::Vec3 e) { root->setLocalEulerAngles(e); },
                                          REWARD_ROTATION_END, REWARD_SPIN_TIME)
                          .ease(Ease::OutQuad));
    if (glow) {
        part.insert(rise, Fade(glow, REWARD_FADE_START, REWARD_SCALE_TIME).ease(Ease::OutQuad));
        part.insert(rise, platform::tween::localScale(&glow->object().transform(), REWARD_IMAGE_SCALE_END,
                                                      REWARD_SCALE_TIME)
                              .ease(Ease::OutQuad));
    }
    if (icon) part.insert(fadeOut, Fade(icon, REWARD_FADE_END, REWARD_FADE_TIME));
    if (text) part.insert(fadeOut, Fade(text, REWARD_FADE_END, REWARD_FADE_TIME));
    if (glow) part.insert(fadeOut, Fade(glow, REWARD_FADE_END, REWARD_FADE_TIME));
    // Keeps the part's length at 1.53 s even when icon, text and glow are all absent and no fade
    // reaches that far.
    part.insertCallback(fadeOut + REWARD_FADE_TIME, [] {});
    return part;
}

void MinionRewardEffect::Animate() {
    m_PlayPending = false;
    if (m_VisualElements) m_VisualElements->setActive(true);
    platform::tween::Sequence sequence = NewSequence();
    if (VuzezEdirEnabled())
        sequence.append(BuildPart(m_VuzezEdirRoot.get(), m_VuzezEdirIcon.get(), m_VuzezEdirAmountText.get(),
                                  m_VuzezEdirGlow.get()));
    // The experience part overlaps the first one, running from 0.6 s to 2.13 s; alone it starts at
    // once.
    if (ExperienceEnabled())
        sequence.insert(
            VuzezEdirEnabled() ? REWARD_EXPERIENCE_START_TIME : 0.0f,
            BuildPart(m_ExperienceRoot.get(), nullptr, m_ExperienceText.get(), m_ExperienceGlow.get()));
    sequence.insertCallback(REWARD_PARTICLE_START_TIME, [this] {
        if (m_StarParticleSystem) m_StarParticleSystem->play();
    });
    // Appended after all the inserts so that it lands at the end of the longest part. With both
    // amounts zero it still runs, right after the star callback at 0.25 s.
    sequence.appendCallback([this] {
        if (m_StarParticleSystem) m_StarParticleSystem->stop();
        StopFacing();
        OnComplete.raise();
    });
    DeltaTimeManager::RegisterSequence(sequence);
}

// Clearing the flag turns a next-frame callback that is still queued into a no-op.
void MinionRewardEffect::DisposeSelf() {
    m_PlayPending = false;
    if (m_StarParticleSystem) m_StarParticleSystem->stop();
    CameraFacingEffect::DisposeSelf();
}

}  // namespace kvo::zeph
