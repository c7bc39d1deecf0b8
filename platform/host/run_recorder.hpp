#pragma once
// The run record: every log line with its frame, then the audio, animator and contact logs as they
// grow, and the lines the caller appends.
#include <fstream>
#include <string>

#include "platform/core/engine.hpp"

namespace platform::host {

class RunRecorder {
public:
    RunRecorder(Engine& engine, const std::string& path);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;
    bool isOpen() const { return bool(out_); }
    // Appends what the module logs gained since the last flush; called after every frame.
    void flush();
    // Writes one line of the caller's own, after the current frame number.
    void append(const std::string& line);

private:
    Engine& engine_;
    std::ofstream out_;
    int sink_ = 0;
    size_t audioSeen_ = 0;
    size_t animSeen_ = 0;
    size_t contactsSeen_ = 0;
    int64_t randomFrame_ = -1;  // last frame whose random state was written
};

}  // namespace platform::host
