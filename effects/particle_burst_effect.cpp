#include "effects/particle_burst_effect.hpp"

#include "framework/delayed/update_handle.hpp"

namespace kvo::zeph {

void ParticleBurstEffect::CallAfter(const std::string& handleName, float seconds,
                                    std::function<void()> callback) {
    DisposeHandle();
    m_Handle = velmo::UpdateHandle::Create(handleName);
    platform::Ref<ParticleBurstEffect> self(this);
    m_Handle->CallLaterSeconds(seconds, [self, callback = std::move(callback)] {
        if (!self) return;
        self->DisposeHandle();
        callback();
    });
}

void ParticleBurstEffect::DisposeHandle() {
    if (!m_Handle) return;
    std::shared_ptr<velmo::UpdateHandle> handle = std::move(m_Handle);
    handle->Dispose();
    // The handle may be running the call that disposed it; it is freed on the next frame.
    velmo::UpdateHandle::CallNextFrame([handle] {});
}

void ParticleBurstEffect::DisposeSelf() {
    DisposeHandle();
    AbstractEffect::DisposeSelf();
}

}  // namespace kvo::zeph
