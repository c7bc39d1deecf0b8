// What the game writes stays the same bytes: the content and app data JSON, every file a cold
// start leaves in the data folder, and the run record of that start. Each is compared by size and
// digest, so that a change in any byte names the item it is in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "app/screens/offered_controls.hpp"
#include "framework/content/content_group.hpp"
#include "platform/codec/bytes.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/codec/xxh64.hpp"
#include "platform/host/run_recorder.hpp"
#include "platform/testkit/ui_driver.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "tests/game/definitions/test_content.hpp"
#include "ui/menu/view_main_controller.hpp"

namespace kvo::zeph::test {
namespace {

namespace json = platform::codec::json;

// "name size digest", the form the expectations below are written in.
std::string Fingerprint(const std::string& name, const std::string& bytes) {
    // The digest is taken over the raw bytes of the string, so embedded zeros and line endings
    // count like other bytes.
    const uint64_t digest = platform::codec::xxh64(platform::codec::asBytes(bytes));
    // A 64-bit digest padded to 16 hex digits plus the terminating zero fills exactly 17 chars.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    // The closing newline lets callers append fingerprints to each other and still get one line
    // per item, which is how a mismatch points at its item.
    return name + " " + std::to_string(bytes.size()) + " " + hex + "\n";
}

// Binary mode keeps line endings untranslated, so size and digest are those of the bytes on disk.
// A file that can't be opened yields an empty string, which shows up as size 0 and not as an
// error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StoredBytes, ContentAndAppDataEncodeAsBefore) {
    auto definition = MakeTestGameDefinition();
    auto firstRun = AppData::GenerateFirstRunData();
    const std::string actual = Fingerprint("TestContent", json::encode(*definition)) +
                               Fingerprint("FirstRunAppData", json::encode(*firstRun));
    EXPECT_EQ(actual,
              "TestContent 22791 c19cbf436a4285a2\n"
              "FirstRunAppData 360315 b8b56fcb53f7f959\n");
}

class StoredBytesStartTest : public ZephAppTest {
protected:
    // Set in the constructor because gtest runs SetUp after it, so the flag already holds when the
    // base fixture sets up.
    StoredBytesStartTest() { runStartupFlow = true; }
};

TEST_F(StoredBytesStartTest, AColdStartWritesTheSameFilesAndRecord) {
    // The suffix is added to the folder's own path, which puts the record beside the data folder
    // and keeps it out of the file walk below.
    const std::string recordPath = dataRoot() + ".record";
    std::string files;
    {
        // The recorder lives only inside this block, so it has been destroyed by the time the
        // record is read and fingerprinted.
        platform::host::RunRecorder recorder(engine(), recordPath);
        ASSERT_TRUE(recorder.isOpen());
        // Frames the driver runs for itself go through this callback, which flushes after each one
        // exactly as the loop below does.
        platform::testkit::UiDriver ui{[&](int frames) {
            for (int i = 0; i < frames; ++i) {
                step(1);
                recorder.flush();
            }
        }};
        bool reached = false;
        // The limit counts rounds of this loop, not frames, since a click may run further frames
        // through the driver's callback.
        for (int frame = 0; frame < 6000 && !reached; ++frame) {
            auto* group = app().GetContentGroup("Gui VIEW");
            // Both a missing group and an active controller of another type give null here, which
            // just means the start-up has not got to the main menu yet.
            auto menu =
                group ? std::dynamic_pointer_cast<ViewMainController>(group->ActiveController()) : nullptr;
            reached = menu && menu->MainMenuChecksComplete();
            if (!reached) {
                ui.clickFirstActive(app().GuiContentRoot(), OfferedControls());
                step(1);
                recorder.flush();
            }
        }
        ASSERT_TRUE(reached);
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataRoot())) {
            if (entry.is_regular_file()) paths.push_back(entry.path());
        }
        // Directory iteration has no specified order. Paths compare element by element, so
        // "cloud/session.json" comes before "cloud-backend/players.json"; sorting plain strings
        // would swap them, because '-' is less than '/'.
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            // Names are relative to the data folder, so its location does not enter the expected
            // text.
            files += Fingerprint(std::filesystem::relative(path, dataRoot()).string(), ReadFile(path));
        }
    }
    EXPECT_EQ(files,
              "cloud/session.json 93 ab71535c46640579\n"
              "cloud-backend/players.json 199 4f94d6b1e7b6f625\n"
              "notifications/notifications.json 145 8cee255b6920ec33\n"
              "persistent/CharacterPortraits/SkinData.txt 82 1c1e1f209b5b86ea\n"
              "persistent/CharacterPortraits/character_grumo_DEFAULT.png 11753 a7858b7e3fc68b1d\n"
              "persistent/CharacterPortraits/character_nubbo_DEFAULT.png 11753 a7858b7e3fc68b1d\n"
              "persistent/CharacterPortraits/character_veska_DEFAULT.png 11753 a7858b7e3fc68b1d\n"
              "persistent/PROD_lu3.dat 19911 fb3928d0711fd7bb\n"
              "persistent/deviceids 38 40a1418e51f8779f\n"
              "prefs/prefs.json 121 5699f8fcfa87b8ef\n");
    EXPECT_EQ(Fingerprint("record", ReadFile(recordPath)), "record 27306 c2ef72699534282d\n");
    std::filesystem::remove(recordPath);
}

}  // namespace
}  // namespace kvo::zeph::test
