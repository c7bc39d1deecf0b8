#pragma once
// Hands out engine audio source adapters and takes them back. A permanent adapter belongs to the
// caller until Release; a one-shot adapter returns by itself when its playback stops. The most
// recently released adapter is the first to be reused.
#include <cstdint>
#include <memory>

#include "framework/audio/cue_definition.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "framework/collections/pool.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

namespace velmo::engine_audio {

class EngineAudioSourceAdapterPool : public VAbstractDisposable {
public:
    // Makes the container object "[EngineAudioSourceAdapterPool]", kept across scene loads.
    explicit EngineAudioSourceAdapterPool(platform::Transform* parent = nullptr);
    ~EngineAudioSourceAdapterPool() override;

    static uint32_t GetNextInstanceID();

    // Out of the container (no parent), with the cue (null: the null cue) in the group.
    EngineAudioSourceAdapter* AcquirePermanent(std::shared_ptr<audio::CueDefinition> cue,
                                               int32_t audioGroupID);
    EngineAudioSourceAdapter* AcquirePermanent(int32_t audioGroupID);
    // Released by itself at its first OnPlaybackStopped.
    EngineAudioSourceAdapter* AcquireOneShot(std::shared_ptr<audio::CueDefinition> cueClip,
                                             int32_t audioGroupID);
    EngineAudioSourceAdapter* AcquireOneShot(int32_t audioGroupID);
    // Resets the adapter and stores it. Null, destroyed adapters and a disposed pool are ignored.
    void Release(EngineAudioSourceAdapter* adapter);

protected:
    void DisposeSelf() override;

private:
    using AdapterRef = platform::Ref<EngineAudioSourceAdapter>;

    AdapterRef CreateInstance();
    void ResetInstance(EngineAudioSourceAdapter& adapter);

    std::shared_ptr<core::collection::Pool<AdapterRef>> m_Pool;
    platform::Ref<platform::Transform> m_PoolContainer;
};

}  // namespace velmo::engine_audio
