#pragma once
// Relays the character model's animation events: the clips call its methods by name, it plays
// their sounds and raises the game's events.
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"

namespace kvo::zeph {

class CharacterEventActions : public velmo::VBehaviour {
public:
    static constexpr const char* FOOTSTEP_SFX = "CharacterStep.asset";
    static constexpr const char* JUMP_SFX = "CharacterJump.asset";
    static constexpr const char* JUMP_LAND_SFX = "CharacterJumpLand.asset";
    static constexpr const char* DEATH_OBSTACLE_SFX = "CharacterDeathObstacle.asset";
    static constexpr const char* DEATH_FALL_OVER_SFX = "CharacterDeathFallOver.asset";

    platform::Event<> OnCharacterJumpStarted;
    platform::Event<> OnCharacterJumpCompleted;
    platform::Event<> OnCharacterButtStompIntroCompleted;
    platform::Event<> OnCharacterButtStompCompleted;
    platform::Event<> OnCharacterChangeLaneStarted;
    platform::Event<> OnCharacterWeaponPickUp;
    platform::Event<> OnCharacterWeaponThrow;
    platform::Event<> OnCharacterDeathByObstacleComplete;
    platform::Event<> OnCharacterDeathByBossComplete;
    platform::Event<> OnCharacterThrown;
    platform::Event<> OnCharacterHideShadow;
    platform::Event<> OnCharacterStopMoving;
    // The face trigger.
    platform::Event<const std::string&> OnCharacterFaceChange;

    void onAnimationEvent(const platform::anim::AnimationEvent& event) override;

    // The event methods the clips name; an unknown name is ignored.
    void Invoke(const std::string& method);

    void OnFootStepPlaySFX01() { ActualPlaySFXFootprint(); }
    void OnFootStepPlaySFX02() { ActualPlaySFXFootprint(); }
    void OnJumpStarted();
    void OnJumpCompleted() { OnCharacterJumpCompleted.raise(); }
    void OnButtStompIntroCompleted() { OnCharacterButtStompIntroCompleted.raise(); }
    void OnButtStompCompleted() { OnCharacterButtStompCompleted.raise(); }
    void OnJumpLandedPlaySFX();
    void OnChangeLane() { OnCharacterChangeLaneStarted.raise(); }
    void OnWeaponPickUp() { OnCharacterWeaponPickUp.raise(); }
    void OnWeaponThrow() { OnCharacterWeaponThrow.raise(); }
    void OnDeathByObstaclePlaySFX();
    void OnDeathByObstacleComplete() { OnCharacterDeathByObstacleComplete.raise(); }
    void OnDeathBossImpactPlaySFX() {}
    void OnDeathBossFallPlaySFX();
    void OnDeathByBossComplete() { OnCharacterDeathByBossComplete.raise(); }
    void OnFaceChangeHurt() { OnCharacterFaceChange.raise("Hurt_Face"); }
    void OnFaceChangeScared() { OnCharacterFaceChange.raise("Scared_Face"); }
    void OnThrown() { OnCharacterThrown.raise(); }
    void OnHideShadow() { OnCharacterHideShadow.raise(); }
    void OnStopMoving() { OnCharacterStopMoving.raise(); }

    // Drops every listener of the thirteen events.
    void DisposeActions();

    // The footstep plays only in a run whose boss is in play, with the character before the rig.
    bool ShouldPlayFootstep() const;

protected:
    void DisposeSelf() override;

private:
    void ActualPlaySFXFootprint();
};

}  // namespace kvo::zeph
