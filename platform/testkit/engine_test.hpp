#pragma once
// The fixture every test uses: a fresh engine and data folder per test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/testkit/log_capture.hpp"
#include "platform/testkit/ui_driver.hpp"

namespace platform::testkit {

// Makes a fresh folder under the system temporary folder; removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    void SetUp() override;
    void TearDown() override;

    // Change before SetUp runs (in the derived constructor) to adjust the engine.
    EngineConfig& config() { return config_; }
    Engine& engine() { return *engine_; }

    void step(int frames = 1);
    void stepSeconds(double seconds);
    // Fails the test (with the description) when pred does not hold within maxFrames.
    bool stepUntil(const std::function<bool()>& pred, int maxFrames, const std::string& description = "condition");
    int64_t frame() const { return engine_->frameIndex(); }

    ClockControl clock() { return ClockControl(engine_->clock()); }
    void setTimeScale(float s);
    void setFrameDelta(double dt);
    void reseed(uint32_t seed);

    Object* instantiate(const std::string& key, Transform* parent = nullptr);
    Object* find(const std::string& path);
    template <typename T>
    Ref<T> ref(const std::string& path) {
        Object* o = find(path);
        return Ref<T>(o ? o->get<T>() : nullptr);
    }
    void defineTemplate(const std::string& key, TemplateBuilder builder);

    // The UI driver: click, drag, type, text and isVisible by object path.
    UiDriver ui() {
        return UiDriver([this](int n) { step(n); });
    }

    LogCapture& logs() { return *logs_; }
    const std::string& dataRoot() const { return config_.dataRoot; }

    // A real process restart: a new engine on the same data folder.
    void restartProcess();
    // The game's own restart path, carried out at the end of the next frame.
    void inAppRestart();

    // Runs after the engine is made (and after each restartProcess), before boot: register content here.
    virtual void registerContent() {}

private:
    void build();
    void destroyEngine();

    std::unique_ptr<TempDir> dir_;
    EngineConfig config_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<LogCapture> logs_;
    int sink_ = 0;
};

}  // namespace platform::testkit
