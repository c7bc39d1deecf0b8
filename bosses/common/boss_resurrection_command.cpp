/*
 * Brings a boss back to life as a chain of events rather than on a fixed timeline. ExecuteActual
 * pauses the music and asks the camera rig for the opening view; the end of that transition, or
 * the finding that none will come, sets the resurrection trigger on the boss. From there the
 * boss's animation events drive the handlers, until the completion event resumes the music and
 * completes the command. The relay subscriptions last from construction to DisposeSelf, while the
 * one on the rig covers just the opening transition.
 */
#include "bosses/common/boss_resurrection_command.hpp"

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

namespace {
using Anim = BossAnimationConstants;

// Without a current RunHost this does nothing, so the rest of the command does not depend on there
// being music to control.
void Music(bool resume) {
    RunHost* host = RunHost::Current();
    if (!host) return;
    if (resume)
        host->ResumeMusicTrack(RunHost::MusicPlayMode::LONG_FADE_IN);
    else
        host->PauseMusicTrack(RunHost::MusicPlayMode::SHORT_FADE_IN);
}
}  // namespace

BossResurrectionCommand::BossResurrectionCommand() {
    // The relay is kept in a member so that DisposeSelf removes the handlers from the same object
    // they were added to, without asking the boss for it again.
    m_Relay = Boss() ? Boss()->AnimationEvents() : nullptr;
    if (BossEventActions* relay = m_Relay.get()) {
        relay->OnBossResurrectionStart.add(this, &BossResurrectionCommand::HandleOnResurrectionStart);
        relay->OnBossResurrectionTwitching.add(this, &BossResurrectionCommand::HandleOnResurrectionTwitching);
        relay->OnBossResurrectionAnticipate.add(this,
                                                &BossResurrectionCommand::HandleOnResurrectionAnticipate);
        relay->OnBossResurrectionFloating.add(this, &BossResurrectionCommand::HandleOnResurrectionFloating);
        relay->OnBossResurrectionReviving.add(this, &BossResurrectionCommand::HandleOnResurrectionReviving);
        relay->OnBossResurrectionComplete.add(this, &BossResurrectionCommand::HandleOnResurrectionComplete);
    }
}

BossResurrectionCommand::~BossResurrectionCommand() = default;

void BossResurrectionCommand::ExecuteActual() {
    Music(false);
    m_GameDataManager = GameDataManager::Instance();
    m_CameraRig = m_GameDataManager ? m_GameDataManager->CameraRig.get() : nullptr;
    CameraRig* rig = m_CameraRig.get();
    // A rig already framing the start, or one that cannot frame it, sends no transition's end:
    // the resurrection goes on at once.
    if (!rig || rig->ActiveMode() == CameraMode::BOSS_RESURRECT_PRE_START) {
        HandleOnTransitionComplete();
        return;
    }
    // Subscribing comes before the transition is requested, so that an end reported from inside
    // TransitionToMode is not missed.
    rig->OnTransitionComplete.add(this, &BossResurrectionCommand::HandleOnTransitionComplete);
    m_IsSubscribedToCameraRig = true;
    rig->TransitionToMode(CameraMode::BOSS_RESURRECT_PRE_START, Boss(), false);
    // The flag still being set means the handler has not run yet. If the rig then did not take the
    // mode, or took it without a running transition, no end is to be expected and the handler is
    // called by hand. If the handler already ran inside TransitionToMode, the flag is false and
    // the intro is not started twice.
    if (m_IsSubscribedToCameraRig &&
        (rig->ActiveMode() != CameraMode::BOSS_RESURRECT_PRE_START || !rig->IsTransitioning()))
        HandleOnTransitionComplete();
}

