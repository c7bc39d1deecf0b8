/*
 * Builds the card's swaying and one-shot motions and scales the shelves and background with the
 * tilt. BuildSequences puts the finished bullet and ink sequences into m_Sequences, while
 * ParallaxUpdate changes scales directly, outside any tween.
 */
#include "ui/menu/episode_card_layout_library.hpp"

#include "platform/tween/transform_tweens.hpp"

namespace kvo::zeph {

namespace {

void Grow(platform::ui::RectTransform* element, float amount) {
    if (element) element->setLocalScale(element->localScale() + platform::Vec3(amount));
}

}  // namespace

void EpisodeCardLayoutLibrary::BuildSequences() {
    namespace tween = platform::tween;
    AddSway(m_NubboLeftArm.get(), -ARM_DEGREES, ARM_HALF_PERIOD);
    AddSway(m_NubboRightArm.get(), ARM_DEGREES, ARM_HALF_PERIOD);
    // Played once, with the tweens' default ease.
    if (m_Bullet || m_BulletTail) {
        tween::Sequence bullet = tween::sequence();
        if (m_Bullet) bullet.append(tween::localMoveX(m_Bullet.get(), BULLET_DISTANCE, BULLET_TIME));
        // Joined, so the tail starts together with the bullet but takes 540 instead of 360 for the
        // same 400 units and falls behind it.
        if (m_BulletTail)
            bullet.join(tween::localMoveX(m_BulletTail.get(), BULLET_DISTANCE, BULLET_TAIL_TIME));
        bullet.relative().target(this);
        m_Sequences.push_back(bullet);
    }
    if (m_InkDrops.empty()) return;
    tween::Sequence drops = tween::sequence();
    for (const platform::Ref<platform::ui::RectTransform>& drop : m_InkDrops)
        if (drop) drops.join(tween::localMoveX(drop.get(), INK_DROP_DISTANCE, INK_DROP_TIME));
    drops.relative().target(this);
    m_Sequences.push_back(drops);
}

// A factor of 0.5 adds 0.005 to the front shelves but 0.0035 to the two layers behind, so the
// nearer layer changes more.
void EpisodeCardLayoutLibrary::ParallaxUpdate(float parallaxFactor) {
    Grow(m_ShelvesFront.get(), parallaxFactor * FRONT_SHELVES_SCALE_FACTOR);
    Grow(m_ShelvesBack.get(), parallaxFactor * BACK_SCALE_FACTOR);
    Grow(m_Background.get(), parallaxFactor * BACK_SCALE_FACTOR);
}

}  // namespace kvo::zeph
