#include "run/spawning/luck_poof_manager.hpp"

#include <memory>

#include "actors/character.hpp"
#include "actors/pickup.hpp"
#include "platform/core/object.hpp"
#include "platform/render/particle_system.hpp"
#include "run/modules/collision_module.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {

uint32_t SessionUID(const Pickup* pickup) {
    return pickup && pickup->Session() ? pickup->Session()->UID() : 0;
}

// A culled pickup keeps its session until the pool hands it out again.
bool IsInPlayWith(const Pickup* pickup, uint32_t uid) {
    return pickup && uid != 0 && SessionUID(pickup) == uid && !pickup->HasBeenFlaggedForCulling();
}

void SetVisualScale(Pickup& pickup, float scale) {
    if (platform::Transform* visual = pickup.Visual.get()) visual->setLocalScale(platform::Vec3(scale));
}

}  // namespace

LuckPoofManager::LuckPoofManager(Pickup* normalVuzezEdir, Pickup* multiVuzezEdir)
    : m_NormalVuzezEdir(normalVuzezEdir),
      m_MultiVuzezEdir(multiVuzezEdir),
      m_NormalUID(SessionUID(normalVuzezEdir)),
      m_MultiUID(SessionUID(multiVuzezEdir)) {
    if (normalVuzezEdir) {
        m_LuckPoof = normalVuzezEdir->object().getInChildren<platform::render::ParticleSystem>();
        if (CollisionModule* collision = normalVuzezEdir->CollisionModule())
            collision->SetIsCollidable(false);
    }
    if (multiVuzezEdir) SetVisualScale(*multiVuzezEdir, 0.0f);
    if (GameDataManager* registry = GameDataManager::Instance()) m_Character = registry->Character;
    if (std::shared_ptr<GameTimer> clock = GameTimer::Instance()) {
        clock->OnDeltaTime.add(this, &LuckPoofManager::HandleDeltaTime);
        m_IsChecking = true;
    }
}

LuckPoofManager::~LuckPoofManager() {
    DetachThresholdCheck();
}

bool LuckPoofManager::IsNormalSame() const {
    return IsInPlayWith(m_NormalVuzezEdir.get(), m_NormalUID);
}

bool LuckPoofManager::IsMultiSame() const {
    return IsInPlayWith(m_MultiVuzezEdir.get(), m_MultiUID);
}

void LuckPoofManager::HandleDeltaTime(float) {
    if (!IsNormalSame()) {
        // The ordinary pickup went back to its pool (collected, knocked away or culled): there is
        // nothing left to poof.
        DetachThresholdCheck();
        Complete();
        return;
    }
    const float characterZ = m_Character ? m_Character->VirtualPositionZ() : 0.0f;
    if (m_NormalVuzezEdir->VirtualPositionZ() - characterZ >= POOF_THRESHOLD) return;
    DetachThresholdCheck();
    Poof();
}

void LuckPoofManager::Poof() {
    m_HasPoofed = true;
    if (m_LuckPoof) m_LuckPoof->play();
    SetVisualScale(*m_NormalVuzezEdir, 0.0f);
    if (IsMultiSame()) SetVisualScale(*m_MultiVuzezEdir, 1.0f);
    if (std::shared_ptr<GameTimer> clock = GameTimer::Instance())
        m_CullID = clock->CallLaterSeconds(CULL_DELAY, [this, token = lifeToken()] {
            if (platform::isLive(token) && !IsDisposed()) HandleCullDelay();
        });
}

void LuckPoofManager::HandleCullDelay() {
    m_CullID = GameTimer::UNSET_CALL_ID;
    if (IsNormalSame()) m_NormalVuzezEdir->Cull();
    Complete();
}

void LuckPoofManager::Complete() {
    OnComplete.raiseIfAny(this);
}

void LuckPoofManager::DetachThresholdCheck() {
    if (!m_IsChecking) return;
    m_IsChecking = false;
    if (std::shared_ptr<GameTimer> clock = GameTimer::Instance())
        clock->OnDeltaTime.remove(this, &LuckPoofManager::HandleDeltaTime);
}

void LuckPoofManager::DisposeSelf() {
    if (m_CullID != GameTimer::UNSET_CALL_ID) {
        if (std::shared_ptr<GameTimer> clock = GameTimer::Instance()) clock->CancelCall(m_CullID);
        m_CullID = GameTimer::UNSET_CALL_ID;
    }
    DetachThresholdCheck();
    OnComplete.clear();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
