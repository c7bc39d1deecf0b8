#pragma once
// Raises InGame when enabled inside a run, OutOfGame outside one.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace kvo::zeph {

class IsIngameEvent : public platform::Component {
public:
    platform::Event<> InGame;
    platform::Event<> OutOfGame;

protected:
    void onEnable() override;
};

}  // namespace kvo::zeph
