#pragma once
// The services module's engine system: owns every stand-in service and delivers their results
// through the main-thread dispatcher. Services survive in-app restarts; a restart drops the old
// application's subscribers and pending results, signs the player out of the session (a fresh
// process signs in again from its cached session) and keeps persisted data and the
// "initialised in this process" flags.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.hpp"
#include "platform/io/file_system.hpp"
#include "platform/services/ads_service.hpp"
#include "platform/services/android_bridge.hpp"
#include "platform/services/browser.hpp"
#include "platform/services/clipboard.hpp"
#include "platform/services/cloud_service.hpp"
#include "platform/services/consent_service.hpp"
#include "platform/services/device_service.hpp"
#include "platform/services/gallery.hpp"
#include "platform/services/network_reachability.hpp"
#include "platform/services/notification_service.hpp"
#include "platform/services/purchase_store.hpp"

namespace platform {
class Engine;
}

namespace platform::services {

class ServicesSystem : public EngineSystem {
public:
    // Built by the host for the engine being assembled (Engine::current()), after the io system.
    ServicesSystem();
    ~ServicesSystem() override;

    CloudService& cloud() { return *cloud_; }
    PurchaseStore& store() { return *store_; }
    AdsService& ads() { return *ads_; }
    NotificationService& notifications() { return *notifications_; }
    ConsentService& consent() { return consent_; }
    DeviceService& device() { return *device_; }
    NetworkReachability& network() { return network_; }
    Browser& browser() { return *browser_; }
    AndroidBridge& android() { return *android_; }
    Gallery& gallery() { return *gallery_; }
    Clipboard& clipboard() { return clipboard_; }

    Engine& engine() { return engine_; }
    io::FileSystem& files() { return files_; }
    const std::string& dataRoot() const { return dataRoot_; }

    // Runs job in phase 1 after `frames` more polls (at least 1), through the dispatcher. Polls
    // are counted while the app is paused too. A restart drops what is still waiting.
    void schedule(int frames, std::function<void()> job);
    size_t scheduledCount() const { return scheduled_.size(); }

    void onPhase(Phase phase) override;
    PhaseSet phases() const override { return phaseSet(Phase::Poll); }
    void onApplicationRestart() override;
    bool restartsAfterWorkers() const override { return true; }

private:
    struct Scheduled {
        int framesLeft;
        std::function<void()> job;
    };

    Engine& engine_;
    io::FileSystem& files_;
    std::string dataRoot_;
    uint64_t generation_ = 0;
    std::vector<Scheduled> scheduled_;

    std::unique_ptr<CloudService> cloud_;
    std::unique_ptr<PurchaseStore> store_;
    std::unique_ptr<AdsService> ads_;
    std::unique_ptr<NotificationService> notifications_;
    ConsentService consent_;
    std::unique_ptr<DeviceService> device_;
    NetworkReachability network_;
    std::unique_ptr<Browser> browser_;
    std::unique_ptr<AndroidBridge> android_;
    std::unique_ptr<Gallery> gallery_;
    Clipboard clipboard_;
};

// The current engine's services.
ServicesSystem& system();
CloudService& cloud();
PurchaseStore& store();
AdsService& ads();
NotificationService& notifications();
ConsentService& consent();
DeviceService& device();
NetworkReachability& network();
Browser& browser();
AndroidBridge& android();
Gallery& gallery();
Clipboard& clipboard();

}  // namespace platform::services
