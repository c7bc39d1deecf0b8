#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <thread>

#include "platform/io/file_fault_control.hpp"
#include "platform/io/file_system.hpp"
#include "tests/platform/io/io_test_fixture.hpp"

namespace {

using namespace platform;
using io::FileFaultControl;
using io::files;
using io::Kind;
using Strings = std::vector<std::string>;

class FileFaultTest : public io_test::IoTest {
protected:
    std::string read(const std::string& p) { return files().readAllText(p).valueOr("<missing>"); }
};

TEST_F(FileFaultTest, FailedReadsCoverThePrefixAndItsSubtreeOnly) {
    ASSERT_TRUE(files().writeAllText(path("a/b/f.txt"), "in"));
    ASSERT_TRUE(files().writeAllText(path("a/bc/f.txt"), "sibling"));
    FileFaultControl::failReads(path("a/b"));

    const Error errors[] = {
        files().readAllBytes(path("a/b/f.txt")).error(),
        files().readAllLines(path("a/b/f.txt")).error(),
        files().openRead(path("a/b/f.txt")).error(),
        files().copy(path("a/b/f.txt"), path("copy.txt")).error(),
        files().enumerate(path("a/b"), Kind::All).error(),
    };
    for (const Error& e : errors) {
        EXPECT_EQ(e.kind, ErrorKind::Io);
        EXPECT_EQ(e.code, EIO);
        EXPECT_NE(e.message.find(path("a/b")), std::string::npos) << e.message;
    }
    EXPECT_FALSE(files().exists(path("copy.txt")));
    EXPECT_EQ(read(path("a/bc/f.txt")), "sibling");
    EXPECT_TRUE(files().writeAllText(path("a/b/f.txt"), "writes still work"));

    FileFaultControl::clear();
    EXPECT_EQ(read(path("a/b/f.txt")), "writes still work");
}

// Every write fault leaves an existing file as it was, and an atomic write leaves no temporary file.
TEST_F(FileFaultTest, FailedWritesKeepTheOldContent) {
    const std::string dir = path("saves");
    const std::string target = dir + "/slot.dat";
    const struct {
        const char* name;
        std::function<void()> inject;
        int code;
        bool atomic;
    } cases[] = {
        {"fail writes, plain", [&] { FileFaultControl::failWrites(target); }, EIO, false},
        {"fail writes, atomic", [&] { FileFaultControl::failWrites(dir); }, EIO, true},
        {"disk full, plain", [] { FileFaultControl::diskFullAfter(3); }, ENOSPC, false},
        {"disk full, atomic", [] { FileFaultControl::diskFullAfter(3); }, ENOSPC, true},
        {"read-only, plain", [&] { FileFaultControl::readOnly(dir); }, EROFS, false},
        {"read-only, atomic", [&] { FileFaultControl::readOnly(root_); }, EROFS, true},
        {"crash mid-write, atomic", [&] { FileFaultControl::partialWrite(target, 4); }, EIO, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileFaultControl::clear();
        ASSERT_TRUE(files().writeAllText(target, "old content"));
        c.inject();
        const io::Bytes next = bytes("new content, longer than before");
        auto r = c.atomic ? files().writeAtomic(target, next) : files().writeAllBytes(target, next);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().kind, ErrorKind::Io);
        EXPECT_EQ(r.error().code, c.code);
        EXPECT_NE(r.error().message.find(target), std::string::npos) << r.error().message;
        EXPECT_EQ(read(target), "old content");
        EXPECT_EQ(files().enumerate(dir, Kind::All).value(), Strings{target});
    }
    // A refused write to a new path creates nothing, not even its folder.
    FileFaultControl::clear();
    FileFaultControl::failWrites(path("new"));
    EXPECT_FALSE(files().writeAtomic(path("new/f.dat"), bytes("x")));
    EXPECT_FALSE(files().dirExists(path("new")));
}

TEST_F(FileFaultTest, DiskFullCountsTheBytesThatFit) {
    FileFaultControl::diskFullAfter(10);
    EXPECT_TRUE(files().writeAllBytes(path("a"), io::Bytes(6)));
    auto tooBig = files().writeAllBytes(path("b"), io::Bytes(5));
    ASSERT_FALSE(tooBig);
    EXPECT_EQ(tooBig.error().code, ENOSPC);
    EXPECT_FALSE(files().exists(path("b")));  // no partial file
    EXPECT_FALSE(files().copy(path("a"), path("c")));
    EXPECT_FALSE(files().exists(path("c")));
    EXPECT_TRUE(files().writeAtomic(path("b"), io::Bytes(4)));  // the failed writes took nothing
    EXPECT_TRUE(files().writeAllBytes(path("empty"), io::Bytes{}));
    EXPECT_FALSE(files().writeAllBytes(path("d"), io::Bytes(1)));
    EXPECT_TRUE(files().deleteFile(path("a")));
    EXPECT_FALSE(files().writeAllBytes(path("d"), io::Bytes(1)));  // deletes give no room back
    EXPECT_TRUE(files().move(path("b"), path("moved")));           // a rename takes no room

    FileFaultControl::clear();
    EXPECT_TRUE(files().writeAllBytes(path("d"), io::Bytes(1000)));
}

TEST_F(FileFaultTest, PartialWriteLeavesTheFirstBytesOnceUnderItsPrefix) {
    const std::string target = path("p/save.dat");
    ASSERT_TRUE(files().writeAllText(target, "previous save"));
    FileFaultControl::partialWrite(path("p"), 4);

    ASSERT_TRUE(files().writeAllText(path("other.dat"), "elsewhere"));
    auto r = files().writeAllText(target, "0123456789");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, ErrorKind::Io);
    EXPECT_EQ(read(target), "0123");

