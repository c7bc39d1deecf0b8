#pragma once
// The net module's engine system: sends calls through its transport and moves them on in phase 1.
#include <functional>
#include <memory>

#include "platform/core/engine_config.hpp"
#include "platform/core/engine_system.hpp"
#include "platform/net/http_call.hpp"
#include "platform/net/http_request.hpp"
#include "platform/net/transport.hpp"

namespace platform::net {

class FakeTransport;

class NetSystem : public EngineSystem {
public:
    // A libcurl transport; remote hosts only when the configuration allows them.
    explicit NetSystem(const EngineConfig& config);
    ~NetSystem() override;

    // Main thread. The call is refused (at the next poll) when the request is malformed or the
    // device reports no network.
    std::shared_ptr<HttpCall> send(HttpRequest request);
    size_t inFlightCount() const { return transport_->inFlight(); }
    void abortAll() { transport_->abortAll(); }

    // Answers whether the device has a network; unset means it always has one.
    void setReachability(std::function<bool()> reachable) { reachable_ = std::move(reachable); }

    // Tests: replace the transport (calls in flight on the old one end as Aborted).
    Transport& transport() { return *transport_; }
    void setTransport(std::unique_ptr<Transport> transport);
    FakeTransport& useFakeTransport();

    void onPhase(Phase phase) override;
    PhaseSet phases() const override { return phaseSet(Phase::Poll); }
    void onApplicationRestart() override { abortAll(); }

private:
    std::unique_ptr<Transport> transport_;
    std::function<bool()> reachable_;
};

// The current engine's net system.
NetSystem& net();
std::shared_ptr<HttpCall> send(HttpRequest request);

}  // namespace platform::net
