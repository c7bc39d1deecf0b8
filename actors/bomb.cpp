/*
 * Carries a dropped bomb from one pool checkout to its return. The run's clock adds to a lifetime
 * until the fuse length is reached, and either that or a contact leads into one guarded
 * detonation, which stops collisions and the clock, damages what is in range, spawns the effect
 * and culls the actor. A separate self-rescheduling timer reads the same lifetime to set the pace
 * of the blink. The clock subscription and the blink handle must both be released before the
 * object is used again, so reset and disposal share one clean-up.
 */
#include "actors/bomb.hpp"

#include <cmath>

#include "actors/actor_effect_spawner.hpp"
#include "actors/boss.hpp"
#include "actors/minion.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/math/math_util.hpp"
#include "player/data/user_data.hpp"
#include "player/player_host.hpp"
#include "run/constants/ability_type.hpp"
#include "run/definitions/ability_definition_extensions.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/sessions/detail/run_tuning.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

int32_t Bomb::GetDamage() const {
    const kvo::zeph::GameDataManager* registry = GameDataManager();
    if (!registry) registry = GameDataManager::Instance();
    if (!registry || !registry->GameSession || !registry->GameSession->Definition) return 0;
    const std::shared_ptr<AbilityDefinition>& bomb =
        registry->GameSession->Definition->GetAbilityDefinitionByType(AbilityType::BOMB);
    if (!bomb) return 0;
    PlayerHost* player = PlayerHost::Current();
    // Without a player, or before the user data is initialised, the level is 0 and the ability's
    // stat for level 0 is used.
    const int32_t level = player && player->UserDataIsInitialized()
                              ? player->UserData()->GetAbilityLevel(AbilityType::BOMB)
                              : 0;
    return int32_t(std::nearbyint(AbilityDefinitionExtensions::GetStatForLevel(*bomb, level)));
}

// The lifetime is not set here: ResetToPool has already put it back to 0. PulseColor comes last
// because it needs both the duration and the handle, and it shows the first blink at once.
void Bomb::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor::InitFromPool(std::move(session));
    m_HasExploded = false;
    m_PulseCount = 0;
    m_Duration = detail::RequireRunInitialSetup("Bomb").BombDuration;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        timer->OnDeltaTime.add(this, &Bomb::HandleOnDeltaTime);
        // Held weakly, so the bomb does not keep the timer alive but still unsubscribes from the
        // very one it joined.
        m_GameTimer = timer;
    }
    m_GameOver.Subscribe(GameDataManager(), [this] { HandleGameOver(); });
    m_ColorPulseHandle = velmo::UpdateHandle::Create(PULSE_HANDLE_ID);
    PulseColor();
}

// With a fuse of 2 seconds and 1.5 spent, the interval is (1 - 0.75) * 0.5 = 0.125 seconds. A
// duration of 0 or less returns early, which avoids the division.
float Bomb::PulseInterval() const {
    if (m_Duration <= 0.0f) return 0.0f;
    return (1.0f - m_CurrentLifeTime / m_Duration) * PULSE_START_INTERVAL;
}

// On the framework's scaled time: the blink goes on at its rate while the run is paused.
void Bomb::PulseColor() {
    if (!m_ColorPulseHandle) return;
    const float interval = PulseInterval();
    ++m_PulseCount;
    if (kvo::zeph::ColorAddModule* colorAdd = ColorAddModule())
        colorAdd->PulseColor(PULSE_COLOR, interval * 0.5f);
    // The callback looks the bomb up again when it fires. Once CleanUp has dropped the handle, a
    // late call stops at the check above and schedules nothing more.
    platform::Ref<Bomb> self(this);
    m_ColorPulseHandle->CallLaterSeconds(interval, [self] {
        if (Bomb* bomb = self.get()) bomb->PulseColor();
    });
}

void Bomb::HandleOnDeltaTime(float deltaTime) {
    if (m_HasExploded) return;
    m_CurrentLifeTime += deltaTime;
    if (m_CurrentLifeTime < m_Duration) return;
    m_CurrentLifeTime = m_Duration;
    Detonate(nullptr);
}

void Bomb::Explode(AbstractActor* target) {
    Detonate(target);
}

void Bomb::Detonate(AbstractActor* directHitTarget) {
    if (m_HasExploded) return;
    // Set before the damage is dealt, because that runs other actors' code, and a way back into
    // Explode must find the bomb already spent.
    m_HasExploded = true;
    if (kvo::zeph::CollisionModule* collision = CollisionModule()) collision->SetIsCollidable(false);
    UnsubscribeFromClock();
    DealSplashDamage(directHitTarget);
    CreateExplosionEffect();
    Cull();
}

void Bomb::DealSplashDamage(AbstractActor* directHitTarget) {
    const kvo::zeph::GameDataManager* registry = GameDataManager();
    if (!registry) return;
    const InitialSetupDefinition& setup = detail::RequireRunInitialSetup("Bomb");
    const platform::Vec3 here = transform().position();
    auto inRange = [&](const AbstractActor& actor) {
        return platform::distance(here, actor.transform().position()) <= setup.BombRadius;
    };
    Boss* boss = registry->Boss.get();
    // The actor hit directly is left out here and in the loop below, since its contact already
    // dealt the bomb's own damage.
    if (boss && boss != directHitTarget && inRange(*boss))
        boss->TakeHitFromBombSplash(setup.BombSplashDamage);
    if (!registry->GameplayDirector) return;
    for (AbstractActor* actor : registry->GameplayDirector->GetActorsOfType(ActorType::MINION)) {
        auto* minion = dynamic_cast<Minion*>(actor);
        if (!minion || actor == directHitTarget || !inRange(*minion)) continue;
        minion->TakeHitFromBombSplash(setup.BombSplashDamage);
    }
}

void Bomb::CreateExplosionEffect() {
    const float speed = detail::RequireRunInitialSetup("Bomb").InitialCharacterSpeed *
                        DifficultyScaling::CharacterSpeedMultiplier();
    ActorEffectSpawner::Spawn(*this, EXPLOSION_EFFECT_ID, VirtualPosition(), speed);
}

// Leaves without going through Detonate, so the game over deals no splash damage.
void Bomb::HandleGameOver() {
    ActorEffectSpawner::SpawnPoof(*this, PoofSize::SMALL);
    Cull();
}

void Bomb::Cull() {
    if (kvo::zeph::CollisionModule* collision = CollisionModule()) collision->SetIsCollidable(false);
    AbstractActor::Cull();
}

void Bomb::UnsubscribeFromClock() {
    if (std::shared_ptr<GameTimer> timer = m_GameTimer.lock())
        timer->OnDeltaTime.remove(this, &Bomb::HandleOnDeltaTime);
    m_GameTimer.reset();
}

// Can run at reset and again at disposal: what is released is also emptied, so the second pass
// finds nothing to release.
void Bomb::CleanUp() {
    m_GameOver.Unsubscribe();
    UnsubscribeFromClock();
    if (m_ColorPulseHandle) {
        m_ColorPulseHandle->Dispose();
        m_ColorPulseHandle.reset();
    }
}

void Bomb::ResetToPool() {
    m_CurrentLifeTime = 0.0f;
    CleanUp();
    AbstractActor::ResetToPool();
}

void Bomb::DisposeSelf() {
    CleanUp();
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
