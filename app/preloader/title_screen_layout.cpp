/*
 * Supplies the title's limb and lightning motion to the parallax base class. BuildSequences sets
 * up the sways and hides both lightning images, and AddFlash builds one looping sequence for each
 * image.
 */
#include "app/preloader/title_screen_layout.hpp"

#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/ui/tweens.hpp"

namespace kvo::zeph {

namespace {
constexpr float FLASH_IN_TIME = 0.2f;
constexpr float FLASH_HOLD_TIME = 1.0f;
}  // namespace

void TitleScreenLayout::Init(bool enableAnimations) {
    ParallaxCardLayout::Init(enableAnimations);
}

void TitleScreenLayout::BuildSequences() {
    AddSway(m_ChestTentacle1.get(), 35.0f, 8.0f);
    AddSway(m_ChestTentacle2.get(), -15.0f, 5.0f);
    AddSway(m_CanArm.get(), 20.0f, 6.0f);

    // Without this the images would be fully lit during their start delay, and the first flash
    // would have nothing to fade in.
    for (platform::ui::Image* lightning : {m_Lightning1.get(), m_Lightning2.get()})
        if (lightning) lightning->setAlpha(0.0f);
    // One round lasts 0.2 + 1.0 + 2.0 + 10.0 = 13.2 here and 22.2 for the second image, so the
    // flashes keep shifting against each other.
    AddFlash(m_Lightning1.get(), 0.5f, 2.0f, 10.0f);
    AddFlash(m_Lightning2.get(), 1.0f, 3.0f, 18.0f);
}

// After `startDelay`, flashes in, holds, fades out over `fadeOutTime` and waits `wait`, for ever.
void TitleScreenLayout::AddFlash(platform::ui::Image* lightning, float startDelay, float fadeOutTime,
                                 float wait) {
    if (!lightning) return;
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence
        .append(platform::ui::tweenAlpha(lightning, 1.0f, FLASH_IN_TIME).ease(platform::tween::Ease::InCubic))
        .appendInterval(FLASH_HOLD_TIME)
        .append(platform::ui::tweenAlpha(lightning, 0.0f, fadeOutTime).ease(platform::tween::Ease::InCubic))
        .appendInterval(wait);
    // With -1 loops the sequence never ends by itself, so its handle is kept in m_Sequences.
    sequence.delay(startDelay).loops(-1, platform::tween::LoopType::Restart).target(this);
    m_Sequences.push_back(sequence);
}

}  // namespace kvo::zeph
