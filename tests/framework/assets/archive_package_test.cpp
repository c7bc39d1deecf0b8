#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/assets/load_library_handle_into_memory_command.hpp"
#include "framework/caching/cache_manager.hpp"
#include "framework/caching/caching_constants.hpp"
#include "framework/security/xx_hash_util.hpp"
#include "platform/core/ref.hpp"
#include "platform/io/archive_file.hpp"
#include "platform/io/file_fault_control.hpp"
#include "platform/io/file_system.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"

using namespace velmo;
using namespace velmo::test;

namespace {

const char* const ARCHIVE_ITEM = "LibraryRemote_Package1X_ANDROID.engine3d";

// An external package whose archive the test writes into the file cache.
class ArchivePackageTest : public AssetTest {
protected:
    std::shared_ptr<AssetManager> manager;
    std::vector<std::string> events;

    // Caches the bytes as the package's archive and registers "LibraryRemote" expecting their hash.
    void CacheArchive(const std::string& bytesText) {
        manager = InitManager();
        auto bytes = std::make_shared<const std::vector<uint8_t>>(bytesText.begin(), bytesText.end());
        bool saved = false;
        manager->CacheManager()->SaveFileToCache(
            CachingConstants::CACHE_GROUP_ASSET_ARCHIVES, ARCHIVE_ITEM, bytes,
            [&](bool ok, CacheErrorEnum, const std::string&) { saved = ok; });
        stepUntil([&] { return saved; }, 10, "archive saved");
        auto package = MakePackage(
            "LibraryRemote", "Package1X",
            {{"Card", "Card_VProc.template"}, {"Data", "TestData"}, {"Hidden", "Common_VProc.template"}},
            AssetPackageTypeEnum::EXTERNAL);
        package->AssetArchive->VerificationHash =
            security::xxHashUtil::xxHashToHexString(platform::codec::ByteView(bytes->data(), bytes->size()));
        manager->AddLibraryVO(MakeLibrary("LibraryRemote", {package}));
        manager->OnLibraryError.add(
            [this](void*, const LibraryHandleErrorEventArgs&) { events.push_back("library-error"); });
    }
    // The archive format of the platform, as the build tooling writes it.
    std::string ArchiveText(const std::vector<std::string>& keys) {
        const std::string path = dataRoot() + "/written.engine3d";
        EXPECT_TRUE(platform::io::writeArchive(path, "LibraryRemote_Package1X", keys));
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string CachedPath() {
        return manager->CacheManager()->GetAbsolutePathToFileInCache(
            CachingConstants::CACHE_GROUP_ASSET_ARCHIVES, ARCHIVE_ITEM);
    }
};

TEST_F(ArchivePackageTest, ACachedArchiveLoadsServesItsKeysExpiresAndIsDeleted) {
    CacheArchive(ArchiveText({"Card_VProc.template", "TestData"}));
    LibraryHandle* handle = LibraryHandle::Create("Remote", {"LibraryRemote"});
    auto package = Package("LibraryRemote_Package1X");
    EXPECT_EQ(package->DataState(), AssetPackageDataStateEnum::ON_DISK);
    handle->DownloadToDisk();
    step();
    EXPECT_EQ(handle->State(), LibraryHandleStateEnum::IDLE);

    handle->LoadIntoMemory();
    step();
    ASSERT_TRUE(handle->AreAssetsLoaded());
    EXPECT_TRUE(manager->HasAssetArchive("LibraryRemote_Package1X"));
    EXPECT_NE(manager->GetManagedComponent<CardMarker>("Card"), nullptr);
    EXPECT_NE(manager->GetManagedAsset<TestDataAsset>("Data"), nullptr);
    // Only what the archive lists resolves.
    EXPECT_EQ(manager->CreateUnmanagedComponent<CardMarker>("Hidden"), nullptr);

    std::vector<std::string> loads;
    manager->CreateUnmanagedComponentAsync<CardMarker>(
        "Card", [&](CardMarker* card) { loads.push_back(card ? "card" : "none"); },
        [&](float progress) { loads.push_back("progress " + std::to_string(int(progress))); });
    step();
    // The request is done by the first poll: one progress report, then the completion.
    EXPECT_EQ(loads, (std::vector<std::string>{"progress 1", "card"}));

    handle->UnloadFromMemory();
    stepSeconds(2.1);
    EXPECT_FALSE(manager->HasAssetArchive("LibraryRemote_Package1X"));
    EXPECT_FALSE(manager->HasAssetVO("Card"));
    EXPECT_EQ(package->DataState(), AssetPackageDataStateEnum::ON_DISK);

    const std::string path = CachedPath();
    EXPECT_TRUE(platform::io::files().exists(path));
    handle->OnDeleteFromDiskComplete.add([&](void*, const EventArgs&) { events.push_back("deleted"); });
    handle->DeleteFromDisk();
    stepUntil([&] { return !events.empty(); }, 10, "deleted");
    EXPECT_EQ(events, (std::vector<std::string>{"deleted"}));
    EXPECT_FALSE(platform::io::files().exists(path));
    EXPECT_FALSE(handle->AreAssetsOnDisk());
    EXPECT_EQ(handle->ErrorCode(), LibraryHandleErrorEnum::NONE);
}

TEST_F(ArchivePackageTest, AFailedLoadCompletesTheLoadCommandWithAnErrorAndFreesTheHandle) {
    CacheArchive("not an archive");
    LibraryHandle* handle = LibraryHandle::Create("Broken", {"LibraryRemote"});
    auto load = std::make_shared<LoadLibraryHandleIntoMemoryCommand>(handle);
    load->OnError.add([&](void*, const EventArgs&) { events.push_back("command-error"); });
    load->OnComplete.add([&](void*, const EventArgs&) {
        events.push_back(load->HasError() ? "complete-with-error" : "complete");
        EXPECT_EQ(load->ErrorCode(), LibraryHandleErrorEnum::LOAD_INTO_MEMORY);
    });
    load->Execute();
    step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"library-error", "command-error", "complete-with-error"}));
    EXPECT_EQ(handle->State(), LibraryHandleStateEnum::IDLE);
    EXPECT_NE(handle->ErrorReason().find(
                  "Package with Lookup ID LibraryRemote_Package1X and State ON_DISK tried to "
                  "create an AssetArchive at file path"),
              std::string::npos);
    // The failed load holds nothing; the handle may load again.
    EXPECT_EQ(Package("LibraryRemote_Package1X")->InMemoryCount(), 0);
    handle->LoadIntoMemory();
    step();
    EXPECT_EQ(events.back(), "library-error");
    handle->Dispose();
}

TEST_F(ArchivePackageTest, AFailedDeleteCompletesTheDeletionWithAnError) {
    CacheArchive(ArchiveText({"TestData"}));
    LibraryHandle* handle = LibraryHandle::Create("Stuck", {"LibraryRemote"});
    handle->OnDeleteFromDiskComplete.add([&](void*, const EventArgs&) { events.push_back("deleted"); });
    handle->OnError.add([&](void*, const EventArgs&) { events.push_back("error"); });
    platform::io::FileFaultControl::readOnly(CacheManager::sz_CacheFolder);
    handle->DeleteFromDisk();
    stepUntil([&] { return !events.empty() && events.back() == "deleted"; }, 10, "deletion ended");
    platform::io::FileFaultControl::clear();
    EXPECT_EQ(events, (std::vector<std::string>{"library-error", "error", "deleted"}));
    EXPECT_EQ(handle->State(), LibraryHandleStateEnum::IDLE);
    EXPECT_EQ(handle->ErrorCode(), LibraryHandleErrorEnum::DELETE_FROM_DISK);
    EXPECT_EQ(handle->ErrorReason(), "Delete File from Cache Failed: EXCEPTION_RAISED");
}

}  // namespace
