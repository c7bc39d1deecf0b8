#include "platform/host/run_recorder.hpp"

#include <cstdio>

#include "platform/anim/animator_control.hpp"
#include "platform/audio/audio_control.hpp"
#include "platform/physics/physics_control.hpp"

namespace platform::host {

RunRecorder::RunRecorder(Engine& engine, const std::string& path)
    : engine_(engine), out_(path, std::ios::trunc) {
    if (!out_) {
        log::error("[Platform Host] - Cannot write the run record " + path);
        return;
    }
    sink_ = engine.logs().addSink([this](const log::Line& line) {
        out_ << line.frame << " log " << log::levelLetter(line.level) << ' ' << line.text;
        if (!line.context.empty()) out_ << " @ " << line.context;
        out_ << '\n';
    });
}

RunRecorder::~RunRecorder() {
    if (!out_) return;
    flush();
    engine_.logs().removeSink(sink_);
}

namespace {
// A log that was cleared starts again from its beginning.
// FNV-1a over both generators' states: a seed or draw-order change shows in the record.
uint64_t randomStateHash(const RandomGenerator& gameplay, const RandomGenerator& identity) {
    uint64_t h = 1469598103934665603ull;
    for (const RandomGenerator* g : {&gameplay, &identity}) {
        for (uint32_t word : g->state()) {
            for (int b = 0; b < 4; ++b) {
                h ^= (word >> (8 * b)) & 0xffu;
                h *= 1099511628211ull;
            }
        }
    }
    return h;
}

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
            out_ << e.frame << " audio " << int(e.kind) << ' ' << e.object << " clip=" << e.clip
                 << " volume=" << e.volume << " pitch=" << e.pitch << " mute=" << e.mute << " loop=" << e.loop
                 << '\n';
        }
    }
    if (engine_.findSystem<anim::AnimatorSystem>()) {
        const auto& log = anim::AnimatorControl::log();
        for (size_t i = firstNew(log, animSeen_); i < log.size(); ++i) {
            const auto& e = log[i];
            out_ << e.frame << " anim " << int(e.kind) << ' ' << e.object << " layer=" << e.layer
                 << " from=" << e.from << " state=" << e.state << " event=" << e.event << '\n';
        }
    }
    if (engine_.findSystem<physics::PhysicsSystem>()) {
        const auto& log = physics::PhysicsControl::log();
        for (size_t i = firstNew(log, contactsSeen_); i < log.size(); ++i) {
            const auto& e = log[i];
            out_ << e.frame << " contact " << int(e.kind) << ' ' << e.first << " | " << e.second << '\n';
        }
    }
    if (engine_.frameIndex() != randomFrame_) {
        randomFrame_ = engine_.frameIndex();
        char hex[17];
        std::snprintf(
            hex, sizeof hex, "%016llx",
            static_cast<unsigned long long>(randomStateHash(engine_.random(), engine_.identityRandom())));
        out_ << randomFrame_ << " random " << hex << '\n';
    }
    out_.flush();
}

void RunRecorder::append(const std::string& line) {
    if (!out_) return;
    out_ << engine_.frameIndex() << ' ' << line << '\n';
    out_.flush();
}

}  // namespace platform::host
