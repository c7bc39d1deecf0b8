#pragma once
// An application fixture with helpers for the local files: raw file access in the persistent
// folder, running a command until it completes, and installing a player record.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/abstract_command.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

class PersistenceTest : public ZephAppTest {
protected:
    static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    static std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

    std::string PersistentPath(const std::string& name) {
        return platform::io::paths().persistentData() + name;
    }

    void WriteRaw(const std::string& path, const std::string& text) {
        ASSERT_TRUE(platform::io::files().writeAllBytes(path, Bytes(text)).ok()) << path;
    }
    // The file's text, or "<missing>".
    std::string ReadRaw(const std::string& path) {
        auto bytes = platform::io::files().readAllBytes(path);
        return bytes ? Text(bytes.value()) : std::string("<missing>");
    }

    // Executes the command and steps until it completes; onComplete runs inside its completion,
    // before the command disposes itself.
    template <typename C>
    void Run(const std::shared_ptr<C>& command, std::function<void(C&)> onComplete = nullptr) {
        bool done = false;
        C* raw = command.get();
        command->OnComplete.add([&, raw](void*, const velmo::EventArgs&) {
            done = true;
            if (onComplete) onComplete(*raw);
        });
        command->Execute();
        ASSERT_TRUE(stepUntil([&] { return done; }, 30, "command completion"));
    }

    std::shared_ptr<UserData> InstallRecord() {
        auto record = std::make_shared<UserData>();
        app().SetUserData(record);
        return record;
    }
};

}  // namespace kvo::zeph::test
