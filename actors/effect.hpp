#pragma once
// The actor that carries a visual effect along the track: it plays the effect one frame after it
// was placed, drives it every update and culls itself when the effect completes.
#include <memory>
#include <string>

#include "actors/abstract_actor.hpp"

namespace kvo::zeph {

class AbstractEffect;

class Effect : public AbstractActor {
public:
    static constexpr const char* BOSS_TELEGRAPH_TARGET_ID = "effect_boss_telegraph_target";
    static constexpr const char* MINION_TELEGRAPH_TARGET_ID = "effect_minion_telegraph_target";

    ~Effect() override;

    // Transforms of the template.
    platform::Ref<platform::Transform> Position;
    platform::Ref<platform::Transform> Orientation;

    ActorType Type() const override { return ActorType::EFFECT; }
    platform::Transform* Root() const override;

    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void ResetToPool() override;
    void UpdateSelf(float deltaTime) override;

    // Plays the hosted effect while the actor is still in play.
    void PlayEffect();
    AbstractEffect* EffectComponent() const { return m_Effect; }
    bool IsEffectActive() const { return m_IsEffectActive; }
    // The ID of the session's effect definition.
    const std::string& CurrentEffectID() const;

protected:
    void DisposeSelf() override;

private:
    void ReleaseEffect();
    void HandleEffectComplete() { Cull(); }

    AbstractEffect* m_Effect = nullptr;
    bool m_IsEffectActive = false;
    // Each placement's own guard: a play asked for by an earlier placement does nothing.
    std::shared_ptr<bool> m_PlayToken;
};

}  // namespace kvo::zeph
