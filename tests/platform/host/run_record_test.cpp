#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/host/main_loop.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;

namespace {

// Draws from the engine random every frame and plays a clip now and then.
struct Noisy : Component {
    Noisy() : Component(Hooks::Update) {}
    void onUpdate() override {
        float v = platform::random().value();
        log::info("draw " + std::to_string(v));
        if (v > 0.7f) object().get<audio::AudioSource>()->play();
    }
};

class RunRecordTest : public testkit::EngineTest {
protected:
    void registerContent() override {
        audio::defineClip("beep", 0.1f);
        engine().scenes().define("Boot", [] {
            Object* o = createObject("Noisy");
            auto* source = o->add<audio::AudioSource>();
            source->setClip(resources().load<audio::AudioClip>("beep"));
            o->add<Noisy>();
        });
    }
    std::string record(const std::string& name) {
        const_cast<EngineConfig&>(engine().config()).bootScene = "Boot";
        engine().scenes().load("Boot");
        host::LoopOptions options;
        options.maxFrames = 40;
        options.recordPath = dataRoot() + "/" + name;
        EXPECT_EQ(host::runMainLoop(engine(), options), 0);
        std::ifstream in(options.recordPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(RunRecordTest, TheSameSeedGivesTheSameRecord) {
    std::string first = record("a.log");
    restartProcess();
    std::string second = record("b.log");
    EXPECT_NE(first.find(" log I draw "), std::string::npos);
    EXPECT_NE(first.find(" audio "), std::string::npos);
    EXPECT_EQ(first, second);
}

}  // namespace
