#pragma once
// One luck spawn's pair of pickups at one spot: the ordinary one the player sees and the bigger
// one that can be collected. When the pair comes near the character a poof plays and the bigger
// one shows in place of the ordinary one, which culls a little later. Each pickup is pooled, so
// the manager acts on it only while it still carries the session it had at the start.
#include <cstdint>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"

namespace platform::render {
class ParticleSystem;
}

namespace kvo::zeph {

class Character;
class Pickup;

class LuckPoofManager : public velmo::VAbstractDisposable {
public:
    // Virtual-Z distance between the ordinary pickup and the character below which it poofs.
    static constexpr float POOF_THRESHOLD = 7.0f;
    // Seconds of run time between the poof and the cull.
    static constexpr float CULL_DELAY = 3.0f;

    LuckPoofManager(Pickup* normalVuzezEdir, Pickup* multiVuzezEdir);
    ~LuckPoofManager() override;

    platform::Event<LuckPoofManager*> OnComplete;

    bool HasPoofed() const { return m_HasPoofed; }
    uint32_t CullID() const { return m_CullID; }

protected:
    void DisposeSelf() override;

private:
    void HandleDeltaTime(float deltaTime);
    void Poof();
    void HandleCullDelay();
    void Complete();
    void DetachThresholdCheck();
    // The pickup is still in play with the session it had when the pair was made.
    bool IsNormalSame() const;
    bool IsMultiSame() const;

    platform::Ref<Pickup> m_NormalVuzezEdir;
    platform::Ref<Pickup> m_MultiVuzezEdir;
    uint32_t m_NormalUID = 0;
    uint32_t m_MultiUID = 0;
    platform::Ref<platform::render::ParticleSystem> m_LuckPoof;
    platform::Ref<Character> m_Character;
    uint32_t m_CullID = 0;
    bool m_IsChecking = false;
    bool m_HasPoofed = false;
};

}  // namespace kvo::zeph
