#include "app/debug/state_view.hpp"

#include "platform/base/text.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"

namespace zivero {

void StateView::onCreate() {
    if (!DefaultState.empty()) ChangeState(DefaultState);
    if (StateView* followed = ListenedStateView.get()) {
        followed->StateChanged.add(this, &StateView::ChangeState);
        m_Followed = followed;
    }
}

void StateView::onDestroy() {
    if (StateView* followed = m_Followed.get()) followed->StateChanged.remove(this, &StateView::ChangeState);
    m_Followed.reset();
    StateChanged.clear();
}

namespace {
// Views that name each other as sub-views or followers would otherwise recurse without end.
constexpr int MAX_NESTED_CHANGES = 32;
int s_NestedChanges = 0;

struct NestedChange {
    NestedChange() { ++s_NestedChanges; }
    ~NestedChange() { --s_NestedChanges; }
};
}  // namespace

PLATFORM_RESET_HOOK(ziveroStateView) {
    s_NestedChanges = 0;
}

void StateView::ChangeState(const std::string& state) {
    if (activeState && !activeState->AllowRentry && activeState->StateName == state) return;
    if (s_NestedChanges >= MAX_NESTED_CHANGES) {
        platform::log::error("State =>" + state + " passes through a cycle of state views at =>" +
                             object().name());
        return;
    }
    NestedChange nested;
    bool found = false;
    for (StateViewEvent& entry : States) {
        if (!platform::base::equalsIgnoreCase(entry.StateName, state)) continue;
        found = true;
        activeState = &entry;
        entry.OnEnter.invoke();
        StateChanged.raiseIfAny(entry.StateName);
    }
    if (!found) platform::log::error("State =>" + state + " was not found on =>" + object().name());
    // Copies: a handler may change the view.
    const std::vector<platform::Ref<StateView>> subviews = Subviews;
    for (const platform::Ref<StateView>& subview : subviews) {
        if (StateView* view = subview.get()) view->ChangeState(state);
    }
    StateListeners.invoke(state);
}

platform::ui::UIEvent<>* StateView::GetStateEvent(const std::string& state) {
    for (StateViewEvent& entry : States) {
        if (entry.StateName == state) return &entry.OnEnter;
    }
    return nullptr;
}

}  // namespace zivero
