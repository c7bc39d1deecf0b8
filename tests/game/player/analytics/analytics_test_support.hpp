#pragma once
// Shared pieces of the analytics tests: a loopback ingest server, the online settings that point
// at it, and readers for the batches it received.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/codec/gzip.hpp"
#include "platform/testkit/loopback_http_server.hpp"
#include "player/online_settings.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

inline constexpr const char* kIngestPath = "/v1/batch";
inline constexpr const char* kIngestKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

// The ungzipped body of one ingest request.
inline std::string BatchText(const platform::testkit::LoopbackHttpServer::Request& request) {
    const auto* data = reinterpret_cast<const uint8_t*>(request.body.data());
    auto bytes = platform::codec::gzip::decompress(platform::codec::ByteView(data, request.body.size()));
    return std::string(bytes.begin(), bytes.end());
}

inline nlohmann::ordered_json BatchEvents(const platform::testkit::LoopbackHttpServer::Request& request) {
    return nlohmann::ordered_json::parse(BatchText(request)).at("events");
}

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
    std::vector<std::string> ReceivedIds() const {
        std::vector<std::string> ids;
        for (const auto& request : server.requests())
            for (const auto& record : BatchEvents(request)) ids.push_back(record.at("id").get<std::string>());
        return ids;
    }

    Server server;
};

}  // namespace kvo::zeph::test