    // Used up: the next write goes through.
    ASSERT_TRUE(files().writeAllText(target, "0123456789"));
    EXPECT_EQ(read(target), "0123456789");

    // Keeping more than the write holds still reports the crash.
    FileFaultControl::partialWrite(target, 100);
    EXPECT_FALSE(files().writeAllText(target, "abc"));
    EXPECT_EQ(read(target), "abc");

    // With the disk filling up, only the bytes that fit are written.
    FileFaultControl::diskFullAfter(2);
    FileFaultControl::partialWrite(target, 5);
    EXPECT_FALSE(files().writeAllText(target, "0123456789"));
    EXPECT_EQ(read(target), "01");
}

TEST_F(FileFaultTest, ReadOnlyFolderRefusesEveryChange) {
    const std::string ro = path("ro");
    ASSERT_TRUE(files().writeAllText(ro + "/f.txt", "kept"));
    ASSERT_TRUE(files().createDirectories(ro + "/sub"));
    ASSERT_TRUE(files().writeAllText(path("outside.txt"), "out"));
    FileFaultControl::readOnly(ro);

    const Error errors[] = {
        files().writeAllText(ro + "/f.txt", "x").error(),
        files().writeAtomic(ro + "/new.txt", bytes("x")).error(),
        files().deleteFile(ro + "/f.txt").error(),
        files().move(ro + "/f.txt", path("taken.txt")).error(),
        files().move(path("outside.txt"), ro + "/in.txt").error(),
        files().copy(path("outside.txt"), ro + "/in.txt").error(),
        files().createDirectories(ro + "/sub/new").error(),
        files().deleteEmptyDirectory(ro + "/sub").error(),
        files().deleteDirectory(ro, true).error(),
        files().deleteDirectory(root_, true).error(),  // would reach into the folder
    };
    for (const Error& e : errors) {
        EXPECT_EQ(e.kind, ErrorKind::Io) << e.message;
        EXPECT_EQ(e.code, EROFS) << e.message;
    }
    EXPECT_EQ(read(ro + "/f.txt"), "kept");
    EXPECT_EQ(files().enumerate(ro, Kind::All, true).value(), (Strings{ro + "/f.txt", ro + "/sub"}));
    EXPECT_EQ(read(path("outside.txt")), "out");
    EXPECT_TRUE(files().createDirectories(ro + "/sub"));  // already there: nothing changes

    FileFaultControl::clear();
    EXPECT_TRUE(files().deleteDirectory(ro, true));
}

TEST_F(FileFaultTest, WorkerThreadsShareTheFaultStateSafely) {
    io::FileSystem& fs = files();
    constexpr int kThreads = 4, kRounds = 40;
    std::atomic<int> unexpected{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const std::string mine = path("worker" + std::to_string(t) + "/f.dat");
            for (int i = 0; i < kRounds; ++i) {
                io::Bytes data(16 + size_t(i), uint8_t(t));
                auto w = i % 5 == 0 ? fs.writeAtomic(mine, data) : fs.writeAllBytes(mine, data);
                if (!w) ++unexpected;
                auto back = fs.readAllBytes(mine);
                if (!back || back.value() != data) ++unexpected;
                (void)fs.readAllBytes(path("faulty/x"));
            }
        });
    }
    // Meanwhile the main thread keeps changing faults on another folder.
    for (int i = 0; i < kRounds; ++i) {
        FileFaultControl::failReads(path("faulty"));
        FileFaultControl::readOnly(path("faulty"));
        FileFaultControl::clear();
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(unexpected.load(), 0);

    // The disk budget is shared exactly: 40 writes of 10 bytes fit into 200 bytes 20 times.
    FileFaultControl::diskFullAfter(200);
    std::atomic<int> written{0};
    threads.clear();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                if (fs.writeAllBytes(path("budget/" + std::to_string(t * 10 + i)), io::Bytes(10))) ++written;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(written.load(), 20);
    EXPECT_EQ(fs.enumerate(path("budget"), Kind::Files).value().size(), 20u);
}

}  // namespace