void BossResurrectionCommand::HandleOnTransitionComplete() {
    // The subscription goes first because the rig changes mode several more times during the
    // resurrection, and the end of a later transition must not replay the intro sound and trigger.
    UnsubscribeCameraRig();
    // A transition may end when the command is no longer executing; the boss must not be triggered
    // then.
    if (State() != velmo::CommandStateEnum::EXECUTING) return;
    BossCommandActions::PlayOneShot(INTRO_SFX, AudioGroup::SFX);
    BossCommandActions::SetTrigger(Boss(), Anim::TRIGGER_RESURRECTION);
}

void BossResurrectionCommand::HandleOnResurrectionStart() {
    BossCommandActions::PlayOneShot(MIDDLE_SFX, AudioGroup::SFX);
    BossCommandActions::TransitionCamera(CameraMode::BOSS_RESURRECT_START, Boss());
}

void BossResurrectionCommand::HandleOnResurrectionTwitching() {
    BossCommandActions::TransitionCamera(CameraMode::BOSS_RESURRECT_TWITCH, Boss());
}

void BossResurrectionCommand::HandleOnResurrectionAnticipate() {
    BossCommandActions::TransitionCamera(CameraMode::BOSS_RESURRECT_ANTICIPATE, Boss());
}

void BossResurrectionCommand::HandleOnResurrectionFloating() {
    BossCommandActions::TransitionCamera(CameraMode::BOSS_RESURRECT_FLOATING, Boss());
}

void BossResurrectionCommand::HandleOnResurrectionReviving() {
    BossCommandActions::TransitionCamera(CameraMode::BOSS_RESURRECT_REVIVING, Boss());
    // The rig is fetched anew and may be null, in which case the shake is skipped and the face
    // still changes.
    if (CameraRig* rig = BossCommandActions::RunCameraRig())
        rig->ShakeForDuration(CameraRig::ShakeIntensity::STRONG, REVIVING_SHAKE_DURATION, 1.0f);
    BossCommandActions::SetFace(Boss(), Anim::TRIGGER_FACE_ANGRY_FACE);
}

void BossResurrectionCommand::HandleOnResurrectionComplete() {
    // The handler is attached from construction on, so the event can arrive while this command is
    // not executing. The check keeps it from resuming the music or completing the command then.
    if (State() != velmo::CommandStateEnum::EXECUTING) return;
    Music(true);
    CompleteCommand();
}

// Can be called repeatedly: the flag lets only the first call after a subscription reach the rig.
// Both the transition handler and DisposeSelf rely on this.
void BossResurrectionCommand::UnsubscribeCameraRig() {
    if (!m_IsSubscribedToCameraRig) return;
    m_IsSubscribedToCameraRig = false;
    if (CameraRig* rig = m_CameraRig.get())
        rig->OnTransitionComplete.remove(this, &BossResurrectionCommand::HandleOnTransitionComplete);
}

void BossResurrectionCommand::DisposeSelf() {
    // Has to run before m_CameraRig is cleared below, since it reads the rig from that member.
    UnsubscribeCameraRig();
    if (BossEventActions* relay = m_Relay.get()) {
        relay->OnBossResurrectionStart.remove(this, &BossResurrectionCommand::HandleOnResurrectionStart);
        relay->OnBossResurrectionTwitching.remove(this,
                                                  &BossResurrectionCommand::HandleOnResurrectionTwitching);
        relay->OnBossResurrectionAnticipate.remove(this,
                                                   &BossResurrectionCommand::HandleOnResurrectionAnticipate);
        relay->OnBossResurrectionFloating.remove(this,
                                                 &BossResurrectionCommand::HandleOnResurrectionFloating);
        relay->OnBossResurrectionReviving.remove(this,
                                                 &BossResurrectionCommand::HandleOnResurrectionReviving);
        relay->OnBossResurrectionComplete.remove(this,
                                                 &BossResurrectionCommand::HandleOnResurrectionComplete);
    }
    m_Relay = nullptr;
    m_CameraRig = nullptr;
    m_GameDataManager = nullptr;
    BossBaseCommand::DisposeSelf();
}

}  // namespace kvo::zeph
