/*
 * Hosts a pooled visual effect on an actor. Placement finds the effect under Visual, hooks its
 * completion and queues its start for the next frame; updates then drive it, and completion culls
 * the actor. Going back to the pool and disposal both pass through ReleaseEffect, which cancels a
 * queued start and unhooks the completion before the base class cleans up.
 */
#include "actors/effect.hpp"

#include "effects/abstract_effect.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/object.hpp"
#include "run/definitions/effect_definition.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

Effect::~Effect() = default;

platform::Transform* Effect::Root() const {
    return GameDataManager() ? GameDataManager()->EffectRoot.get() : nullptr;
}

const std::string& Effect::CurrentEffectID() const {
    static const std::string none;
    auto session = std::dynamic_pointer_cast<EffectSession>(Session());
    if (!session) return none;
    const auto& definition = session->AbstractActorSession::Definition();
    return definition ? definition->ID : none;
}

void Effect::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor::InitFromPool(std::move(session));
    m_IsEffectActive = true;
    m_Effect = Visual ? Visual->object().getInChildren<AbstractEffect>() : nullptr;
    if (m_Effect) {
        if (Position) Position->setLocalPosition(m_Effect->Offset());
        m_Effect->OnComplete.add(this, &Effect::HandleEffectComplete);
    }
    // The spawner positions the actor first; the effect plays on the next frame.
    m_PlayToken = std::make_shared<bool>(true);
    // The callback holds only a weak token: ReleaseEffect or a newer placement drops the shared
    // one, so a start queued earlier finds it expired. The Ref covers the other case, an actor
    // destroyed before the next frame.
    std::weak_ptr<bool> token = m_PlayToken;
    platform::Ref<Effect> self(this);
    velmo::UpdateHandle::CallNextFrame([self, token] {
        if (token.expired() || !self) return;
        self->PlayEffect();
    });
    // Gravity is set on each placement, off as well as on, because the pooled actor may last have
    // carried an effect of the other sort.
    if (kvo::zeph::GravityModule* gravity = GravityModule()) {
        const std::string& id = CurrentEffectID();
        gravity->SetIsEnabled(id == BOSS_TELEGRAPH_TARGET_ID || id == MINION_TELEGRAPH_TARGET_ID);
    }
}

void Effect::PlayEffect() {
    if (!m_IsEffectActive || !m_Effect) return;
    m_Effect->Play();
}

void Effect::UpdateSelf(float deltaTime) {
    if (m_Effect && m_IsEffectActive) m_Effect->UpdateEffect(deltaTime);
    AbstractActor::UpdateSelf(deltaTime);
}

void Effect::ReleaseEffect() {
    m_IsEffectActive = false;
    m_PlayToken.reset();
    if (m_Effect && !m_Effect->isDestroyed())
        m_Effect->OnComplete.remove(this, &Effect::HandleEffectComplete);
    m_Effect = nullptr;
}

void Effect::ResetToPool() {
    ReleaseEffect();
    AbstractActor::ResetToPool();
}

void Effect::DisposeSelf() {
    if (m_Effect) ReleaseEffect();
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
