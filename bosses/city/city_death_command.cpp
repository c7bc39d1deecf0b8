/*
 * Fills the staged death with the City boss's timings and replaces its step after the angry phase
 * with a chain of turns. Each turn starts in the callback of the one before, and the chain ends by
 * starting the lose animation. The later slow-down adds a camera shake to the shared handling.
 */
#include "bosses/city/city_death_command.hpp"

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

CityDeathCommand::CityDeathCommand()
    : BossStagedDeathCommand({.AnimationSpeed = LOSE_ANIMATION_SPEED,
                              .BossSlowDownDuration = BOSS_STOP_DURATION,
                              .CompleteWait = COMPLETE_DELAY,
                              .DeathDistance = DEATH_DISTANCE,
                              .DeathMoveSpeed = DEATH_SPEED,
                              .SlowDownEase = Ease::InOutQuad}) {}

void CityDeathCommand::HandleOnGetAngryComplete() {
    UnsubscribeAngry();
    BossCommandActions::SetFace(Boss(), BossAnimationConstants::TRIGGER_FACE_HURT_FACE);
    BossCommandActions::PlayOneShot(DEATH_SFX, AudioGroup::SFX);
    Orient(SHAKE_TURN_DEGREES, SHAKE_TURN_SPEED_MULTIPLIER, Ease::OutQuint, [this] {
        // The boss is fetched again because this runs later, once the first turn has ended, and it
        // may be gone by then.
        if (kvo::zeph::Boss* dying = Boss()) dying->DeathByCharacter();
        Orient(-SHAKE_TURN_DEGREES, SHAKE_TURN_SPEED_MULTIPLIER, Ease::InOutQuint, [this] {
            Orient(SHAKE_TURN_DEGREES, SHAKE_TURN_SPEED_MULTIPLIER, Ease::InOutQuint, [this] {
                // The targets run 20, -20, 20 and then 0 degrees; this last turn has no callback,
                // so the lose animation starts alongside it.
                Orient(0.0f, SHAKE_TURN_SPEED_MULTIPLIER, Ease::InQuint);
                PlayLose();
            });
        });
    });
}

void CityDeathCommand::HandleOnDeathSlowDown() {
    if (kvo::zeph::CameraRig* camera = CameraRig())
        camera->ShakeOnce(CameraRig::ShakeIntensity::MODERATE, 1.0f);
    BossStagedDeathCommand::HandleOnDeathSlowDown();
}

}  // namespace kvo::zeph
