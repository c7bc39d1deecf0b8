#pragma once
// The end-user consent state handed to the ads and analytics services.
#include "platform/services/operation_script.hpp"

namespace platform::services {

enum class ConsentIntent { Unspecified = 0, Granted = 1, Denied = 2 };

struct ConsentState {
    ConsentIntent ads = ConsentIntent::Unspecified;
    ConsentIntent analytics = ConsentIntent::Unspecified;
    bool operator==(const ConsentState&) const = default;
};

class ConsentService {
public:
    void set(ConsentIntent ads, ConsentIntent analytics);
    ConsentState current() const { return state_; }
    const OperationLog& operations() const { return log_; }

private:
    ConsentState state_;
    OperationLog log_;
};

}  // namespace platform::services
