#include <gtest/gtest.h>

#include <string>

#include "framework/util/compression_util.hpp"
#include "framework/util/file_util.hpp"
#include "platform/codec/codec_error.hpp"
#include "platform/io/file_system.hpp"
#include "platform/testkit/engine_test.hpp"

using velmo::util::CompressionUtil;
using velmo::util::FileUtil;

namespace {

class FileUtilTest : public platform::testkit::EngineTest {
protected:
    std::string root() const { return dataRoot() + "/files"; }
    platform::io::FileSystem& fs() { return platform::io::files(); }
    void write(const std::string& path, const std::string& text) {
        ASSERT_TRUE(fs().writeAllText(path, text));
    }
    std::string read(const std::string& path) { return fs().readAllText(path).value(); }
};

TEST_F(FileUtilTest, CreatesFoldersAndFilesOnlyWhenMissing) {
    const std::string folder = root() + "/a/b";
    EXPECT_TRUE(FileUtil::CreateDirectoryIfNotExist(folder));
    EXPECT_FALSE(FileUtil::CreateDirectoryIfNotExist(folder));
    EXPECT_TRUE(fs().dirExists(folder));

    const std::string file = root() + "/new/deeper/empty.txt";
    EXPECT_EQ(FileUtil::CreateFileIfNotExist(file), file);
    EXPECT_EQ(read(file), "");
    write(file, "kept");
    FileUtil::CreateFileIfNotExist(file);
    EXPECT_EQ(read(file), "kept");

    FileUtil::DeleteFileIfExists(file);
    EXPECT_FALSE(fs().exists(file));
    FileUtil::DeleteFileIfExists(file);  // nothing there: nothing happens
}

TEST_F(FileUtilTest, DeletesOnlyFoldersWithNeitherFilesNorSubFolders) {
    const std::string withSub = root() + "/withSub";
    FileUtil::CreateDirectoryIfNotExist(withSub + "/inner");
    FileUtil::DeleteDirectoryIfEmpty(withSub);
    EXPECT_TRUE(fs().dirExists(withSub));

    const std::string withFile = root() + "/withFile";
    write(withFile + "/f.txt", "x");
    FileUtil::DeleteDirectoryIfEmpty(withFile);
    EXPECT_TRUE(fs().exists(withFile + "/f.txt"));

    FileUtil::DeleteDirectoryIfEmpty(withSub + "/inner");
    EXPECT_FALSE(fs().dirExists(withSub + "/inner"));
    FileUtil::DeleteDirectoryIfEmpty(root() + "/missing");
}

TEST_F(FileUtilTest, CopiesATreeOverwritingFilesAndFailsForAMissingSource) {
    const std::string source = root() + "/src";
    const std::string dest = root() + "/dest";
    write(source + "/top.txt", "top");
    write(source + "/sub/inner.txt", "inner");
    FileUtil::CreateDirectoryIfNotExist(source + "/sub/empty");
    write(dest + "/top.txt", "old");
    write(dest + "/other.txt", "other");

    FileUtil::CopyDirectory(source, dest);
    EXPECT_EQ(read(dest + "/top.txt"), "top");
    EXPECT_EQ(read(dest + "/sub/inner.txt"), "inner");
    EXPECT_TRUE(fs().dirExists(dest + "/sub/empty"));
    EXPECT_EQ(read(dest + "/other.txt"), "other");

    const std::string missing = root() + "/nope";
    try {
        FileUtil::CopyDirectory(missing, dest);
        FAIL() << "expected an error";
    } catch (const velmo::util::DirectoryNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), "Source directory is not found at path " + missing);
    }
}

TEST(VelmoCompressionUtil, GzipRoundTripsTextsAndBytes) {
    for (const std::string text : {"", "hello hello hello hello", "Grüße, 世界 🎮"}) {
        const platform::codec::Bytes packed = CompressionUtil::Compress(text);
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);  // a gzip member
        EXPECT_EQ(packed[1], 0x8b);
        EXPECT_EQ(CompressionUtil::UncompressToString(packed), text);
    }
    const platform::codec::Bytes bytes{0, 255, 1, 254, 0, 0};
    EXPECT_EQ(CompressionUtil::UncompressToBytes(CompressionUtil::Compress(platform::codec::ByteView(bytes))),
              bytes);

    platform::codec::Bytes corrupt = CompressionUtil::Compress("some text to spoil");
    corrupt.resize(corrupt.size() / 2);
    EXPECT_THROW(CompressionUtil::UncompressToBytes(corrupt), platform::codec::CodecError);
}

}  // namespace
