#pragma once
// Tests: the controls of the device-side services (notifications, reachability, browser, Android
// bridge, gallery).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/android_bridge.hpp"
#include "platform/services/browser.hpp"
#include "platform/services/gallery.hpp"
#include "platform/services/network_reachability.hpp"
#include "platform/services/notification_service.hpp"
#include "platform/services/service_control.hpp"

namespace platform::services {

class NotificationControl : public ServiceControl {
public:
    NotificationControl();
    explicit NotificationControl(NotificationService& n) : ServiceControl(n.core_), n_(&n) {}
    const std::vector<Notification>& scheduled() const { return n_->scheduled_; }
    void setLaunchedFromNotification(std::optional<Notification> notification) {
        n_->launchedFrom_ = std::move(notification);
    }

private:
    NotificationService* n_;
};

class NetworkControl {
public:
    NetworkControl();
    explicit NetworkControl(NetworkReachability& n) : n_(&n) {}
    void setReachability(Reachability r) { n_->reachability_ = r; }

private:
    NetworkReachability* n_;
};

class BrowserControl : public ServiceControl {
public:
    BrowserControl();
    explicit BrowserControl(Browser& b) : ServiceControl(b.core_), b_(&b) {}
    // The addresses handed to the browser, in order.
    const std::vector<std::string>& opened() const { return b_->opened_; }
    // Opening pauses the app next frame and resumes it `frames` later; 0 turns it off.
    void pauseOnOpen(int resumeAfterFrames) {
        b_->resumeAfterFrames_ = resumeAfterFrames < 0 ? 0 : resumeAfterFrames;
    }

private:
    Browser* b_;
};

class BridgeControl : public ServiceControl {
public:
    BridgeControl();
    explicit BridgeControl(AndroidBridge& b) : ServiceControl(b.core_), b_(&b) {}
    void onStaticCall(const std::string& className, const std::string& method,
                      AndroidBridge::Handler handler) {
        b_->handlers_[{className, method}] = std::move(handler);
    }
    // Next frame: onBridgeMessage(method, arg) on every component of the active object of that
    // name, as the Android side would send it; a warning when there is no such object.
    void sendMessage(const std::string& objectName, const std::string& method, const std::string& arg);

private:
    AndroidBridge* b_;
};

class GalleryControl : public ServiceControl {
public:
    GalleryControl();
    explicit GalleryControl(Gallery& g) : ServiceControl(g.core_), g_(&g) {}
    void setNextPath(std::string path) { g_->next_.emplace_back(std::move(path)); }
    void cancelNext() { g_->next_.emplace_back(std::nullopt); }

private:
    Gallery* g_;
};

}  // namespace platform::services
