#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"

namespace platform::audio {

void AudioSource::record(AudioLogKind kind, const AudioClip* clip, float volume, bool loop) const {
    AudioSystem* sys = findSystem();
    if (!sys) return;
    AudioLogEntry e;
    e.frame = Time::frame();
    e.realTime = Time::realTime();
    e.kind = kind;
    e.object = object().path();
    e.clip = clip ? clip->name() : std::string();
    e.volume = volume;
    e.pitch = pitch_;
    e.mute = mute_;
    e.loop = loop;
    sys->record(std::move(e));
}

AudioSource::~AudioSource() {
    if (AudioSystem* s = findSystem()) s->remove(*this);
}

void AudioSource::warn(const std::string& text) const {
    log::warning("[Platform Audio] - " + object().path() + ": " + text, &object());
}

void AudioSource::onEnable() {
    if (AudioSystem* s = findSystem()) s->add(*this);
}

void AudioSource::onDisable() {
    stop();
    if (AudioSystem* s = findSystem()) s->remove(*this);
}

void AudioSource::onStart() {
    if (playOnStart_) play();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    if (active_) {
        active_ = false;
        time_ = 0.0;
        record(AudioLogKind::Stop, clip_.get(), volume_, loop_);
    }
    time_ = 0.0;
    clipLength_ = clip ? clip->length() : 0.0f;
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    if (!std::isfinite(volume)) {
        warn("ignored a volume that is not finite");
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        warn("ignored a pitch that is not finite");
        return;
    }
    pitch_ = pitch;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        warn("cannot play while disabled");
        return;
    }
    record(AudioLogKind::Play, clip_.get(), volume_, loop_);
    if (!clip_) return;
    if (active_) time_ = 0.0;
    active_ = true;
    paused_ = false;
    wake();
}

void AudioSource::playOnce(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        warn("playOnce without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        warn("cannot play while disabled");
        return;
    }
    if (!std::isfinite(volumeScale)) {
        warn("playOnce with a volume scale that is not finite");
        return;
    }
    OneShot shot;
    shot.clip = std::move(clip);
    shot.volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    shot.length = shot.clip->length();
    record(AudioLogKind::PlayOnce, shot.clip.get(), volume_ * shot.volumeScale, false);
    oneShots_.push_back(std::move(shot));
    wake();
}

void AudioSource::wake() {
    if (listed_) return;
    if (AudioSystem* s = findSystem()) s->wake(*this);
}

void AudioSource::stop() {
    if (!active_ && oneShots_.empty()) {
        paused_ = false;
        return;
    }
    const AudioClip* clip = active_ ? clip_.get() : oneShots_.front().clip.get();
    active_ = false;
    paused_ = false;
    time_ = 0.0;
    oneShots_.clear();
    record(AudioLogKind::Stop, clip, volume_, loop_);
}

void AudioSource::pause() {
    if (paused_ || (!active_ && oneShots_.empty())) return;
    paused_ = true;
    record(AudioLogKind::Pause, active_ ? clip_.get() : oneShots_.front().clip.get(), volume_, loop_);
}

void AudioSource::resume() {
    if (!paused_) return;
    paused_ = false;
    record(AudioLogKind::Resume, active_ ? clip_.get() : oneShots_.front().clip.get(), volume_, loop_);
}

bool AudioSource::isPlaying() const {
    return !paused_ && (active_ || !oneShots_.empty());
}

void AudioSource::setTime(float seconds) {
    if (!clip_) {
        warn("has no clip, so its time stays 0");
        return;
    }
    if (!std::isfinite(seconds)) {
        warn("ignored a time that is not finite");
        return;
    }
    float length = clip_->length();
    if (length <= 0.0f) {
        time_ = 0.0;
        return;
    }
    time_ = std::clamp(seconds, 0.0f, std::nextafter(length, 0.0f));
}

void AudioSource::advance(float dt) {
    if (paused_ || !std::isfinite(dt) || dt < 0.0f) return;
    double step = double(dt) * std::fabs(double(pitch_));
    if (active_) {
        double length = clipLength_;
        time_ += step;
        if (time_ >= length) {
            if (loop_) {
                time_ = length > 0.0 ? std::fmod(time_, length) : 0.0;
            } else {
                active_ = false;
                time_ = 0.0;
                record(AudioLogKind::End, clip_.get(), volume_, loop_);
            }
        }
    }
    for (size_t i = 0; i < oneShots_.size();) {
        OneShot& shot = oneShots_[i];
        shot.time += step;
        if (shot.time >= shot.length) {
            record(AudioLogKind::End, shot.clip.get(), volume_ * shot.volumeScale, false);
            oneShots_.erase(oneShots_.begin() + long(i));
        } else {
            ++i;
        }
    }
}

}  // namespace platform::audio
