/*
 * Turns the requests captured by the loopback server back into records: the body is unzipped to
 * text, parsed, and its events array read. The ordered JSON type keeps keys as sent, so tests can
 * check their order.
 */
#include "tests/game/player/analytics/analytics_test_support.hpp"

#include "platform/codec/gzip.hpp"

namespace kvo::zeph::test {

nlohmann::ordered_json ParseJson(const std::string& text) {
    return nlohmann::ordered_json::parse(text);
}

std::string BatchText(const platform::testkit::LoopbackHttpServer::Request& request) {
    const auto* data = reinterpret_cast<const uint8_t*>(request.body.data());
    auto bytes = platform::codec::gzip::decompress(platform::codec::ByteView(data, request.body.size()));
    return std::string(bytes.begin(), bytes.end());
}

// Throws when the body has no "events" key, which fails the calling test.
nlohmann::ordered_json BatchEvents(const platform::testkit::LoopbackHttpServer::Request& request) {
    return ParseJson(BatchText(request)).at("events");
}

// A record uploaded twice is listed twice, so duplicates show up in the count.
std::vector<std::string> AnalyticsTest::ReceivedIds() const {
    std::vector<std::string> ids;
    for (const auto& request : server.requests())
        for (const auto& record : BatchEvents(request)) ids.push_back(record.at("id").get<std::string>());
    return ids;
}

}  // namespace kvo::zeph::test
