#pragma once
// Shared pieces of the analytics tests: a loopback ingest server, the online settings that point
// at it, and readers for the batches it received.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/testkit/loopback_http_server.hpp"
#include "player/online_settings.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

inline constexpr const char* kIngestPath = "/v1/batch";
inline constexpr const char* kIngestKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

// The JSON text as a value; the parser is compiled once, in the support file.
nlohmann::ordered_json ParseJson(const std::string& text);

// The ungzipped body of one ingest request.
std::string BatchText(const platform::testkit::LoopbackHttpServer::Request& request);

nlohmann::ordered_json BatchEvents(const platform::testkit::LoopbackHttpServer::Request& request);

class AnalyticsTest : public ZephAppTest {
protected:
    using Server = platform::testkit::LoopbackHttpServer;

    void SetUp() override {
        ZephAppTest::SetUp();
        OnlineSettings settings;
        settings.AnalyticsUrl = server.url(kIngestPath);
        settings.AnalyticsKey = kIngestKey;
        OnlineSettings::SetForTests(settings);
        app().IsConnectedToNetwork = true;
        server.replyAlways("POST", kIngestPath, Server::Reply::text(200, "OK", "{}"));
    }

    void TearDown() override {
        OnlineSettings::SetForTests(std::nullopt);
        ZephAppTest::TearDown();
    }

    // A new engine on the same data folder, stepped until the application runs again.
    void RestartProcessAndBoot() {
        restartProcess();
        ASSERT_TRUE(
            stepUntil([] { return ZEPHApplication::Instance() != nullptr; }, 600, "application Init"));
        app().IsConnectedToNetwork = true;
    }

    // The "id" of every record the server received, in arrival order.
    std::vector<std::string> ReceivedIds() const;

    Server server;
};

}  // namespace kvo::zeph::test
