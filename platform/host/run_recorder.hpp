#pragma once
// The run record: every log line with its frame, plus the lines that modules add.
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

private:
    Engine& engine_;
    std::ofstream out_;
    int sink_ = 0;
};

}  // namespace platform::host
