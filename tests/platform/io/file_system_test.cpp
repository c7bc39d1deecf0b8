#include <gtest/gtest.h>

#include <cerrno>

#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"
#include "tests/platform/io/io_test_fixture.hpp"

namespace {

using namespace platform;
using io::files;
using io::Kind;
using Strings = std::vector<std::string>;

class FileSystemTest : public io_test::IoTest {};

TEST_F(FileSystemTest, WritesCreateParentsAndReadBack) {
    const std::string p = path("a/b/c/data.bin");
    io::Bytes data = {0, 1, 2, 0xFF, 0, 'x'};
    ASSERT_TRUE(files().writeAllBytes(p, data));
    EXPECT_TRUE(files().exists(p));
    EXPECT_TRUE(files().dirExists(path("a/b/c")));
    EXPECT_FALSE(files().exists(path("a/b")));
    EXPECT_EQ(files().readAllBytes(p).value(), data);
    EXPECT_EQ(files().fileSize(p).value(), 6u);

    // A shorter write replaces the whole file.
    ASSERT_TRUE(files().writeAllText(p, "hi"));
    EXPECT_EQ(files().readAllText(p).value(), "hi");

    ASSERT_TRUE(files().writeAllLines(p, {"one", "", "three"}));
    EXPECT_EQ(files().readAllText(p).value(), "one\n\nthree\n");
    EXPECT_EQ(files().readAllLines(p).value(), (Strings{"one", "", "three"}));

    ASSERT_TRUE(files().writeAllBytes(p, io::Bytes{}));
    EXPECT_TRUE(files().readAllBytes(p).value().empty());
}

TEST_F(FileSystemTest, ReadAllLinesSplitsEveryLineEnd) {
    const struct {
        const char* text;
        Strings lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r\n\nc", {"a", "b", "", "c"}},
        {"a\n\n", {"a", ""}},
    };
    const std::string p = path("lines.txt");
    for (const auto& c : cases) {
        ASSERT_TRUE(files().writeAllText(p, c.text));
        EXPECT_EQ(files().readAllLines(p).value(), c.lines) << testing::PrintToString(c.text);
    }
}

TEST_F(FileSystemTest, MissingPathsAreNotFoundErrorsNamingThePath) {
    const std::string missing = path("nope/missing.dat");
    const Error errors[] = {
        files().readAllBytes(missing).error(),
        files().readAllText(missing).error(),
        files().readAllLines(missing).error(),
        files().fileSize(missing).error(),
        files().openRead(missing).error(),
        files().enumerate(missing, Kind::All).error(),
        files().move(missing, path("to.dat")).error(),
        files().copy(missing, path("to.dat")).error(),
    };
    for (const Error& e : errors) {
        EXPECT_EQ(e.kind, ErrorKind::NotFound) << e.message;
        EXPECT_EQ(e.code, ENOENT);
        EXPECT_NE(e.message.find(missing), std::string::npos) << e.message;
    }
    EXPECT_FALSE(files().exists(missing));
    EXPECT_FALSE(files().exists(path("to.dat")));

    // Reading a folder as a file is an Io error.
    ASSERT_TRUE(files().createDirectories(path("dir")));
    EXPECT_EQ(files().readAllBytes(path("dir")).error().kind, ErrorKind::Io);
    EXPECT_FALSE(files().exists(path("dir")));
}

TEST_F(FileSystemTest, WriteAtomicReplacesAndLeavesOnlyTheTarget) {
    const std::string p = path("atomic/state.json");
    ASSERT_TRUE(files().writeAtomic(p, bytes("first")));
    ASSERT_TRUE(files().writeAtomic(p, bytes("second, longer")));
    EXPECT_EQ(files().readAllText(p).value(), "second, longer");
    EXPECT_EQ(files().enumerate(path("atomic"), Kind::All).value(), Strings{p});
}

TEST_F(FileSystemTest, DeleteFileIsIdempotentAndRefusesFolders) {
    const std::string p = path("f.txt");
    ASSERT_TRUE(files().writeAllText(p, "x"));
    EXPECT_TRUE(files().deleteFile(p));
    EXPECT_FALSE(files().exists(p));
    EXPECT_TRUE(files().deleteFile(p));
    EXPECT_TRUE(files().deleteFile(path("no/such/folder/f.txt")));

    ASSERT_TRUE(files().createDirectories(path("d")));
    EXPECT_EQ(files().deleteFile(path("d")).error().kind, ErrorKind::Io);
    EXPECT_TRUE(files().dirExists(path("d")));
}

TEST_F(FileSystemTest, MoveAndCopyRespectOverwrite) {
    const std::string a = path("a.txt"), b = path("sub/b.txt");
    ASSERT_TRUE(files().writeAllText(a, "A"));
    ASSERT_TRUE(files().writeAllText(b, "B"));

    for (bool isMove : {false, true}) {
        SCOPED_TRACE(isMove ? "move" : "copy");
        auto refused = isMove ? files().move(a, b) : files().copy(a, b);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().code, EEXIST);
        EXPECT_EQ(files().readAllText(a).value(), "A");
        EXPECT_EQ(files().readAllText(b).value(), "B");
    }

