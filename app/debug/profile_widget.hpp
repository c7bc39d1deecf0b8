#pragma once
// A profile button's component; its tap does nothing.
#include "platform/core/component.hpp"

namespace kvo::zeph {

class ProfileWidget : public platform::Component {
public:
    void OnTappedProfile() {}
};

}  // namespace kvo::zeph
