#include "platform/host/run_recorder.hpp"

namespace platform::host {

RunRecorder::RunRecorder(Engine& engine, const std::string& path) : engine_(engine), out_(path, std::ios::trunc) {
    if (!out_) {
        log::error("[Platform Host] - Cannot write the run record " + path);
        return;
    }
    sink_ = engine.logs().addSink([this](const log::Line& line) {
        out_ << line.frame << ' ' << log::levelLetter(line.level) << ' ' << line.text << '\n';
    });
}

RunRecorder::~RunRecorder() {
    if (sink_) engine_.logs().removeSink(sink_);
}

}  // namespace platform::host
