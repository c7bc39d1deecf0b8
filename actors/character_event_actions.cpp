/*
 * Turns the name carried by an animation event into a member call through a lookup table; the
 * called method then plays a sound, raises one of this object's events, or does both. Footsteps
 * are first checked against the state of the run, while the jump, landing and death sounds play
 * without a check here. Listeners live in the object's own events, so disposal empties those
 * before the base class is disposed.
 */
#include "actors/character_event_actions.hpp"

#include <unordered_map>

#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/run_host.hpp"
#include "platform/anim/animation_event.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

void CharacterEventActions::onAnimationEvent(const platform::anim::AnimationEvent& event) {
    Invoke(event.name);
}

// Looks the name up and calls the method on this object; it takes a plain string, so code without
// an animation event can trigger the same actions.
void CharacterEventActions::Invoke(const std::string& method) {
    using Action = void (CharacterEventActions::*)();
    // Built on the first call and shared by all instances, which works because it stores member
    // pointers and no object. The keys must match the names in the clips exactly, so a renamed
    // method keeps its old key unless the clips change too, and a new event method does nothing
    // from a clip until it is listed here.
    static const std::unordered_map<std::string, Action> methods = {
        {"OnFootStepPlaySFX01", &CharacterEventActions::OnFootStepPlaySFX01},
        {"OnFootStepPlaySFX02", &CharacterEventActions::OnFootStepPlaySFX02},
        {"OnJumpStarted", &CharacterEventActions::OnJumpStarted},
        {"OnJumpCompleted", &CharacterEventActions::OnJumpCompleted},
        {"OnButtStompIntroCompleted", &CharacterEventActions::OnButtStompIntroCompleted},
        {"OnButtStompCompleted", &CharacterEventActions::OnButtStompCompleted},
        {"OnJumpLandedPlaySFX", &CharacterEventActions::OnJumpLandedPlaySFX},
        {"OnChangeLane", &CharacterEventActions::OnChangeLane},
        {"OnWeaponPickUp", &CharacterEventActions::OnWeaponPickUp},
        {"OnWeaponThrow", &CharacterEventActions::OnWeaponThrow},
        {"OnDeathByObstaclePlaySFX", &CharacterEventActions::OnDeathByObstaclePlaySFX},
        {"OnDeathByObstacleComplete", &CharacterEventActions::OnDeathByObstacleComplete},
        {"OnDeathBossImpactPlaySFX", &CharacterEventActions::OnDeathBossImpactPlaySFX},
        {"OnDeathBossFallPlaySFX", &CharacterEventActions::OnDeathBossFallPlaySFX},
        {"OnDeathByBossComplete", &CharacterEventActions::OnDeathByBossComplete},
        {"OnFaceChangeHurt", &CharacterEventActions::OnFaceChangeHurt},
        {"OnFaceChangeScared", &CharacterEventActions::OnFaceChangeScared},
        {"OnThrown", &CharacterEventActions::OnThrown},
        {"OnHideShadow", &CharacterEventActions::OnHideShadow},
        {"OnStopMoving", &CharacterEventActions::OnStopMoving},
    };
    auto it = methods.find(method);
    if (it != methods.end()) (this->*(it->second))();
}

namespace {
// The cue keys as strings made once, not a heap string at every play.
const std::string FOOTSTEP_KEY(CharacterEventActions::FOOTSTEP_SFX);
const std::string JUMP_KEY(CharacterEventActions::JUMP_SFX);
const std::string JUMP_LAND_KEY(CharacterEventActions::JUMP_LAND_SFX);
}  // namespace

// The sound is requested before the event is raised, so it doesn't depend on what the listeners
// do.
void CharacterEventActions::OnJumpStarted() {
    RunHost::PlaySFX(JUMP_KEY);
    OnCharacterJumpStarted.raise();
}

void CharacterEventActions::OnJumpLandedPlaySFX() {
    RunHost::PlaySFX(JUMP_LAND_KEY);
}

void CharacterEventActions::OnDeathByObstaclePlaySFX() {
    RunHost::PlaySFX(DEATH_OBSTACLE_SFX);
}

void CharacterEventActions::OnDeathBossFallPlaySFX() {
    RunHost::PlaySFX(DEATH_FALL_OVER_SFX);
}

// Each pointer is tested before it is followed, and a missing link anywhere means silence, so a
// step event that arrives while a run is being set up or torn down is harmless.
bool CharacterEventActions::ShouldPlayFootstep() const {
    // Looked up at each step: a pooled model outlives the registry it was made under.
    const GameDataManager* current = GameDataManager::Instance();
    if (!GameSession::IS_IN_GAME || !current) return false;
    const GameDataManager& registry = *current;
    if (!registry.GameSession || !registry.GameSession->BossSession) return false;
    const Character* character = registry.Character.get();
    const CameraRig* rig = registry.CameraRig.get();
    if (!character || !rig) return false;
    // These three states silence the steps; a state added to BossState later falls to the default
    // and lets them sound.
    switch (registry.GameSession->BossSession->State()) {
        case BossState::RESSURECT_BACK_INTO_PLAY:
        case BossState::DYING:
        case BossState::DEAD:
            return false;
        default:
            break;
    }
    // The comparison is strict: a character at 10 with the rig at 12 is heard, but at 12 or beyond
    // it is silent.
    return character->VirtualPositionZ() < rig->VirtualPositionZ();
}

// Both footstep events end here, so they share one cue and one condition.
void CharacterEventActions::ActualPlaySFXFootprint() {
    if (ShouldPlayFootstep()) RunHost::PlaySFX(FOOTSTEP_KEY);
}

// An event added to the class needs its own line here, or its listeners stay attached after
// disposal.
void CharacterEventActions::DisposeActions() {
    OnCharacterJumpStarted.clear();
    OnCharacterJumpCompleted.clear();
    OnCharacterButtStompIntroCompleted.clear();
    OnCharacterButtStompCompleted.clear();
    OnCharacterChangeLaneStarted.clear();
    OnCharacterWeaponPickUp.clear();
    OnCharacterWeaponThrow.clear();
    OnCharacterDeathByObstacleComplete.clear();
    OnCharacterDeathByBossComplete.clear();
    OnCharacterThrown.clear();
    OnCharacterHideShadow.clear();
    OnCharacterStopMoving.clear();
    OnCharacterFaceChange.clear();
}

void CharacterEventActions::DisposeSelf() {
    DisposeActions();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
