#pragma once
// A named-state switcher for UI objects that templates drive: each state has an enter event, and a
// view passes its state on to its sub-views and listeners and can follow another view.
#include <deque>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/ui_event.hpp"

namespace zivero {

class StateViewEvent {
public:
    std::string StateName;
    platform::ui::UIEvent<> OnEnter;
    // Carried as data; nothing reads it.
    bool HasUpdate = false;
    // Entering the active state again by its exact name runs it again.
    bool AllowRentry = false;
};

class StateView : public platform::Component {
public:
    // Set by the template.
    std::string DefaultState;
    // Stable addresses: the active entry is kept by address.
    std::deque<StateViewEvent> States;
    std::vector<platform::Ref<StateView>> Subviews;
    platform::ui::UIEvent<const std::string&> StateListeners;
    platform::Ref<StateView> ListenedStateView;

    // Raised with the entered entry's own name.
    platform::Event<const std::string&> StateChanged;

    // Nothing sets it.
    bool Initialized() const { return m_Initialized; }
    // The active entry's name; empty before the first state change.
    std::string State() const { return activeState ? activeState->StateName : std::string(); }

    // Enters every entry named state (ignoring case), then passes the state to the sub-views and
    // the listeners. The active entry is not entered again by its exact name unless it allows it.
    void ChangeState(const std::string& state);
    // The enter event of the first entry named exactly state, or none.
    platform::ui::UIEvent<>* GetStateEvent(const std::string& state);

    void onCreate() override;
    void onDestroy() override;

protected:
    StateViewEvent* activeState = nullptr;

private:
    bool m_Initialized = false;
    platform::Ref<StateView> m_Followed;
};

}  // namespace zivero
