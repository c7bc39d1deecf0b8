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

std::vector<std::string> randomLines(const std::string& record) {
    std::vector<std::string> out;
    std::istringstream in(record);
    for (std::string line; std::getline(in, line);) {
        if (line.find(" random ") != std::string::npos) out.push_back(line);
    }
    return out;
}

TEST_F(RunRecordTest, EveryFrameCarriesTheRandomStateSoAnotherSeedShows) {
    auto first = randomLines(record("a.log"));
    ASSERT_EQ(first.size(), 40u);
    EXPECT_EQ(first.front().rfind("1 random ", 0), 0u) << first.front();
    config().seed = 2;
    restartProcess();
    auto second = randomLines(record("b.log"));
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i], second[i]) << i;
}

}  // namespace

namespace {

struct Thrower : Component {
    Thrower() : Component(Hooks::Update) {}
    void onUpdate() override { throw std::runtime_error("broken update"); }
};

TEST_F(RunRecordTest, AHookExceptionIsRecordedWithTheObjectsPath) {
    engine().scenes().define("Throwing", [] {
        Object* parent = createObject("Parent");
        createObject("Thrower", &parent->transform())->add<Thrower>();
    });
    engine().scenes().load("Throwing");
    host::LoopOptions options;
    options.maxFrames = 3;
    options.recordPath = dataRoot() + "/throw.log";
    EXPECT_EQ(host::runMainLoop(engine(), options), 0);
    std::ifstream in(options.recordPath);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(" log X broken update (in onUpdate) @ Parent/Thrower\n"), std::string::npos)
        << text.str();
}

}  // namespace
