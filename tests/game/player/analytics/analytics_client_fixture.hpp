/*
 * Drives one analytics client against the loopback server, with helpers that record numbered
 * events, wait for an upload to end and read back both the queue file and the retry wait. A test
 * calls Make before the other helpers, since they dereference the client without a check. Waiting
 * goes through the stepping of the base fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/v_application.hpp"
#include "platform/core/app.hpp"
#include "platform/io/file_fault_control.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"
#include "platform/io/prefs.hpp"
#include "player/analytics/analytics_client.hpp"
#include "tests/game/player/analytics/analytics_test_support.hpp"

namespace kvo::zeph::test {

using Server = platform::testkit::LoopbackHttpServer;

// One client against the loopback ingest server; the queue file is checked as written.
class AnalyticsClientTest : public AnalyticsTest {
protected:
    // Injected file faults are lifted first, so disposing the client and the base teardown do not
    // run against a failing file system.
    void TearDown() override {
        platform::io::FileFaultControl::clear();
        if (client) client->Dispose();
        client.reset();
        AnalyticsTest::TearDown();
    }

    // The old client is destroyed before its successor is built, so two clients never share the
    // queue file. A second call thus acts as a restart within one test.
    AnalyticsClient& Make(const std::string& key = kIngestKey) {
        client.reset();
        client = std::make_unique<AnalyticsClient>(server.url(kIngestPath), key);
        return *client;
    }

    static nlohmann::ordered_json Rec(int i) {
        nlohmann::ordered_json record = nlohmann::ordered_json::object();
        record["id"] = "rec-" + std::to_string(i);
        record["name"] = "test";
        record["params"] = {{"i", i}};
        return record;
    }

    void RecordRange(int from, int to) {
        for (int i = from; i < to; ++i) client->Record(Rec(i));
    }

    bool WaitIdle() {
        return stepUntil([this] { return !client->IsSending(); }, 3000, "batch completion");
    }

    size_t Requests() const { return server.requestCount(); }

    // Exact only while UTC is frozen; otherwise time passes between the failure and this reading.
    double SecondsBlocked() const {
        return (client->RetryAfterUtc() - platform::clock().utcNow()).totalSeconds();
    }

    // A failed read gives an empty list, so a missing file looks like an empty one.
    std::vector<std::string> FileLines() {
        auto lines = platform::io::files().readAllLines(client->QueuePath());
        return lines.ok() ? lines.value() : std::vector<std::string>{};
    }

    std::unique_ptr<AnalyticsClient> client;
};

}  // namespace kvo::zeph::test
