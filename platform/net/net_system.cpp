#include "platform/net/net_system.hpp"

#include "platform/core/engine.hpp"
#include "platform/net/curl_transport.hpp"
#include "platform/net/fake_transport.hpp"

namespace platform::net {

namespace {

bool hasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

// Why the request cannot be sent; empty when it can.
std::string malformed(const HttpRequest& r) {
    if (r.url.empty()) return "invalid request: empty URL";
    if (r.method.empty() || r.method.find_first_of(" \t\r\n") != std::string::npos) {
        return "invalid request: bad method \"" + r.method + "\"";
    }
    if (hasLineBreak(r.url)) return "invalid request: line break in the URL";
    for (const auto& [name, value] : r.headers.fields()) {
        if (name.empty() || name.find_first_of(":\r\n \t") != std::string::npos || hasLineBreak(value)) {
            return "invalid request: bad header \"" + name + "\"";
        }
    }
    if (!r.body.empty() && !r.form.empty()) return "invalid request: both a body and form parts";
    if (r.timeoutSeconds < 0) return "invalid request: negative time-out";
    return {};
}

}  // namespace

NetSystem::NetSystem(const EngineConfig& config)
    : transport_(std::make_unique<CurlTransport>(config.allowRemoteHosts)) {}

NetSystem::~NetSystem() {
    transport_->abortAll();
}

std::shared_ptr<HttpCall> NetSystem::send(HttpRequest request) {
    auto call = std::make_shared<HttpCall>(std::move(request));
    if (std::string why = malformed(call->request()); !why.empty()) {
        transport_->refuse(call, CallFailure::InvalidRequest, why);
    } else if (reachable_ && !reachable_()) {
        transport_->refuse(call, CallFailure::Unreachable, "network unreachable");
    } else {
        transport_->start(call);
    }
    return call;
}

void NetSystem::setTransport(std::unique_ptr<Transport> transport) {
    transport_->abortAll();
    transport_ = std::move(transport);
}

FakeTransport& NetSystem::useFakeTransport() {
    auto fake = std::make_unique<FakeTransport>();
    FakeTransport& ref = *fake;
    setTransport(std::move(fake));
    return ref;
}

void NetSystem::onPhase(Phase phase) {
    if (phase == Phase::Poll) transport_->poll();
}

NetSystem& net() {
    return Engine::current().system<NetSystem>();
}

std::shared_ptr<HttpCall> send(HttpRequest request) {
    return net().send(std::move(request));
}

}  // namespace platform::net
