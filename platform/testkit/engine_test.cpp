#include "platform/testkit/engine_test.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/host/make_engine.hpp"
#include "platform/net/net_system.hpp"

namespace platform::testkit {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zeph-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() : dir_(std::make_unique<TempDir>()), logs_(std::make_unique<LogCapture>()) {
    config_.dataRoot = dir_->path();
}

EngineTest::~EngineTest() = default;

void EngineTest::SetUp() { build(); }

void EngineTest::TearDown() { destroyEngine(); }

void EngineTest::build() {
    engine_ = host::makeEngine(config_);
    sink_ = engine_->logs().addSink([this](const log::Line& l) { logs_->add(l); });
    if (const char* verbose = std::getenv("ZEPH_TEST_LOG"); verbose && *verbose) engine_->logs().setStderr(true);
    registerContent();
    engine_->boot();
}

void EngineTest::destroyEngine() {
    if (!engine_) return;
    engine_.reset();
}

void EngineTest::step(int frames) { engine_->runFrames(frames); }

void EngineTest::stepSeconds(double seconds) { engine_->runSeconds(seconds); }

bool EngineTest::stepUntil(const std::function<bool()>& pred, int maxFrames, const std::string& description) {
    // While HTTP calls are in flight, wait 1 ms between frames so that a loopback reply can arrive.
    auto* net = engine_->findSystem<net::NetSystem>();
    bool ok = engine_->runUntil(
        [&] {
            if (pred()) return true;
            if (net && net->inFlightCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        maxFrames);
    if (!ok) ADD_FAILURE() << "not reached within " << maxFrames << " frames: " << description;
    return ok;
}

void EngineTest::setTimeScale(float s) { Time::setScale(s); }
void EngineTest::setFrameDelta(double dt) { engine_->setFrameDelta(dt); }
void EngineTest::reseed(uint32_t seed) { engine_->random().reseed(seed); }

Object* EngineTest::instantiate(const std::string& key, Transform* parent) {
    return engine_->templates().instantiate(key, parent);
}

Object* EngineTest::find(const std::string& path) { return findByPath(path); }

void EngineTest::defineTemplate(const std::string& key, TemplateBuilder builder) {
    engine_->templates().define(key, std::move(builder));
}

void EngineTest::restartProcess() {
    destroyEngine();
    build();
}

void EngineTest::inAppRestart() {
    engine_->scenes().restartApplication();
    step();
}

}  // namespace platform::testkit
