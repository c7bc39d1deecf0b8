#pragma once
// The device's internet reachability; LAN unless a test says otherwise. While NotReachable, the
// network services and HTTP calls fail with "network unreachable".
namespace platform::services {

enum class Reachability { NotReachable, Carrier, LAN };

class NetworkReachability {
public:
    Reachability reachability() const { return reachability_; }
    bool isReachable() const { return reachability_ != Reachability::NotReachable; }

private:
    friend class NetworkControl;
    Reachability reachability_ = Reachability::LAN;
};

}  // namespace platform::services
