/*
 * Drives CharacterPortraitUtil inside a running test app and checks which portraits get rendered,
 * what lands on disk and when callbacks run. The fixture installs its own UserData, so changing an
 * active skin there decides which stored portraits still count as current. Requests return at
 * once; the tests then step frames until the answer arrives, and the log shows how many creations
 * were started. Portrait files and the skin record are read and overwritten directly, which lets a
 * test damage one of them and watch the next request or start-up pass react.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/io/paths.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "ui/menu/character_portrait_ui_model.hpp"
#include "util/character_portrait_util.hpp"

namespace kvo::zeph::test {
namespace {

using platform::render::Texture;

// Binary mode keeps PNG bytes unchanged on every platform. A path that cannot be opened yields an
// empty string rather than an error, so a missing file shows up as a failed comparison in the
// caller.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folder first, since a test may write before any portrait pass has made it.
// The stream is a temporary, so it is flushed and closed before the function returns and the code
// under test sees the whole text.
void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A renderer that never delivers.
class StalledPortraitModel : public CharacterPortraitUIModel {
public:
    // With an empty body the request is accepted and no result comes back, which leaves only the
    // time limit to end the creation.
    void CreatePortraits(CharacterType, const std::string&) override {}
};

class CharacterPortraitUtilTest : public ZephAppTest {
protected:
    std::shared_ptr<UserData> record = std::make_shared<UserData>();

    // The base set-up has to run first because app() is used right after it. Keeping the same
    // record in the fixture lets tests switch skins without going through the app.
    void SetUp() override {
        ZephAppTest::SetUp();
        app().SetUserData(record);
    }

    std::string Portrait(CharacterType character) {
        return CharacterPortraitUtil::GetPortraitPath(character, CharacterPortraitType::DEFAULT);
    }

    // Runs the start-up pass to its end.
    void CreateAll() {
        // The ASSERT below leaves only this helper when it fails; the calling test carries on with
        // its next statement.
        bool done = false;
        CharacterPortraitUtil::CreateAllMissingPortraits([&] { done = true; });
        ASSERT_TRUE(stepUntil([&] { return done; }, 120, "portraits"));
    }

    // Collects the creation requests from the info log, cut so that each starts at
    // "CreatePortraits " and any log prefix is dropped. The trailing space matters: the "call
    // `CreatePortraits` first" message has a backtick there and is not counted. The log is not
    // cleared, so counts add up over the whole test.
    std::vector<std::string> Requests() {
        std::vector<std::string> requests;
        for (const std::string& line : logs().lines(platform::log::Level::Info))
            if (line.find("CreatePortraits ") != std::string::npos)
                requests.push_back(line.substr(line.find("CreatePortraits ")));
        return requests;
    }
};

// One character has an active skin and two have none, so the record must hold both a skin id and
// nulls. The requests are compared before any frame is stepped, which shows that all three are
// issued inside the call.
TEST_F(CharacterPortraitUtilTest, FirstStartMakesEveryPortraitAndTheRecord) {
    record->SetActiveCharacterSkin(CharacterType::GRUMO, "grumo_gold");
    int calls = 0;
    CharacterPortraitUtil::CreateAllMissingPortraits([&] { ++calls; });
    EXPECT_EQ(Requests(), (std::vector<std::string>{"CreatePortraits VESKA", "CreatePortraits GRUMO",
                                                    "CreatePortraits NUBBO"}));
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 120, "portraits"));
    // Extra frames after the first callback would expose a second one.
    step(5);
    EXPECT_EQ(calls, 1);
    const std::string root = platform::io::paths().persistentData() + "/CharacterPortraits/";
    // The start-up asset mode here is 2X.
    const int size = CharacterPortraitUIModel::GetTextureSize();
    EXPECT_EQ(size, 512);
    EXPECT_EQ(Portrait(CharacterType::NUBBO), root + "character_nubbo_DEFAULT.png");
    for (CharacterType character : {CharacterType::NUBBO, CharacterType::GRUMO, CharacterType::VESKA}) {
        EXPECT_TRUE(CharacterPortraitUtil::HasPortraits(character));
        Texture texture;
        const std::string png = ReadText(Portrait(character));
        // Decoding the stored bytes proves that the file is a real picture of the expected size,
        // not just that a file exists.
        ASSERT_TRUE(texture.decodeInto(platform::codec::asBytes(png)));
        EXPECT_EQ(texture.width(), size);
        EXPECT_EQ(texture.height(), size);
    }
    EXPECT_EQ(
        ReadText(root + "SkinData.txt"),
        R"({"SkinMap":{"character_veska":null,"character_nubbo":null,"character_grumo":"grumo_gold"}})");

    // Nothing missing: nothing is made, and the callback still comes later.
    calls = 0;
    CharacterPortraitUtil::CreateAllMissingPortraits([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 60, "nothing missing"));
    // Still the three requests from the first pass, so the second pass added none.
    EXPECT_EQ(Requests().size(), 3u);
    // Another active skin makes that character's portraits stale.
    record->SetActiveCharacterSkin(CharacterType::VESKA, "veska_gold");
    // The picture files are still there, but the record holds null for VESKA while the active skin
    // is now veska_gold. HasPortraits therefore depends on the recorded skin as well as on the
    // files.
    EXPECT_FALSE(CharacterPortraitUtil::HasPortraits(CharacterType::VESKA));
}

// Both GetPortrait calls arrive while the creation is running. They wait for it and are answered
// after its own callback, in the order they were made.
TEST_F(CharacterPortraitUtilTest, PortraitsAreAnsweredLaterAndInOrder) {
    std::vector<std::string> events;
    CharacterPortraitUtil::CreatePortraits(CharacterType::NUBBO, "", [&] { events.push_back("created"); });
    for (const char* name : {"first", "second"}) {
        CharacterPortraitUtil::GetPortrait(
            CharacterType::NUBBO, CharacterPortraitType::DEFAULT,
            [&events, name](std::shared_ptr<Texture> texture) {
                events.push_back(std::string(name) + " " + std::to_string(texture->width() / 2));
            });
    }
    ASSERT_TRUE(stepUntil([&] { return events.size() == 3; }, 120, "answers"));
    EXPECT_EQ(events, (std::vector<std::string>{"created", "first 256", "second 256"}));

    // Stored: answered from the file, never inside the call.
    std::shared_ptr<platform::render::Sprite> sprite;
    CharacterPortraitUtil::GetPortraitSprite(
        CharacterType::NUBBO, CharacterPortraitType::DEFAULT,
        [&](std::shared_ptr<platform::render::Sprite> s) { sprite = s; });
    EXPECT_EQ(sprite, nullptr);
    ASSERT_TRUE(stepUntil([&] { return sprite != nullptr; }, 60, "sprite"));
    EXPECT_EQ(sprite->rect().width, 512.0f);
    EXPECT_EQ(sprite->pivot(), platform::Vec2(0.5f, 0.5f));
}

// Covers two ways to end up with the fallback: no portrait was ever made, or the file exists but
// cannot be decoded. In both cases the caller still gets a texture, and it is the shared white
// instance, since the pointers are compared.
TEST_F(CharacterPortraitUtilTest, MissingOrUndecodablePortraitsGiveTheWhiteTexture) {
    std::shared_ptr<Texture> texture;
    CharacterPortraitUtil::GetPortrait(CharacterType::GRUMO, CharacterPortraitType::DEFAULT,
                                       [&](std::shared_ptr<Texture> t) { texture = t; });
    EXPECT_TRUE(logs().contains("Portraits for GRUMO not found, call `CreatePortraits` first"));
    // Even the immediate failure is not reported inside the call; the answer comes with the next
    // frame.
    EXPECT_EQ(texture, nullptr);
    step();
    EXPECT_EQ(texture, Texture::white());

    CreateAll();
    // Damaging the file after a full pass leaves the skin record valid, so the request gets as far
    // as decoding before it falls back.
    WriteText(Portrait(CharacterType::GRUMO), "not a picture");
    // Reset so that the wait below ends on the new answer and not on the texture left from the
    // first request.
    texture = nullptr;
    CharacterPortraitUtil::GetPortrait(CharacterType::GRUMO, CharacterPortraitType::DEFAULT,
                                       [&](std::shared_ptr<Texture> t) { texture = t; });
    ASSERT_TRUE(stepUntil([&] { return texture != nullptr; }, 60, "white"));
    EXPECT_EQ(texture, Texture::white());
}

// A damaged record must not block start-up: all three portraits are requested again, and
// afterwards VESKA counts as present, so the bad record has been replaced.
TEST_F(CharacterPortraitUtilTest, UnreadableSkinRecordCountsAsNoRecord) {
    WriteText(CharacterPortraitUtil::GetDataFilePath(), "{not json");
    CreateAll();
    EXPECT_TRUE(logs().contains("is not valid JSON; every portrait counts as missing"));
    EXPECT_EQ(Requests().size(), 3u);
    EXPECT_TRUE(CharacterPortraitUtil::HasPortraits(CharacterType::VESKA));
}

TEST_F(CharacterPortraitUtilTest, SkinChosenDuringCreationRunsOnceTheCreationEnds) {
    int firstCalls = 0, secondCalls = 0;
    CharacterPortraitUtil::CreatePortraits(CharacterType::VESKA, "", [&] { ++firstCalls; });
    // The second request comes while VESKA is still being created. It is logged and held back,
    // then run with its own skin once the first one ends, so both callbacks fire and the record
    // ends with the later skin.
    CharacterPortraitUtil::CreatePortraits(CharacterType::VESKA, "veska_gold", [&] { ++secondCalls; });
    EXPECT_TRUE(logs().contains("Portraits are already being created for VESKA"));
    record->SetActiveCharacterSkin(CharacterType::VESKA, "veska_gold");
    ASSERT_TRUE(stepUntil([&] { return secondCalls > 0; }, 120, "latest request"));
    EXPECT_EQ(firstCalls, 1);
    EXPECT_NE(ReadText(CharacterPortraitUtil::GetDataFilePath()).find(R"("character_veska":"veska_gold")"),
              std::string::npos);
    EXPECT_FALSE(CharacterPortraitUtil::IsCreating(CharacterType::VESKA));
}

TEST_F(CharacterPortraitUtilTest, StalledRendererEndsAfterTenSecondsWithoutFiles) {
    // Redefining the template before the request makes the creation get the stalled model in place
    // of the real one.
    engine().templates().define(
        CharacterPortraitUIModel::TEMPLATE_ID,
        [](platform::TemplateContext&, platform::Object& root) { root.add<StalledPortraitModel>(); });
    int calls = 0;
    CharacterPortraitUtil::CreatePortraits(CharacterType::NUBBO, "", [&] { ++calls; });
    // With game time frozen, the limit can only be reached if it is measured in unscaled time. 9.5
    // s gives no callback, and one more second, 10.5 s in total, passes the limit.
    setTimeScale(0.0f);
    stepSeconds(9.5);
    EXPECT_EQ(calls, 0);
    stepSeconds(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logs().contains("The portraits of NUBBO were not rendered within 10 s; none are stored"));
    EXPECT_FALSE(std::filesystem::exists(Portrait(CharacterType::NUBBO)));
    // The timeout also clears the creating state, so NUBBO is not left marked as busy.
    EXPECT_FALSE(CharacterPortraitUtil::IsCreating(CharacterType::NUBBO));
}

// A failed render must leave the old record as it was. The record then still disagrees with the
// active skin, and that mismatch is what makes each later start try again.
TEST_F(CharacterPortraitUtilTest, SkinThatCannotLoadStoresNothingAndIsTriedAgainAtTheNextStart) {
    CreateAll();
    const std::string before = ReadText(CharacterPortraitUtil::GetDataFilePath());
    // A skin whose library the asset manager does not know.
    app().AppData()->GameDefinition->GetCharacterSkinDefinitionByID("nubbo_gold")->AssetLibrary =
        "LibraryNowhere";
    record->SetActiveCharacterSkin(CharacterType::NUBBO, "nubbo_gold");
    for (size_t start = 1; start <= 2; ++start) {
        CreateAll();
        // The first pass made three requests and each later start adds one for NUBBO alone: 4
        // after the first round, 5 after the second.
        EXPECT_EQ(Requests().size(), 3u + start);
        EXPECT_EQ(ReadText(CharacterPortraitUtil::GetDataFilePath()), before);
        EXPECT_FALSE(CharacterPortraitUtil::HasPortraits(CharacterType::NUBBO));
        EXPECT_FALSE(CharacterPortraitUtil::IsCreating(CharacterType::NUBBO));
    }
    EXPECT_TRUE(logs().contains("No portraits of NUBBO could be rendered; none are stored"));
}

// The image is switched off by the call and comes back on once its sprite is set, so no empty
// image shows in between. The second image is destroyed while its answer is pending, and that
// answer must not touch it.
TEST_F(CharacterPortraitUtilTest, AssignedImageShowsThePortraitUnlessDestroyed) {
    CreateAll();
    auto* image = platform::ui::createUIObject("Portrait")->add<platform::ui::Image>();
    auto* doomed = platform::ui::createUIObject("Doomed")->add<platform::ui::Image>();
    CharacterPortraitUtil::AssignPortraitSprite(image, CharacterType::NUBBO, CharacterPortraitType::DEFAULT);
    CharacterPortraitUtil::AssignPortraitSprite(doomed, CharacterType::NUBBO, CharacterPortraitType::DEFAULT);
    EXPECT_FALSE(image->enabled());
    platform::destroy(&doomed->object());
    ASSERT_TRUE(stepUntil([&] { return image->enabled(); }, 60, "portrait shown"));
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->texture()->width(), 512);
}

}  // namespace
}  // namespace kvo::zeph::test
