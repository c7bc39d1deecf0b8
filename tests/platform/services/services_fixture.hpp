#pragma once
// A fresh engine with its services, plus helpers to wait for tasks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/services_system.hpp"
#include "platform/testkit/engine_test.hpp"

namespace platform::services {

class ServicesTest : public testkit::EngineTest {
protected:
    template <typename T>
    const Result<T>& finish(const Task<T>& task, int maxFrames = 100) {
        stepUntil([&] { return task.isDone(); }, maxFrames, "task done");
        return task.result();
    }
    template <typename T>
    const T& value(const Task<T>& task) {
        const Result<T>& r = finish(task);
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
        return r.value();
    }
    void expectOk(const Task<void>& task) {
        const Result<void>& r = finish(task);
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
    }
    void expectError(const Error& e, ErrorKind kind, int code, const std::string& message) {
        EXPECT_EQ(int(e.kind), int(kind));
        EXPECT_EQ(e.code, code);
        EXPECT_EQ(e.message, message);
    }

    std::vector<std::string> events;
};

}  // namespace platform::services
