#include "platform/services/device_controls.hpp"

#include "platform/core/component.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/services/services_system.hpp"

namespace platform::services {

NotificationControl::NotificationControl() : NotificationControl(notifications()) {}
NetworkControl::NetworkControl() : NetworkControl(network()) {}
BrowserControl::BrowserControl() : BrowserControl(browser()) {}
BridgeControl::BridgeControl() : BridgeControl(android()) {}
GalleryControl::GalleryControl() : GalleryControl(gallery()) {}

void BridgeControl::sendMessage(const std::string& objectName, const std::string& method,
                                const std::string& arg) {
    core_->log().add("sendMessage " + objectName + "." + method);
    core_->later(1, [objectName, method, arg] {
        Object* target = findObject(objectName);
        if (!target) {
            log::warning("[Platform Services] - Bridge message for a missing object: " + objectName);
            return;
        }
        for (Component* c : target->getAll<Component>()) {
            if (c->isDestroyed()) continue;
            c->onBridgeMessage(method, arg);
        }
    });
}

}  // namespace platform::services
