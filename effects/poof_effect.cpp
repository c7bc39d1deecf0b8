/*
 * Shows a list of sprites in turn on the run timer, then unsubscribes and raises OnComplete. Play
 * resets the frame state and subscribes; HandleDeltaTime does the rest until the index passes the
 * last sprite.
 */
#include "effects/poof_effect.hpp"

#include "platform/core/object.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

const std::map<PoofSize, float> PoofEffect::SCALE_MAP = {
    {PoofSize::SMALL, 0.25f}, {PoofSize::MEDIUM, 0.6f}, {PoofSize::LARGE, 1.0f}};

void PoofEffect::onEnable() {
    if (m_Sprite) m_Sprite->setSprite(nullptr);
}

void PoofEffect::Play() {
    m_Time = 0.0f;
    m_SpriteIndex = 0;
    if (m_Sprite) m_Sprite->setSprite(m_SpriteList.empty() ? nullptr : m_SpriteList.front());
    // A Size without an entry in SCALE_MAP makes at() throw.
    object().transform().setLocalScale(platform::Vec3(SCALE_MAP.at(Size)));
    if (auto timer = GameTimer::Instance()) timer->OnDeltaTime.add(this, &PoofEffect::HandleDeltaTime);
}

void PoofEffect::HandleDeltaTime(float deltaTime) {
    m_Time += deltaTime;
    // At most one frame advances per call: a step of 0.25 moves on one sprite and carries 0.15
    // over.
    if (m_Time >= SECONDS_PER_FRAME) {
        ++m_SpriteIndex;
        m_Time -= SECONDS_PER_FRAME;
    }
    // An empty list fails this test on the first step, so the effect completes then.
    if (m_SpriteIndex < int(m_SpriteList.size())) {
        if (m_Sprite) m_Sprite->setSprite(m_SpriteList[size_t(m_SpriteIndex)]);
        return;
    }
    Unsubscribe();
    OnComplete.raise();
}

void PoofEffect::Unsubscribe() {
    if (auto timer = GameTimer::Instance()) timer->OnDeltaTime.remove(this, &PoofEffect::HandleDeltaTime);
}

void PoofEffect::DisposeSelf() {
    Unsubscribe();
    AbstractEffect::DisposeSelf();
}

}  // namespace kvo::zeph
