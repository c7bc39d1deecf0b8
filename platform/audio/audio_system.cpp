#include "platform/audio/audio_system.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"

namespace platform::audio {

namespace {
// Where a source with the id goes in a list kept by creation id.
std::vector<AudioSource*>::iterator placeOf(std::vector<AudioSource*>& list, uint64_t id) {
    return std::lower_bound(list.begin(), list.end(), id,
                            [](const AudioSource* x, uint64_t i) { return x->creationId() < i; });
}
}  // namespace

void AudioSystem::onPhase(Phase phase) {
    if (phase != Phase::FrameBegin || sounding_.empty() || listener_.paused()) return;
    float dt = Time::unscaledDelta();
    // Sources only change state here; none can appear or go away during the pass. A source that does
    // not sound has nothing to advance.
    size_t kept = 0;
    for (AudioSource* s : sounding_) {
        s->advance(dt);
        if (s->sounds()) {
            sounding_[kept++] = s;
        } else {
            s->listed_ = false;
        }
    }
    sounding_.resize(kept);
}

void AudioSystem::onApplicationRestart() {
    std::vector<AudioSource*> left = sources_;
    for (AudioSource* s : left) s->stop();
    listener_ = AudioListener();
}

void AudioSystem::add(AudioSource& s) {
    auto it = placeOf(sources_, s.creationId());
    if (it != sources_.end() && *it == &s) return;
    sources_.insert(it, &s);
    if (s.sounds()) wake(s);
}

void AudioSystem::remove(AudioSource& s) {
    std::erase(sources_, &s);
    if (s.listed_) {
        std::erase(sounding_, &s);
        s.listed_ = false;
    }
}

void AudioSystem::wake(AudioSource& s) {
    auto known = placeOf(sources_, s.creationId());
    if (s.listed_ || known == sources_.end() || *known != &s) return;
    sounding_.insert(placeOf(sounding_, s.creationId()), &s);
    s.listed_ = true;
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
