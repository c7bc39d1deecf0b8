#include "platform/host/run_recorder.hpp"

#include "platform/anim/animator_control.hpp"
#include "platform/audio/audio_control.hpp"
#include "platform/physics/physics_control.hpp"

namespace platform::host {

RunRecorder::RunRecorder(Engine& engine, const std::string& path) : engine_(engine), out_(path, std::ios::trunc) {
    if (!out_) {
        log::error("[Platform Host] - Cannot write the run record " + path);
        return;
    }
    sink_ = engine.logs().addSink([this](const log::Line& line) {
        out_ << line.frame << " log " << log::levelLetter(line.level) << ' ' << line.text << '\n';
    });
}

RunRecorder::~RunRecorder() {
    if (!out_) return;
    flush();
    engine_.logs().removeSink(sink_);
}

namespace {
// A log that was cleared starts again from its beginning.
template <typename Log>
size_t firstNew(const Log& log, size_t& seen) {
    if (log.size() < seen) seen = 0;
    size_t from = seen;
    seen = log.size();
    return from;
}
}  // namespace

void RunRecorder::flush() {
    if (!out_) return;
    if (engine_.findSystem<audio::AudioSystem>()) {
        const auto& log = audio::AudioControl::log();
        for (size_t i = firstNew(log, audioSeen_); i < log.size(); ++i) {
            const auto& e = log[i];
            out_ << e.frame << " audio " << int(e.kind) << ' ' << e.object << " clip=" << e.clip << " volume=" << e.volume
                 << " pitch=" << e.pitch << " mute=" << e.mute << " loop=" << e.loop << '\n';
        }
    }
    if (engine_.findSystem<anim::AnimatorSystem>()) {
        const auto& log = anim::AnimatorControl::log();
        for (size_t i = firstNew(log, animSeen_); i < log.size(); ++i) {
            const auto& e = log[i];
            out_ << e.frame << " anim " << int(e.kind) << ' ' << e.object << " layer=" << e.layer << " from=" << e.from
                 << " state=" << e.state << " event=" << e.event << '\n';
        }
    }
    if (engine_.findSystem<physics::PhysicsSystem>()) {
        const auto& log = physics::PhysicsControl::log();
        for (size_t i = firstNew(log, contactsSeen_); i < log.size(); ++i) {
            const auto& e = log[i];
            out_ << e.frame << " contact " << int(e.kind) << ' ' << e.first << " | " << e.second << '\n';
        }
    }
    out_.flush();
}

}  // namespace platform::host
