#include <gtest/gtest.h>

#include "platform/host/input_script.hpp"
#include "platform/host/main_loop.hpp"
#include "platform/input/input.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;
using host::ScriptCommand;

namespace {

TEST(InputScript, ParsesEveryCommandWithQuotedPathsAndComments) {
    auto cmds = host::parseInputScript(
        "# zeph --seed 7\n"
        "@120  click \"[CG] - Gui VIEW/ViewTitle(Clone)/TapArea\"\n"
        "@300  key down Escape   # back\n"
        "@400  pointer down 0 540 960\r\n"
        "@410  swipe 540 960 540 1300 4\n"
        "@500  tilt 0.10 0 -1\n"
        "@600  utc +3600\n"
        "\n"
        "@900  quit\n");
    ASSERT_EQ(cmds.size(), 7u);
    EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Click);
    EXPECT_EQ(cmds[0].path, "[CG] - Gui VIEW/ViewTitle(Clone)/TapArea");
    EXPECT_EQ(cmds[0].frame, 120);
    EXPECT_EQ(cmds[1].key, int(input::Key::Escape));
    EXPECT_EQ(cmds[2].a, Vec2(540, 960));
    EXPECT_EQ(cmds[3].frames, 4);
    EXPECT_FLOAT_EQ(cmds[4].tilt.x, 0.1f);
    EXPECT_EQ(cmds[5].seconds, 3600);
    EXPECT_EQ(cmds[6].line, 9);
}

TEST(InputScript, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"@10 key down Hyper\n", 1},       {"@10 quit\n@5 quit\n", 2},   {"click \"x\"\n", 1},
        {"@1 click \"open\n", 1},          {"@1 pointer down 0 a 1\n", 1}, {"@1 dance\n", 1},
        {"\n\n@1 swipe 0 0 1 1 0\n", 3},   {"@1 key sideways A\n", 1},
    };
    for (const auto& c : cases) {
        try {
            host::parseInputScript(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const host::ScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
        }
    }
}

class ScriptPlayerTest : public testkit::EngineTest {};

TEST_F(ScriptPlayerTest, CommandsApplyOnTheirFrameAndAnUnresolvableClickStops) {
    host::ScriptPlayer player(host::parseInputScript("@2 key down Space\n@3 utc 60\n@4 click \"Nowhere\"\n"));
    auto utc0 = engine().clock().utcNow();
    bool stopped = false;
    for (int i = 0; i < 5 && !stopped; ++i) {
        try {
            player.beforeFrame(frame() + 1);
        } catch (const host::ScriptError& e) {
            EXPECT_EQ(e.line(), 3);
            stopped = true;
            break;
        }
        step();
        if (frame() == 1) {
            EXPECT_FALSE(input::state().key(input::Key::Space));
        }
        if (frame() == 2) {
            EXPECT_TRUE(input::state().keyDown(input::Key::Space));
        }
    }
    EXPECT_TRUE(stopped);
    EXPECT_GE((engine().clock().utcNow() - utc0).totalSeconds(), 60.0);
}

TEST_F(ScriptPlayerTest, MainLoopRunsToAScriptedQuit) {
    std::string path = dataRoot() + "/script.txt";
    FILE* f = fopen(path.c_str(), "w");
    fputs("@5 quit\n", f);
    fclose(f);
    const_cast<EngineConfig&>(engine().config()).inputScript = path;
    host::LoopOptions options;
    options.maxFrames = 100;
    EXPECT_EQ(host::runMainLoop(engine(), options), 0);
    EXPECT_TRUE(engine().hasQuit());
    EXPECT_EQ(frame(), 5);
}

}  // namespace
