#include "platform/audio/audio_system.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"

namespace platform::audio {

void AudioSystem::onPhase(Phase phase) {
    if (phase != Phase::FrameBegin || sources_.empty() || listener_.paused()) return;
    float dt = Time::unscaledDelta();
    // Sources only change state here; none can appear or go away during the pass.
    for (AudioSource* s : sources_) s->advance(dt);
}

void AudioSystem::onApplicationRestart() {
    std::vector<AudioSource*> left = sources_;
    for (AudioSource* s : left) s->stop();
    listener_ = AudioListener();
}

void AudioSystem::add(AudioSource& s) {
    auto it = std::lower_bound(sources_.begin(), sources_.end(), s.creationId(),
                               [](const AudioSource* x, uint64_t id) { return x->creationId() < id; });
    if (it != sources_.end() && *it == &s) return;
    sources_.insert(it, &s);
}

void AudioSystem::remove(AudioSource& s) {
    std::erase(sources_, &s);
}

AudioSystem& system() {
    return Engine::current().system<AudioSystem>();
}

AudioSystem* findSystem() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<AudioSystem>() : nullptr;
}

AudioListener& listener() {
    return system().listener();
}

}  // namespace platform::audio
