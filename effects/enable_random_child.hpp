#pragma once
// Activates one of its options at random and deactivates the others.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class EnableRandomChild : public platform::Component {
public:
    std::vector<platform::Ref<platform::Object>> options;

    void Randomize();
};

}  // namespace kvo::zeph
