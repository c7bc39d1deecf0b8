#pragma once
// Application lifecycle: pause, focus and quit.
#include <functional>

#include "platform/core/event.hpp"

namespace platform {

class AppLifecycle {
public:
    // Quits at the end of this frame, unless the approval hook says no.
    void quit();
    bool isQuitting() const { return quitting_; }
    bool isPaused() const { return paused_; }
    bool hasFocus() const { return focused_; }
    // Asked before quitting; returning false cancels the quit.
    void setQuitApproval(std::function<bool()> approve) { approval_ = std::move(approve); }

    Event<bool> paused;
    Event<bool> focusChanged;
    Event<> quitting;

private:
    friend class Engine;
    friend class AppControl;
    bool quitRequested_ = false;
    bool quitting_ = false;
    bool paused_ = false;
    bool focused_ = true;
    std::function<bool()> approval_;
};

// Tests and the host: pause and resume are delivered in phase 1 of the next frame.
class AppControl {
public:
    // Focus lost, then pause.
    static void pause();
    // Pause off, then focus.
    static void resume();
    static void quit();
};

AppLifecycle& app();

}  // namespace platform
