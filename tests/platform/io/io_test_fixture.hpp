#pragma once
// A small engine fixture for the io tests: a fresh data root and an engine with the io system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/io/io_system.hpp"

namespace io_test {

class IoTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/platform_io_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        startEngine();
    }
    void TearDown() override {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // A new engine on the same data root (a process restart); the old one goes first.
    void startEngine() {
        engine_.reset();
        platform::EngineConfig config;
        config.dataRoot = root_;
        engine_ = std::make_unique<platform::Engine>(config);
        engine_->addSystem<platform::io::IoSystem>(engine_->config().dataRoot);
        engine_->logs().addSink([this](const platform::log::Line& line) { lines_.push_back(line); });
    }

    platform::Engine& engine() { return *engine_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }
    bool logged(platform::log::Level level, const std::string& part) const {
        for (const auto& l : lines_) {
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    static platform::io::Bytes bytes(std::string_view text) { return {text.begin(), text.end()}; }

    std::string root_;
    std::unique_ptr<platform::Engine> engine_;
    std::vector<platform::log::Line> lines_;
};

}  // namespace io_test
