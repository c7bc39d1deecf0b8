#pragma once
// Shared by the effects that play a particle system and complete after a delay on an update
// handle of their own.
#include <memory>
#include <string>

#include "effects/abstract_effect.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/particle_system.hpp"

namespace velmo {
class UpdateHandle;
}  // namespace velmo

namespace kvo::zeph {

class ParticleBurstEffect : public AbstractEffect {
public:
    bool HasPendingHandle() const { return m_Handle != nullptr; }

protected:
    // A new handle under the name that calls back once after the delay, then is disposed.
    void CallAfter(const std::string& handleName, float seconds, std::function<void()> callback);
    void DisposeHandle();
    void DisposeSelf() override;

private:
    std::shared_ptr<velmo::UpdateHandle> m_Handle;
};

}  // namespace kvo::zeph
