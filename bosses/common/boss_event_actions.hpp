#pragma once
// Relays the boss model's animation events: the clips name its methods, each raises its event for
// the boss and its commands.
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"

namespace kvo::zeph {

class BossEventActions : public velmo::VBehaviour {
public:
    platform::Event<> OnBossRangeChangeStart;
    platform::Event<> OnBossRangeChangeComplete;
    platform::Event<> OnBossEnableAttackCollision;
    platform::Event<> OnBossDisableAttackCollision;
    platform::Event<> OnBossAttackComplete;
    platform::Event<> OnBossTelegraphLoopStart;
    platform::Event<> OnBossGetHitStart;
    platform::Event<> OnBossGetHitComplete;
    platform::Event<> OnBossAttackLoopStart;
    platform::Event<> OnBossGetAngryStart;
    platform::Event<> OnBossGetAngryComplete;
    platform::Event<> OnBossRunawaySlowDown;
    platform::Event<> OnBossRunawayComplete;
    platform::Event<> OnBossDeathStart;
    platform::Event<> OnBossDeathEyes;
    platform::Event<> OnBossDeathSlowDown;
    platform::Event<> OnBossDeathComplete;
    platform::Event<> OnBossResurrectionStart;
    platform::Event<> OnBossResurrectionTwitching;
    platform::Event<> OnBossResurrectionAnticipate;
    platform::Event<> OnBossResurrectionFloating;
    platform::Event<> OnBossResurrectionReviving;
    platform::Event<> OnBossResurrectionComplete;
    platform::Event<> OnBossSpawnProjectile;
    platform::Event<> OnBossThrowProjectile;
    platform::Event<> OnBossStopMoving;

    void onAnimationEvent(const platform::anim::AnimationEvent& event) override;

    // The event methods the clips name; an unknown name is ignored. False when nothing handled it.
    virtual bool Invoke(const std::string& method);

    // Drops every listener of the relay's events.
    virtual void DisposeActions();

protected:
    void DisposeSelf() override;
};

}  // namespace kvo::zeph
