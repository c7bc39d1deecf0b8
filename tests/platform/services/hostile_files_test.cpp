// State files of the stand-ins that hold the wrong thing: each is reported, set aside and read as
// empty, and the start goes on.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/io/file_system.hpp"
#include "platform/services/detail/json_file.hpp"
#include "services_fixture.hpp"

namespace platform::services {
namespace {

using namespace cloud_errors;

struct Hostile {
    std::string name;
    std::string file;     // under the data folder
    std::string content;  // written as the file; "<folder>" and "<fifo>" make those instead
};

std::string deepNesting() {
    return std::string(150'000, '[') + std::string(150'000, ']');
}

class HostileFileTest : public ServicesTest, public ::testing::WithParamInterface<Hostile> {
protected:
    std::string path() const { return dataRoot() + "/" + GetParam().file; }

    void plant() {
        io::FileSystem& files = io::files();
        const std::string& content = GetParam().content;
        ASSERT_TRUE(files.createDirectories(std::filesystem::path(path()).parent_path().string()));
        (void)files.deleteFile(path());
        if (content == "<folder>") {
            ASSERT_TRUE(files.createDirectories(path()));
        } else if (content == "<fifo>") {
            ASSERT_EQ(::mkfifo(path().c_str(), 0644), 0);
        } else {
            ASSERT_TRUE(files.writeAllText(path(), content));
        }
    }
};

TEST_P(HostileFileTest, IsReportedSetAsideAndReadAsEmpty) {
    // A player made before the damage, with a session of its own.
    expectOk(cloud().initialize("production"));
    expectOk(cloud().signInAnonymous());
    const std::string player = cloud().playerId();
    const std::string backendBefore =
        io::files().readAllText(dataRoot() + "/cloud-backend/players.json").value();
    plant();

    restartProcess();
    // Every service answers.
    notifications().registerChannel({"c", "Channel", "", 3});
    EXPECT_EQ(notifications().channels().size(), 1u);
    expectOk(store().connect());
    expectOk(cloud().initialize("production"));
    auto signIn = cloud().signInAnonymous();
    finish(signIn);

    if (GetParam().file == "cloud/session.json") {
        ASSERT_FALSE(signIn.result().ok()) << "a damaged session makes no new player";
        EXPECT_EQ(signIn.result().error().code, kInvalidSessionToken);
        EXPECT_EQ(io::files().readAllText(dataRoot() + "/cloud-backend/players.json").value(), backendBefore)
            << "the account is kept and no player was added";
    } else if (GetParam().file == "cloud-backend/players.json") {
        EXPECT_FALSE(signIn.result().ok());
        EXPECT_TRUE(io::files().exists(dataRoot() + "/cloud/session.json")) << "the session is kept";
    } else {
        ASSERT_TRUE(signIn.result().ok());
        EXPECT_EQ(cloud().playerId(), player);
    }
    EXPECT_TRUE(logs().contains("unreadable")) << "reported";
    // Kept aside, never deleted: what was there is under the new name.
    EXPECT_TRUE(detail::anythingAt(path() + ".unreadable"));
    const std::string& content = GetParam().content;
    if (content == "<folder>") {
        EXPECT_TRUE(io::files().dirExists(path() + ".unreadable"));
    }
    if (content.front() != '<') {
        EXPECT_EQ(io::files().readAllText(path() + ".unreadable").value(), content);
    }
}

std::vector<Hostile> hostileFiles() {
    std::vector<Hostile> out;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Notifications", "notifications/notifications.json"},
        {"Orders", "store/orders.json"},
        {"Session", "cloud/session.json"},
        {"Backend", "cloud-backend/players.json"},
    };
    const std::vector<std::pair<std::string, std::string>> wrongTyped = {
        {"Notifications", R"({"nextId":"one","channels":[]})"},
        {"Orders", R"({"nextOrder":1,"orders":[{"id":5}]})"},
        {"Session", R"({"playerId":42})"},
        {"Backend", R"({"players":[{"id":7,"identities":{}}]})"},
    };
    for (size_t i = 0; i < files.size(); ++i) {
        const auto& [name, file] = files[i];
        out.push_back({name + "Array", file, "[]"});
        out.push_back({name + "WrongTypedMember", file, wrongTyped[i].second});
        out.push_back({name + "DeepNesting", file, deepNesting()});
        out.push_back({name + "NotJson", file, "{\"a\":"});
        out.push_back({name + "Folder", file, "<folder>"});
        out.push_back({name + "Fifo", file, "<fifo>"});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Services, HostileFileTest, ::testing::ValuesIn(hostileFiles()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace platform::services
