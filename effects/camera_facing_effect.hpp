#pragma once
// Shared by the effects that turn to the run's camera every frame on an update handle of their
// own while a sequence on the run clock plays them.
#include <memory>
#include <string>

#include "effects/abstract_effect.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/camera.hpp"
#include "platform/tween/sequence.hpp"

namespace velmo {
class UpdateHandle;
}  // namespace velmo

namespace kvo::zeph {

class CameraFacingEffect : public AbstractEffect {
public:
    bool HasUpdateHandle() const { return m_UpdateHandle != nullptr; }

protected:
    // The camera of the run registry.
    void TakeCamera();
    // A handle under the name whose every frame calls Face.
    void StartFacing(const std::string& handleName);
    virtual void Face() {}
    // Removes the per-frame update and disposes the handle.
    void StopFacing();
    // The new sequence, targeted at this effect; the last one is killed.
    platform::tween::Sequence NewSequence();
    void KillSequence();

    void onDisable() override;
    void DisposeSelf() override;

    platform::tween::Sequence m_PlaySequence;
    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    platform::Ref<platform::render::Camera> m_GameCamera;
};

}  // namespace kvo::zeph
