#include "framework/audio/engine_audio_source_adapter_pool.hpp"

#include <string>
#include <typeinfo>
#include <vector>

#include "framework/audio/audio_group.hpp"
#include "framework/collections/lazy_loading_strategy.hpp"
#include "framework/collections/lifo_deferred_store.hpp"
#include "framework/util/janitor.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"

namespace velmo::engine_audio {

namespace {
constexpr const char* POOL_OBJECT_NAME = "[EngineAudioSourceAdapterPool]";
constexpr const char* INSTANCE_NAME_PREFIX = "Pooled EngineAudioSource ";
uint32_t s_NextID = 0;
}  // namespace

PLATFORM_RESET_HOOK(velmoEngineAudioSourceAdapterPool) {
    s_NextID = 0;
}

EngineAudioSourceAdapterPool::EngineAudioSourceAdapterPool(platform::Transform* parent) {
    auto store = std::make_shared<core::collection::LIFODeferredStore<AdapterRef>>(1);
    auto strategy = std::make_shared<core::collection::LazyLoadingStrategy<AdapterRef>>(
        [this] { return CreateInstance(); }, store);
    m_Pool = std::make_shared<core::collection::Pool<AdapterRef>>(store, strategy);

    platform::Object* container = platform::createObject(POOL_OBJECT_NAME);
    platform::markSurvivesSceneSwitch(container);
    m_PoolContainer = &container->transform();
    container->transform().setParent(parent);
}

EngineAudioSourceAdapterPool::~EngineAudioSourceAdapterPool() = default;

uint32_t EngineAudioSourceAdapterPool::GetNextInstanceID() {
    return s_NextID++;
}

EngineAudioSourceAdapterPool::AdapterRef EngineAudioSourceAdapterPool::CreateInstance() {
    platform::Object* object = platform::createObject(
        INSTANCE_NAME_PREFIX + std::to_string(GetNextInstanceID()), m_PoolContainer.get());
    object->add<platform::audio::AudioSource>();
    EngineAudioSourceAdapter* adapter = object->add<EngineAudioSourceAdapter>();
    ResetInstance(*adapter);
    return AdapterRef(adapter);
}

void EngineAudioSourceAdapterPool::ResetInstance(EngineAudioSourceAdapter& adapter) {
    adapter.Stop();
    adapter.RemoveAllListeners();
    adapter.SetAudioGroupID(audio::AudioGroup::UNGROUPED_GROUP_ID);
    adapter.AudioTransform().ResetLocalAudioValues();
    // Changing the cue stops any playback at once, also a fade-out that Stop began.
    adapter.SetCue(nullptr);
    adapter.SetAudioMixerGroup(std::string());
    platform::Object& object = adapter.object();
    object.transform().setParent(m_PoolContainer.get());
    std::vector<platform::Component*> extras;
    for (const auto& component : object.components()) {
        platform::Component* c = component.get();
        if (c->isDestroyed() || c == &object.transform() || c == &adapter) continue;
        // The sound source class is final: its type test needs no cast.
        if (typeid(*c) == typeid(platform::audio::AudioSource) || dynamic_cast<EngineAudioSourceAdapter*>(c))
            continue;
        extras.push_back(c);
    }
    for (platform::Component* c : extras) platform::destroy(c);
}

EngineAudioSourceAdapter* EngineAudioSourceAdapterPool::AcquirePermanent(
    std::shared_ptr<audio::CueDefinition> cue, int32_t audioGroupID) {
    AdapterRef adapter = m_Pool->Acquire();
    // A stored adapter whose object was destroyed meanwhile is dropped.
    while (!adapter) adapter = m_Pool->Acquire();
    adapter->object().transform().setParent(nullptr);
    adapter->SetCue(std::move(cue));
    adapter->SetAudioGroupID(audioGroupID);
    return adapter.get();
}

EngineAudioSourceAdapter* EngineAudioSourceAdapterPool::AcquirePermanent(int32_t audioGroupID) {
    return AcquirePermanent(nullptr, audioGroupID);
}

EngineAudioSourceAdapter* EngineAudioSourceAdapterPool::AcquireOneShot(
    std::shared_ptr<audio::CueDefinition> cueClip, int32_t audioGroupID) {
    EngineAudioSourceAdapter* adapter = AcquirePermanent(std::move(cueClip), audioGroupID);
    adapter->OnPlaybackStopped.add([this, adapter] { Release(adapter); }, this);
    return adapter;
}

EngineAudioSourceAdapter* EngineAudioSourceAdapterPool::AcquireOneShot(int32_t audioGroupID) {
    return AcquireOneShot(nullptr, audioGroupID);
}

void EngineAudioSourceAdapterPool::Release(EngineAudioSourceAdapter* adapter) {
    if (!adapter || adapter->isDestroyed() || IsDisposed() || !m_PoolContainer) return;
    ResetInstance(*adapter);
    m_Pool->Release(AdapterRef(adapter));
}

void EngineAudioSourceAdapterPool::DisposeSelf() {
    util::Janitor::SafeDispose(m_Pool);
    if (platform::Transform* container = m_PoolContainer.get()) platform::destroy(&container->object());
    m_PoolContainer.reset();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace velmo::engine_audio