    ASSERT_TRUE(files().copy(a, b, true));
    EXPECT_EQ(files().readAllText(b).value(), "A");
    EXPECT_TRUE(files().exists(a));

    ASSERT_TRUE(files().writeAllText(a, "A2"));
    ASSERT_TRUE(files().move(a, b, true));
    EXPECT_EQ(files().readAllText(b).value(), "A2");
    EXPECT_FALSE(files().exists(a));

    // Missing target folders are created.
    ASSERT_TRUE(files().move(b, path("x/y/moved.txt")));
    ASSERT_TRUE(files().copy(path("x/y/moved.txt"), path("p/q/copied.txt")));
    EXPECT_EQ(files().readAllText(path("p/q/copied.txt")).value(), "A2");
    EXPECT_FALSE(files().exists(b));
}

TEST_F(FileSystemTest, DirectoriesAreCreatedAndDeleted) {
    ASSERT_TRUE(files().createDirectories(path("d/e/f")));
    ASSERT_TRUE(files().createDirectories(path("d/e/f")));
    EXPECT_TRUE(files().dirExists(path("d/e/f")));
    ASSERT_TRUE(files().writeAllText(path("d/e/f/file"), "x"));

    // A file in the way of a folder.
    EXPECT_EQ(files().createDirectories(path("d/e/f/file/g")).error().kind, ErrorKind::Io);

    EXPECT_EQ(files().deleteEmptyDirectory(path("d/e/f")).error().code, ENOTEMPTY);
    EXPECT_EQ(files().deleteDirectory(path("d"), false).error().code, ENOTEMPTY);
    EXPECT_TRUE(files().exists(path("d/e/f/file")));

    ASSERT_TRUE(files().deleteFile(path("d/e/f/file")));
    ASSERT_TRUE(files().deleteEmptyDirectory(path("d/e/f")));
    EXPECT_FALSE(files().dirExists(path("d/e/f")));

    ASSERT_TRUE(files().writeAllText(path("d/e/deep/file"), "x"));
    ASSERT_TRUE(files().deleteDirectory(path("d"), true));
    EXPECT_FALSE(files().dirExists(path("d")));
    EXPECT_TRUE(files().deleteDirectory(path("d"), true));
    EXPECT_TRUE(files().deleteEmptyDirectory(path("d")));
}

TEST_F(FileSystemTest, EnumerateIsSortedWithFullPaths) {
    const std::string d = path("list");
    for (const char* f : {"b.txt", "a.txt", "B.txt", "c/z.txt", "c/a/deep.txt", "a-b.txt"}) {
        ASSERT_TRUE(files().writeAllText(d + "/" + f, f));
    }
    ASSERT_TRUE(files().createDirectories(d + "/empty"));

    EXPECT_EQ(files().enumerate(d, Kind::Files).value(),
              (Strings{d + "/B.txt", d + "/a-b.txt", d + "/a.txt", d + "/b.txt"}));
    EXPECT_EQ(files().enumerate(d, Kind::Dirs).value(), (Strings{d + "/c", d + "/empty"}));
    EXPECT_EQ(files().enumerate(d, Kind::Files | Kind::Dirs).value().size(), 6u);
    EXPECT_EQ(files().enumerate(d, Kind::Files, true).value(),
              (Strings{d + "/B.txt", d + "/a-b.txt", d + "/a.txt", d + "/b.txt", d + "/c/a/deep.txt",
                       d + "/c/z.txt"}));
    EXPECT_EQ(files().enumerate(d, Kind::Dirs, true).value(), (Strings{d + "/c", d + "/c/a", d + "/empty"}));
    EXPECT_EQ(files().enumerate(d + "/b.txt", Kind::All).error().code, ENOTDIR);
}

TEST_F(FileSystemTest, OpenReadStreamsTheWholeFileInChunks) {
    io::Bytes data(200'003);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 31 + (i >> 8));
    const std::string p = path("big.bin");
    ASSERT_TRUE(files().writeAllBytes(p, data));

    auto reader = files().openRead(p);
    ASSERT_TRUE(reader);
    io::Bytes got;
    uint8_t chunk[4096];
    for (;;) {
        size_t n = reader.value().read(chunk).value();
        if (n == 0) break;
        got.insert(got.end(), chunk, chunk + n);
    }
    EXPECT_TRUE(reader.value().atEnd());
    EXPECT_EQ(got, data);
}

TEST_F(FileSystemTest, PathsLieBelowTheDataRootAndAreCreatedOnFirstUse) {
    EXPECT_EQ(io::paths().dataRoot(), root_);
    EXPECT_FALSE(files().dirExists(root_ + "/persistent"));
    EXPECT_EQ(io::paths().persistentData(), root_ + "/persistent");
    EXPECT_EQ(io::paths().temporaryCache(), root_ + "/cache");
    EXPECT_EQ(io::paths().appData(), root_ + "/app");
    for (const char* d : {"/persistent", "/cache", "/app"}) EXPECT_TRUE(files().dirExists(root_ + d)) << d;

    io::Paths trailing(root_ + "/");
    EXPECT_EQ(trailing.persistentData(), root_ + "/persistent");
}

}  // namespace
