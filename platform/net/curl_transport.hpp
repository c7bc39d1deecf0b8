#pragma once
// HTTP over libcurl: one multi handle, moved on once per frame in phase 1, so no thread ever
// waits for the network. Certificates are always verified against the system store.
#include <memory>
#include <vector>

#include "platform/net/transport.hpp"

namespace platform::net {

class CurlTransport : public Transport {
public:
    // allowRemoteHosts false: only loopback addresses may be reached ("network disabled" otherwise).
    explicit CurlTransport(bool allowRemoteHosts);
    ~CurlTransport() override;

    void start(std::shared_ptr<HttpCall> call) override;

    struct Active;

protected:
    void pollActive() override;
    void abortActive() override;
    size_t activeCount() const override { return active_.size(); }

private:
    void release(Active& a);

    void* multi_ = nullptr;
    bool allowRemote_ = false;
    std::vector<std::unique_ptr<Active>> active_;
};

}  // namespace platform::net
