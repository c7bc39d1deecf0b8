#include "platform/services/services_system.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/io/io_system.hpp"

namespace platform::services {

namespace {
io::FileSystem& engineFiles(Engine& engine) {
    auto* io = engine.findSystem<io::IoSystem>();
    if (!io)
        throw std::logic_error("[Platform Services] - The io system must be installed before the services");
    return io->files();
}
}  // namespace

ServicesSystem::ServicesSystem()
    : engine_(Engine::current()), files_(engineFiles(engine_)), dataRoot_(engine_.config().dataRoot) {
    const EngineConfig& config = engine_.config();
    std::string cloudRoot = config.cloudRoot.empty() ? dataRoot_ + "/cloud-backend" : config.cloudRoot;
    cloud_ = std::make_unique<CloudService>(*this, dataRoot_ + "/cloud/session.json", cloudRoot);
    store_ = std::make_unique<PurchaseStore>(*this, dataRoot_ + "/store/orders.json");
    ads_ = std::make_unique<AdsService>(*this);
    notifications_ =
        std::make_unique<NotificationService>(*this, dataRoot_ + "/notifications/notifications.json");
    device_ = std::make_unique<DeviceService>(config);
    browser_ = std::make_unique<Browser>(*this);
    android_ = std::make_unique<AndroidBridge>(*this);
    gallery_ = std::make_unique<Gallery>(*this, dataRoot_ + "/gallery");
}

ServicesSystem::~ServicesSystem() = default;

void ServicesSystem::schedule(int frames, std::function<void()> job) {
    scheduled_.push_back(Scheduled{frames < 1 ? 1 : frames, std::move(job)});
}

void ServicesSystem::onPhase(Phase phase) {
    if (phase != Phase::Poll || scheduled_.empty()) return;
    std::vector<Scheduled> waiting;
    uint64_t generation = generation_;
    for (auto& s : scheduled_) {
        if (--s.framesLeft > 0) {
            waiting.push_back(std::move(s));
            continue;
        }
        // Posted now, so it runs in this frame's drain; a restart in between voids it.
        engine_.dispatcher().post([this, generation, job = std::move(s.job)] {
            if (generation == generation_) job();
        });
    }
    scheduled_ = std::move(waiting);
}

void ServicesSystem::onApplicationRestart() {
    ++generation_;
    scheduled_.clear();
    cloud_->onApplicationRestart();
    store_->onApplicationRestart();
    ads_->onApplicationRestart();
}

ServicesSystem& system() {
    return Engine::current().system<ServicesSystem>();
}
CloudService& cloud() {
    return system().cloud();
}
PurchaseStore& store() {
    return system().store();
}
AdsService& ads() {
    return system().ads();
}
NotificationService& notifications() {
    return system().notifications();
}
ConsentService& consent() {
    return system().consent();
}
DeviceService& device() {
    return system().device();
}
NetworkReachability& network() {
    return system().network();
}
Browser& browser() {
    return system().browser();
}
AndroidBridge& android() {
    return system().android();
}
Gallery& gallery() {
    return system().gallery();
}
Clipboard& clipboard() {
    return system().clipboard();
}

}  // namespace platform::services
