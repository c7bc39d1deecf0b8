#include "platform/net/transport.hpp"

#include "platform/net/detail/call_access.hpp"

namespace platform::net {

void Transport::poll() {
    std::vector<Refused> refused;
    refused.swap(refused_);
    for (auto& r : refused) detail::CallAccess::fail(*r.call, r.failure, std::move(r.error));
    pollActive();
}

void Transport::abortAll() {
    for (auto& r : refused_) detail::CallAccess::fail(*r.call, CallFailure::Aborted, "aborted");
    refused_.clear();
    abortActive();
}

void Transport::refuse(std::shared_ptr<HttpCall> call, CallFailure failure, std::string error) {
    refused_.push_back(Refused{std::move(call), failure, std::move(error)});
}

}  // namespace platform::net
