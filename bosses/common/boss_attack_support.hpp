#pragma once
// What the worlds' attacks look up in the run: lane offsets, the character, and the projectiles,
// effects and beams they make from the content by id.
#include <array>
#include <memory>
#include <string>

#include "run/constants/lane.hpp"
#include "run/sessions/lane_target.hpp"

namespace kvo::zeph {

class BeamWeaponDefinition;
class BeamWeaponSession;
class Character;
class Effect;
class Projectile;
class ProjectileModifierVO;

class BossAttackSupport {
public:
    BossAttackSupport() = delete;

    // The lane's lateral offset in the run's set-up; 0 without a run.
    static float LaneOffset(Lane lane);
    // The lane of a lane target: LEFT_… LEFT, RIGHT_… RIGHT, anything else MIDDLE.
    static Lane LaneOf(LaneTarget target);
    static Character* RunCharacter();

    // A projectile of the content's id with the modifier, in the lane at the height, the id's
    // spawn range behind the character. An id the content does not have throws
    // std::invalid_argument naming it and the caller.
    static Projectile* SpawnProjectile(const char* caller, const std::string& id,
                                       std::shared_ptr<ProjectileModifierVO> modifier, Lane lane,
                                       float height);
    // An effect of the content's id at the position, travelling at the speed; the same failure.
    static Effect* SpawnEffect(const char* caller, const std::string& id, float virtualX, float virtualZ,
                               float speed);
    // The content's beam of the id; the same failure.
    static std::shared_ptr<BeamWeaponDefinition> RequireBeam(const char* caller, const std::string& id);
    struct BeamValues {
        float BeamSpeed;
        float LifetimeLengthTarget;
        float VisibleLengthTarget;
        float CullingLengthTarget;
        float RotationZSpeedDegreesPerSecond;
        const char* WeaponSpawnID;
    };
    // A session of the content's beam with the default callbacks and the values.
    static std::shared_ptr<BeamWeaponSession> MakeBeamSession(const char* caller, const std::string& id,
                                                              const BeamValues& values);

    // The three lanes in a random order, as ground and air targets of the same lane at each index.
    static void EstablishShotSequence(std::array<LaneTarget, 3>& groundLaneOrder,
                                      std::array<LaneTarget, 3>& airLaneOrder);
};

}  // namespace kvo::zeph
