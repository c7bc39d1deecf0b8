#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/assets/asset_manager.hpp"
#include "framework/caching/delete_from_disk_command.hpp"
#include "framework/caching/load_from_disk_command.hpp"
#include "framework/caching/move_on_disk_command.hpp"
#include "framework/caching/save_to_disk_command.hpp"
#include "platform/core/workers.hpp"
#include "platform/io/file_fault_control.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace velmo;
using platform::io::FileFaultControl;
using platform::io::files;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes B(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::string Text(const std::string& path) {
    return files().readAllText(path).valueOr("<missing>");
}

class FileSystemCommandsTest : public platform::testkit::EngineTest {
protected:
    struct Outcome {
        int completions = 0;
        bool success = false;
        std::optional<platform::Error> error;
        size_t completedEntries = 0;
        bool onMainThread = false;
        std::vector<AbstractFileSystemInteractionCommand::ByteArray> data;
    };
    std::string root;
    std::thread::id mainThread = std::this_thread::get_id();

    void SetUp() override {
        EngineTest::SetUp();
        AssetManager::Instance();
        root = platform::io::paths().persistentData() + "/fs";
    }
    void TearDown() override {
        FileFaultControl::clear();
        EngineTest::TearDown();
    }

    std::string P(const std::string& rel) const { return root + "/" + rel; }
    void Write(const std::string& rel, const std::string& text) {
        ASSERT_TRUE(files().writeAllText(P(rel), text));
    }

    // Subscribes, executes and steps one frame: the batch ends on the worker meanwhile and the
    // poll completes the command. readPaths are read through GetFileData inside the handler.
    std::shared_ptr<Outcome> Run(const std::shared_ptr<AbstractFileSystemInteractionCommand>& command,
                                 std::vector<std::string> readPaths = {}) {
        auto out = std::make_shared<Outcome>();
        command->OnComplete.add([this, out, command, readPaths](void*, const EventArgs&) {
            ++out->completions;
            out->success = command->WasSuccessful();
            out->error = command->Exception();
            out->completedEntries = command->CompletedEntries();
            out->onMainThread = std::this_thread::get_id() == mainThread;
            if (auto load = std::dynamic_pointer_cast<LoadFromDiskCommand>(command)) {
                for (const std::string& p : readPaths) out->data.push_back(load->GetFileData(p));
            }
        });
        command->Execute();
        EXPECT_EQ(out->completions, 0) << "completes only in a later frame";
        step();
        EXPECT_EQ(out->completions, 1);
        EXPECT_TRUE(command->IsDisposed());
        return out;
    }
};

TEST_F(FileSystemCommandsTest, SavesIntoNewFoldersReplacesWholeFilesAndLoadsThemBack) {
    Write("old.txt", "a much longer old content");
    auto table = std::make_shared<AbstractFileSystemInteractionCommand::FileDataTable>();
    table->set(P("old.txt"), std::make_shared<const Bytes>(B("new")));
    table->set(P("deep/er/new.bin"), std::make_shared<const Bytes>(B("xyz")));
    auto saved = Run(std::make_shared<SaveToDiskCommand>(table));
    EXPECT_TRUE(saved->success);
    EXPECT_FALSE(saved->error);
    EXPECT_TRUE(saved->onMainThread);
    EXPECT_EQ(saved->completedEntries, 2u);
    EXPECT_TRUE(table->empty()) << "the caller's table is emptied on disposal";

    auto loaded = Run(
        std::make_shared<LoadFromDiskCommand>(std::vector<std::string>{P("old.txt"), P("deep/er/new.bin")}),
        {P("old.txt"), P("deep/er/new.bin"), P("elsewhere")});
    ASSERT_TRUE(loaded->success);
    ASSERT_TRUE(loaded->data[0] && loaded->data[1]);
    EXPECT_EQ(*loaded->data[0], B("new"));
    EXPECT_EQ(*loaded->data[1], B("xyz"));
    EXPECT_EQ(loaded->data[2], nullptr) << "a path outside the batch";

    auto single = Run(std::make_shared<SaveToDiskCommand>(P("one.txt"), B("1")));
    EXPECT_TRUE(single->success);
    EXPECT_EQ(Text(P("one.txt")), "1");
}

TEST_F(FileSystemCommandsTest, EmptyBatchesSucceedWithoutTouchingTheDisk) {
    EXPECT_TRUE(Run(std::make_shared<LoadFromDiskCommand>(std::vector<std::string>{}))->success);
    EXPECT_TRUE(Run(std::make_shared<SaveToDiskCommand>(nullptr))->success);
    EXPECT_TRUE(Run(std::make_shared<DeleteFromDiskCommand>(std::vector<std::string>{}))->success);
    EXPECT_FALSE(files().dirExists(root));
}

TEST_F(FileSystemCommandsTest, AFailedLoadExposesNoBytesAtAll) {
    Write("a.txt", "A");
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        platform::ErrorKind kind;
    };
    const std::vector<Case> cases = {
        {"second path missing", {P("a.txt"), P("missing.txt")}, platform::ErrorKind::NotFound},
        {"same path twice", {P("a.txt"), P("a.txt")}, platform::ErrorKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = Run(std::make_shared<LoadFromDiskCommand>(c.paths), {P("a.txt")});
        EXPECT_FALSE(out->success);
        ASSERT_TRUE(out->error);
        EXPECT_EQ(out->error->kind, c.kind);
        EXPECT_FALSE(out->error->message.empty());
        EXPECT_EQ(out->completedEntries, 1u);
        EXPECT_EQ(out->data[0], nullptr) << "not even the path read before the failure";
    }
}

TEST_F(FileSystemCommandsTest, DeletingAFolderRemovesOnlyItsOwnFilesAndNeverEntersSubfolders) {
    Write("tree/a.txt", "a");
    Write("tree/sub/b.txt", "b");
    Write("tree/sub/deeper/c.txt", "c");
    Write("lone.txt", "x");
    auto out = Run(std::make_shared<DeleteFromDiskCommand>(
        std::vector<std::string>{P("tree/"), P("lone.txt"), P("nothing/here")}));
    EXPECT_TRUE(out->success);
    EXPECT_FALSE(files().exists(P("tree/a.txt")));
    EXPECT_EQ(Text(P("tree/sub/b.txt")), "b");
    EXPECT_EQ(Text(P("tree/sub/deeper/c.txt")), "c");
    EXPECT_FALSE(files().exists(P("lone.txt")));

    auto asFile = Run(std::make_shared<DeleteFromDiskCommand>(P("tree/sub")));
    EXPECT_FALSE(asFile->success) << "a file path that meets a folder";
    EXPECT_EQ(Text(P("tree/sub/b.txt")), "b");
}

TEST_F(FileSystemCommandsTest, LoadingAFifoOrAFolderFailsAtOnceInsteadOfBlocking) {
    ASSERT_TRUE(files().createDirectories(P("folder.dat")));
    ASSERT_EQ(::mkfifo(P("fifo.dat").c_str(), 0644), 0);
    for (const auto& name : {"fifo.dat", "folder.dat"}) {
        SCOPED_TRACE(name);
        auto out = Run(std::make_shared<LoadFromDiskCommand>(P(name)), {P(name)});
        EXPECT_FALSE(out->success);
        ASSERT_TRUE(out->error.has_value());
        EXPECT_NE(out->error->message.find("not a regular file"), std::string::npos) << out->error->message;
        EXPECT_EQ(out->data[0], nullptr);
    }
}

TEST_F(FileSystemCommandsTest, MoveReplacesTheDestinationAndRemovesTheSource) {
    Write("from.txt", "payload");
    Write("to/existing.txt", "old");
    Write("self.txt", "stays");
    AbstractFileSystemInteractionCommand::PathTable moves;
    moves.set(P("from.txt"), P("to/existing.txt"));
    moves.set(P("self.txt"), root + "/./self.txt");
    auto out = Run(std::make_shared<MoveOnDiskCommand>(moves));
    EXPECT_TRUE(out->success);
    EXPECT_FALSE(files().exists(P("from.txt")));
    EXPECT_EQ(Text(P("to/existing.txt")), "payload");
    EXPECT_EQ(Text(P("self.txt")), "stays") << "moving a file onto itself keeps it";

    auto missing = Run(std::make_shared<MoveOnDiskCommand>(P("nope.txt"), P("new/dir/x.txt")));
    EXPECT_FALSE(missing->success);
    EXPECT_EQ(missing->error->kind, platform::ErrorKind::NotFound);
}

TEST_F(FileSystemCommandsTest, ADisposedCommandNeverCompletesButItsBatchRunsToTheEnd) {
    int completions = 0;
    auto command = std::make_shared<SaveToDiskCommand>(P("late.txt"), B("written"));
    command->OnComplete.add([&](void*, const EventArgs&) { ++completions; });
    command->Execute();
    command->Dispose();
    command.reset();
    step(2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Text(P("late.txt")), "written");
}

// A write that dies part way (as in a crash) or is refused leaves the old file whole and no
// temporary file behind; entries before the failing one stay written.
TEST_F(FileSystemCommandsTest, AnInterruptedSaveLeavesTheOldFileIntact) {
    struct Case {
        const char* name;
        std::function<void()> fault;
    };
    const std::vector<Case> cases = {
        {"killed mid-write", [&] { FileFaultControl::partialWrite(P("dir/b.txt"), 3); }},
        {"disk full", [&] { FileFaultControl::diskFullAfter(4); }},
        {"read-only file", [&] { FileFaultControl::readOnly(P("dir/b.txt")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("dir/a.txt", "old a");
        Write("dir/b.txt", "old b");
        c.fault();
        auto table = std::make_shared<AbstractFileSystemInteractionCommand::FileDataTable>();
        table->set(P("dir/a.txt"), std::make_shared<const Bytes>(B("new1")));
        table->set(P("dir/b.txt"), std::make_shared<const Bytes>(B("new b, longer than before")));
        table->set(P("dir/c.txt"), std::make_shared<const Bytes>(B("never")));
        auto out = Run(std::make_shared<SaveToDiskCommand>(table));
        FileFaultControl::clear();

        EXPECT_FALSE(out->success);
        ASSERT_TRUE(out->error);
        EXPECT_EQ(out->completedEntries, 1u);
        EXPECT_EQ(Text(P("dir/a.txt")), "new1");
        EXPECT_EQ(Text(P("dir/b.txt")), "old b");
        EXPECT_FALSE(files().exists(P("dir/c.txt")));
        EXPECT_EQ(files().enumerate(P("dir"), platform::io::Kind::All).value(),
                  (std::vector<std::string>{P("dir/a.txt"), P("dir/b.txt")}));
    }
}

// Batches wait for the lock: while the main thread holds it (as the game's synchronous saves do),
// nothing of the batches started in this frame reaches the disk.
TEST_F(FileSystemCommandsTest, BatchesWaitForTheFileSystemLock) {
    std::vector<std::shared_ptr<std::optional<bool>>> results;
    {
        std::lock_guard<std::mutex> hold(AssetManager::FILE_SYSTEM_LOCK);
        for (int i = 0; i < 3; ++i) {
            auto command = std::make_shared<SaveToDiskCommand>(P("locked/" + std::to_string(i)), B("x"));
            auto result = std::make_shared<std::optional<bool>>();
            command->OnComplete.add(
                [command, result](void*, const EventArgs&) { *result = command->WasSuccessful(); });
            command->Execute();
            results.push_back(result);
        }
        EXPECT_EQ(platform::workers().runningCount(), 3u);
        EXPECT_FALSE(files().dirExists(P("locked")));
    }
    step();
    for (const auto& r : results) EXPECT_EQ(*r, std::optional<bool>(true));
}

// From a worker of its own, a probe takes the lock again and again while several save batches of
// one frame run: under the lock it must never find a batch half done.
TEST_F(FileSystemCommandsTest, AtMostOneBatchHoldsTheLockAndEachRunsWhole) {
    constexpr int kBatches = 3;
    constexpr int kFiles = 6;
    auto path = [&](int batch, int file) {
        return P("b" + std::to_string(batch) + "/" + std::to_string(file));
    };
    struct Probe {
        std::atomic<int> halfDone{0};
        std::atomic<int> looks{0};
    };
    auto probe = std::make_shared<Probe>();
    platform::workers().run(
        [probe, path] {
            for (int i = 0; i < 20000; ++i) {
                int batchesDone = 0;
                {
                    std::lock_guard<std::mutex> lock(AssetManager::FILE_SYSTEM_LOCK);
                    for (int b = 0; b < kBatches; ++b) {
                        int present = 0;
                        for (int f = 0; f < kFiles; ++f) present += files().exists(path(b, f)) ? 1 : 0;
                        if (present != 0 && present != kFiles) probe->halfDone++;
                        if (present == kFiles) ++batchesDone;
                    }
                    probe->looks++;
                }
                if (batchesDone == kBatches) return;
                std::this_thread::yield();
            }
        },
        nullptr);

    std::vector<std::shared_ptr<SaveToDiskCommand>> commands;
    int completions = 0;
    for (int b = 0; b < kBatches; ++b) {
        auto table = std::make_shared<AbstractFileSystemInteractionCommand::FileDataTable>();
        for (int f = 0; f < kFiles; ++f) table->set(path(b, f), std::make_shared<const Bytes>(B("batch")));
        auto command = std::make_shared<SaveToDiskCommand>(table);
        command->OnComplete.add([&](void*, const EventArgs&) { ++completions; });
        command->Execute();
        commands.push_back(command);
    }
    step();
    EXPECT_EQ(completions, kBatches);
    EXPECT_GT(probe->looks.load(), 0);
    EXPECT_EQ(probe->halfDone.load(), 0);
}

// Another thread sits on the file-system lock, so the batch never gets to the disk: at the
// worker deadline the read fails like an unreadable file, the frame goes on, and the batch that
// finishes later changes nothing.
class StalledFileSystemCommandsTest : public FileSystemCommandsTest {
protected:
    StalledFileSystemCommandsTest() { config().workerDeadline = 0.05; }
};

TEST_F(StalledFileSystemCommandsTest, ABatchThatCannotFinishFailsAtTheDeadlineAndItsLateResultIsDropped) {
    Write("slow.txt", "bytes");
    std::mutex gate;
    std::unique_lock<std::mutex> closed(gate);
    std::atomic<bool> holding{false};
    std::thread holder([&] {
        std::lock_guard<std::mutex> hold(AssetManager::FILE_SYSTEM_LOCK);
        holding = true;
        std::lock_guard<std::mutex> wait(gate);
    });
    while (!holding) std::this_thread::yield();

    auto command = std::make_shared<LoadFromDiskCommand>(P("slow.txt"));
    auto out = Run(command, {P("slow.txt")});
    EXPECT_FALSE(out->success);
    ASSERT_TRUE(out->error.has_value());
    EXPECT_EQ(out->error->kind, platform::ErrorKind::Timeout);
    EXPECT_EQ(out->completedEntries, 0u);
    EXPECT_EQ(out->data[0], nullptr);

    closed.unlock();
    holder.join();
    for (int i = 0; i < 5000 && platform::workers().abandonedCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(platform::workers().abandonedCount(), 0u);
    step(2);
    EXPECT_EQ(out->completions, 1);
}

}  // namespace
