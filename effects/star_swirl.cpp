/*
 * Spreads child sprites on a tilted ring, spins the ring on the run timer and fades the sprites.
 * Play subscribes the turn and fades in; Stop fades out and unsubscribes only when that fade
 * completes. Both replace the one fade in m_FadeSequence, so a Play during a fade-out cancels the
 * pending unsubscribe and the ring keeps turning.
 */
#include "effects/star_swirl.hpp"

#include "platform/math/rotation.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

void StarSwirl::onCreate() {
    m_StarSprites = object().getAllInChildren<platform::render::SpriteRenderer>(true);
    const size_t count = m_StarSprites.size();
    for (size_t i = 0; i < count; ++i) {
        platform::render::SpriteRenderer* star = m_StarSprites[i];
        // Equal steps around the circle: four stars sit at 0, 90, 180 and 270 degrees. With no
        // stars the loop, and so the division, is skipped.
        const float angle = 360.0f / float(count) * float(i);
        star->transform().setLocalPosition(platform::angleAxis(angle, {0.0f, 1.0f, 0.0f}) *
                                           platform::Vec3(0.0f, 0.0f, Radius));
        // Stars start transparent, so nothing shows before the first fade-in.
        star->setColor(platform::Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
    transform().setLocalRotation(platform::euler(PITCH, 0.0f, 0.0f));
}

void StarSwirl::onStart() {
    FindCamera();
}

void StarSwirl::FindCamera() {
    GameDataManager* registry = GameDataManager::Instance();
    if (registry && registry->Camera.get()) m_CameraTransform = &registry->Camera->transform();
}

void StarSwirl::Play() {
    // The camera may not have been registered when onStart ran, so Play looks again.
    if (!m_CameraTransform.get()) FindCamera();
    // One subscription however often it plays, so the turn speed stays the same.
    if (!m_IsSubscribed) {
        if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
            timer->OnDeltaTime.add(this, &StarSwirl::HandleDeltaTime);
            // The timer subscribed to is remembered so that Unsubscribe removes the handler from
            // that same one. If there is no timer, the flag stays false and the next Play tries
            // again.
            m_Timer = timer;
            m_IsSubscribed = true;
        }
    }
    KillFade();
    Fade(1.0f, false);
}

void StarSwirl::Stop() {
    KillFade();
    Fade(0.0f, true);
}

// Joins one alpha tween per star so that they all fade together over FADE_TIME. The tweens read
// the current alpha through the getter, and the refs guard against a star destroyed during the
// fade.
void StarSwirl::Fade(float alpha, bool unsubscribeAtEnd) {
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(this);
    for (platform::render::SpriteRenderer* star : m_StarSprites) {
        platform::Ref<platform::render::SpriteRenderer> ref = star;
        sequence.join(platform::tween::to([ref] { return ref.get() ? ref->color().a : 0.0f; },
                                          [ref](float a) {
                                              if (!ref.get()) return;
                                              platform::Color c = ref->color();
                                              c.a = a;
                                              ref->setColor(c);
                                          },
                                          alpha, FADE_TIME));
    }
    sequence.onComplete([this, unsubscribeAtEnd] {
        KillFade();
        if (unsubscribeAtEnd) Unsubscribe();
    });
    m_FadeSequence = sequence;
    // Registered sequences are released through DeltaTimeManager as well, which is why KillFade
    // uses DisposeSequence.
    DeltaTimeManager::RegisterSequence(sequence);
}

void StarSwirl::KillFade() {
    if (m_FadeSequence.isActive()) DeltaTimeManager::DisposeSequence(m_FadeSequence);
    m_FadeSequence = {};
}

void StarSwirl::Unsubscribe() {
    if (!m_IsSubscribed) return;
    if (std::shared_ptr<GameTimer> timer = m_Timer.lock())
        timer->OnDeltaTime.remove(this, &StarSwirl::HandleDeltaTime);
    m_Timer.reset();
    m_IsSubscribed = false;
}

void StarSwirl::HandleDeltaTime(float dt) {
    // The turn is multiplied on the left, so it goes around the parent's Y axis and carries the
    // pitch with it. A dt of 0.1 turns the ring by 54 degrees.
    transform().setLocalRotation(platform::angleAxis(dt * ROTATIONS_PER_SECOND * 360.0f, {0.0f, 1.0f, 0.0f}) *
                                 transform().localRotation());
    if (platform::Transform* camera = m_CameraTransform.get()) {
        // Turning the ring also turns its stars, so they are aimed at the camera again after it.
        for (platform::render::SpriteRenderer* star : m_StarSprites)
            star->transform().lookAt(camera->position());
    }
}

void StarSwirl::DisposeSelf() {
    Unsubscribe();
    KillFade();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
