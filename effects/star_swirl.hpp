#pragma once
// The ring of stars that circles a stunned character's head. It turns on the run clock while it
// plays and fades its stars in and out.
#include <memory>
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace platform {
class Transform;
}
namespace platform::render {
class SpriteRenderer;
}

namespace kvo::zeph {

class GameTimer;

class StarSwirl : public velmo::VBehaviour {
public:
    static constexpr float FADE_TIME = 0.25f;
    static constexpr float ROTATIONS_PER_SECOND = 1.5f;
    static constexpr float PITCH = 15.0f;

    float Radius = 0.6f;

    void onCreate() override;
    void onStart() override;

    // Subscribes the turn once and fades the stars in.
    void Play();
    // Fades the stars out; the turn stops when the fade ends.
    void Stop();

    bool IsTurning() const { return m_IsSubscribed; }
    const std::vector<platform::render::SpriteRenderer*>& StarSprites() const { return m_StarSprites; }

protected:
    void DisposeSelf() override;

private:
    void FindCamera();
    void Fade(float alpha, bool unsubscribeAtEnd);
    void KillFade();
    void Unsubscribe();
    void HandleDeltaTime(float dt);

    std::vector<platform::render::SpriteRenderer*> m_StarSprites;
    platform::tween::Sequence m_FadeSequence;
    platform::Ref<platform::Transform> m_CameraTransform;
    bool m_IsSubscribed = false;
    std::weak_ptr<GameTimer> m_Timer;
};

}  // namespace kvo::zeph
