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
        {"@10 key down Hyper\n", 1},     {"@10 quit\n@5 quit\n", 2},     {"click \"x\"\n", 1},
        {"@1 click \"open\n", 1},        {"@1 pointer down 0 a 1\n", 1}, {"@1 dance\n", 1},
        {"\n\n@1 swipe 0 0 1 1 0\n", 3}, {"@1 key sideways A\n", 1},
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

namespace {

struct BadValueCase {
    const char* name;
    const char* text;
    int line;
    const char* says;  // part of the one-line message
};

class InputScriptValues : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(InputScriptValues, AnOutOfRangeValueIsRefusedNamingItsLine) {
    try {
        host::parseInputScript(GetParam().text);
        ADD_FAILURE() << "accepted: " << GetParam().text;
    } catch (const host::ScriptError& e) {
        EXPECT_EQ(e.line(), GetParam().line);
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptValues,
    ::testing::Values(BadValueCase{"UtcNan", "@1 utc nan\n", 1, "nan"},
                      BadValueCase{"UtcHuge", "# clock\n@1 utc 1e300\n", 2, "1e300"},
                      BadValueCase{"UtcPastTheCalendar", "@1 utc 9e11\n", 1, "out of range"},
                      BadValueCase{"FrameTooLarge", "@1e10 quit\n", 1, "frame out of range"},
                      BadValueCase{"FrameInHex", "@0x0a quit\n", 1, "0x0a"},
                      BadValueCase{"PositionNan", "@1 pointer down 0 nan 1\n", 1, "nan"},
                      BadValueCase{"PositionInfinite", "@1 pointer move 0 1 inf\n", 1, "inf"},
                      BadValueCase{"PositionOverflowsFloat", "@1 swipe 0 0 1e39 0 3\n", 1, "out of range"},
                      BadValueCase{"PointerIdTooLarge", "@1 pointer up 4000000000 1 1\n", 1, "pointer id"},
                      BadValueCase{"SwipeFramesHuge", "@1 swipe 0 0 1 1 1e12\n", 1, "swipe frames"},
                      BadValueCase{"TiltInfinite", "@1 tilt 0 -inf 0\n", 1, "-inf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptPlayerTest, AUtcStepPastTheCalendarStopsTheRunInsteadOfOverflowing) {
    // Within the parser's range, but from 2026 it would pass the last representable date.
    host::ScriptPlayer player(host::parseInputScript("@1 utc 3.1e11\n"));
    auto before = engine().clock().utcNow();
    try {
        player.beforeFrame(1);
        ADD_FAILURE() << "the clock moved past the calendar";
    } catch (const host::ScriptError& e) {
        EXPECT_EQ(e.line(), 1);
    }
    EXPECT_EQ(engine().clock().utcNow().ticks(), before.ticks());
}

}  // namespace
