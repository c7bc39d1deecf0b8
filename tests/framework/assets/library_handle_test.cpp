#include <gtest/gtest.h>

#include "framework/assets/download_library_handle_to_disk_command.hpp"
#include "framework/assets/load_library_handle_into_memory_command.hpp"
#include "platform/core/ref.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"

using namespace velmo;
using namespace velmo::test;

namespace {

class LibraryHandleTest : public AssetTest {
protected:
    std::vector<std::string> events;
    void Record(LibraryHandle* handle, const std::string& name) {
        handle->OnDownloadToDiskComplete.add(
            [this, name](void*, const EventArgs&) { events.push_back(name + ":dd"); });
        handle->OnLoadIntoMemoryComplete.add([this, name, handle](void*, const EventArgs&) {
            // Every asset of the handle can be asked for when the completion is raised.
            events.push_back(name + ":lm" + (AssetManager::Instance()->HasAssetVO("Card") ? "+card" : ""));
        });
        handle->OnLoadIntoMemoryProgress.add(
            [this, name, handle](void*, const EventArgs&) { events.push_back(name + ":lm-progress"); });
        handle->OnDeleteFromDiskComplete.add(
            [this, name](void*, const EventArgs&) { events.push_back(name + ":del"); });
        handle->OnError.add([this, name](void*, const EventArgs&) { events.push_back(name + ":error"); });
    }
};

TEST_F(LibraryHandleTest, BuiltInLibraryDownloadsAndLoadsOneFrameLaterWithProgress) {
    auto manager = InitManager();
    LibraryHandle* handle = LibraryHandle::Create("Test", {"LibraryTest"});
    Record(handle, "h");
    EXPECT_EQ(handle->sceneObject().path(), "[Library Handles]/[LH] - Test");
    // Package1X and PackageCommon are selected in the 1x mode; built-in packages start on disk.
    ASSERT_EQ(handle->PackageHandles().size(), 2u);
    EXPECT_EQ(handle->ProgressDownloadToDisk(), 1.0f);
    EXPECT_EQ(handle->ProgressLoadIntoMemory(), 0.0f);
    EXPECT_TRUE(handle->AreAssetsOnDisk());
    EXPECT_FALSE(handle->AreAssetsLoaded());

    handle->DownloadToDisk(LibraryDownloadStrategyEnum::IN_SEQUENCE);
    EXPECT_TRUE(events.empty());
    // Refused while downloading, with the two spaces of the joined texts.
    handle->LoadIntoMemory();
    EXPECT_TRUE(
        logs().contains("[Library Handle Test] - Will not load packages into memory because  we're already "
                        "downloading to disk."));
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"h:dd"}));
    EXPECT_EQ(handle->State(), LibraryHandleStateEnum::IDLE);

    handle->LoadIntoMemory();
    EXPECT_EQ(handle->State(), LibraryHandleStateEnum::IS_LOADING_INTO_MEMORY);
    EXPECT_FALSE(manager->HasAssetVO("Card"));
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"h:dd", "h:lm+card"}));
    EXPECT_EQ(handle->ProgressLoadIntoMemory(), 1.0f);
    EXPECT_TRUE(handle->AreAssetsLoaded());
    EXPECT_EQ(manager->GetLibraryVO("LibraryTest")
                  ->Packages.at("Package1X")
                  ->Assets.at("Card")
                  ->RuntimePackageLookupID,
              "LibraryTest_Package1X");
    // The 2x package is not part of the 1x mode.
    EXPECT_FALSE(manager->HasPackageHandle("LibraryTest_Package2X"));

    handle->UnloadFromMemory();
    stepSeconds(2.1);
    EXPECT_FALSE(manager->HasAssetVO("Card"));
    EXPECT_FALSE(handle->AreAssetsLoaded());
    EXPECT_TRUE(handle->AreAssetsOnDisk());
    handle->DeleteFromDisk();
    step();
    EXPECT_EQ(events.back(), "h:del");
    EXPECT_EQ(handle->ProgressDownloadToDisk(), 0.0f);
    // Built-in packages stay on disk.
    EXPECT_TRUE(handle->AreAssetsOnDisk());
}

TEST_F(LibraryHandleTest, AHandleSelectingNoPackageCompletesEachOperationOneFrameLater) {
    InitManager();
    LibraryHandle* handle = LibraryHandle::Create("Empty", {"LibraryHi"});
    Record(handle, "e");
    EXPECT_TRUE(handle->PackageHandles().empty());
    EXPECT_TRUE(handle->AreAssetsOnDisk());
    EXPECT_TRUE(handle->AreAssetsLoaded());
    handle->DownloadToDisk();
    step();
    handle->LoadIntoMemory();
    EXPECT_EQ(events, (std::vector<std::string>{"e:dd"}));
    step();
    handle->DeleteFromDisk();
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"e:dd", "e:lm", "e:del"}));
}

TEST_F(LibraryHandleTest, CommandsCompleteWhenTheHandleDoes) {
    InitManager();
    LibraryHandle* handle = LibraryHandle::Create("Cmd", {"LibraryTest"});
    auto download = std::make_shared<DownloadLibraryHandleToDiskCommand>(handle);
    auto load = std::make_shared<LoadLibraryHandleIntoMemoryCommand>(handle);
    download->OnComplete.add([&](void*, const EventArgs&) {
        events.push_back("download");
        load->Execute();
    });
    load->OnComplete.add(
        [&](void*, const EventArgs&) { events.push_back(load->HasError() ? "load-error" : "load"); });
    download->Execute();
    step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"download", "load"}));
    EXPECT_TRUE(download->IsDisposed());
    EXPECT_TRUE(load->IsDisposed());
    EXPECT_TRUE(handle->AreAssetsLoaded());
}

TEST_F(LibraryHandleTest, ManagedComponentsBelongToThePackageAndLeaveWithItUnmanagedOnesStay) {
    auto manager = InitManager();
    LibraryHandle* handle = LoadedHandle("Test", {"LibraryTest"});

    CardMarker* managed = manager->GetManagedComponent<CardMarker>("Card");
    EXPECT_EQ(manager->GetManagedComponent<CardMarker>("Card"), managed);
    EXPECT_EQ(managed->sceneObject().path(),
              "[Package Handles]/[Package Handle - LibraryTest_Package1X]/Card");
    CardMarker* copyA = manager->CreateUnmanagedComponent<CardMarker>("Card");
    CardMarker* copyB = manager->CreateUnmanagedComponent<CardMarker>("Card");
    EXPECT_NE(copyA, copyB);
    EXPECT_NE(copyA, managed);
    EXPECT_EQ(copyA->sceneObject().name(), "Card");
    EXPECT_EQ(copyA->sceneObject().transform().parent(), nullptr);

    auto data = manager->GetManagedAsset<TestDataAsset>("Data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(manager->GetManagedAsset<TestDataAsset>("Data"), data);
    EXPECT_THROW(manager->GetManagedAsset<platform::render::Sprite>("Data"), std::bad_cast);
    // A path with no asset is remembered as none.
    EXPECT_EQ(manager->GetManagedAsset<TestDataAsset>("Ghost"), nullptr);
    EXPECT_EQ(manager->GetManagedAsset<TestDataAsset>("Ghost"), nullptr);
    EXPECT_EQ(m_GhostLoads, 1);

    platform::Ref<CardMarker> managedRef(managed), copyRef(copyA);
    auto package = Package("LibraryTest_Package1X");

    // Released and loaded again within 2.0 s: nothing is unloaded, the completion comes next frame.
    handle->UnloadFromMemory();
    stepSeconds(1.9);
    handle->LoadIntoMemory();
    step();
    EXPECT_EQ(handle->State(), LibraryHandleStateEnum::IDLE);
    stepSeconds(1.0);
    EXPECT_TRUE(managedRef);
    EXPECT_EQ(manager->GetManagedComponent<CardMarker>("Card"), managed);

    // Released for good: 2.0 s later the managed copies go, the keys leave the lookup.
    handle->UnloadFromMemory();
    stepSeconds(1.9);
    EXPECT_TRUE(managedRef);
    stepSeconds(0.2);
    EXPECT_FALSE(managedRef);
    EXPECT_TRUE(copyRef);
    EXPECT_EQ(package->DataState(), AssetPackageDataStateEnum::ON_DISK);
    EXPECT_FALSE(manager->HasAssetVO("Card"));
    EXPECT_THROW(manager->GetManagedComponent<CardMarker>("Card"), std::out_of_range);
    // The package handle lives on while the library handle references it.
    EXPECT_TRUE(manager->HasPackageHandle("LibraryTest_Package1X"));
    handle->Dispose();
    stepSeconds(2.1);
    EXPECT_FALSE(manager->HasPackageHandle("LibraryTest_Package1X"));
    EXPECT_EQ(find("[Package Handles]/[Package Handle - LibraryTest_Package1X]"), nullptr);
}

TEST_F(LibraryHandleTest, APackageStaysInMemoryWhileAHandleThatLoadedItLives) {
    auto manager = InitManager();
    LibraryHandle* loader = LoadedHandle("Loader", {"LibraryTest"});
    LibraryHandle* second = LoadedHandle("Second", {"LibraryTest"});
    auto package = Package("LibraryTest_Package1X");
    EXPECT_EQ(package->InMemoryCount(), 2);
    // A handle that only downloads and is disposed releases no hold it never took.
    LibraryHandle* downloader = LibraryHandle::Create("Downloader", {"LibraryTest"});
    downloader->DownloadToDisk();
    step();
    downloader->Dispose();
    second->Dispose();
    stepSeconds(3.0);
    EXPECT_EQ(package->InMemoryCount(), 1);
    EXPECT_EQ(package->DataState(), AssetPackageDataStateEnum::IN_MEMORY);
    EXPECT_TRUE(manager->HasAssetVO("Card"));
    // Loading twice through one handle and disposing it releases both holds.
    loader->LoadIntoMemory();
    step();
    EXPECT_EQ(package->InMemoryCount(), 2);
    loader->Dispose();
    stepSeconds(2.1);
    EXPECT_FALSE(manager->HasAssetVO("Card"));
    EXPECT_FALSE(manager->HasPackageHandle("LibraryTest_Package1X"));
}

TEST_F(LibraryHandleTest, ANewHandleWithinTwoSecondsReusesThePackageAndItsLoadedState) {
    auto manager = InitManager();
    LibraryHandle* first = LoadedHandle("First", {"LibraryTest"});
    auto package = Package("LibraryTest_Package1X");
    CardMarker* managed = manager->GetManagedComponent<CardMarker>("Card");
    first->Dispose();
    stepSeconds(1.5);
    LibraryHandle* next = LibraryHandle::Create("Next", {"LibraryTest"});
    EXPECT_EQ(Package("LibraryTest_Package1X"), package);
    next->LoadIntoMemory();
    stepSeconds(1.0);
    EXPECT_EQ(manager->GetManagedComponent<CardMarker>("Card"), managed);
    next->Dispose();
}

TEST_F(LibraryHandleTest, LoadingAPackageThatIsNotOnDiskThrows) {
    auto manager = InitManager();
    manager->AddLibraryVO(MakeLibrary(
        "LibraryRemote", {MakePackage("LibraryRemote", "Package1X", {}, AssetPackageTypeEnum::EXTERNAL)}));
    LibraryHandle* handle = LibraryHandle::Create("Remote", {"LibraryRemote"});
    EXPECT_FALSE(handle->AreAssetsOnDisk());
    try {
        handle->LoadIntoMemory();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "[Library Handle Remote] - Trying to load packages into Memory but one or more of them are "
                  "not on "
                  "disk! Did you call DownloadToDisk first?");
    }
    EXPECT_EQ(handle->State(), LibraryHandleStateEnum::IDLE);
    try {
        Package("LibraryRemote_Package1X")
            ->LoadIntoMemory(GlobalAssetLookupMergeRuleEnum::OVERWRITE_EXISTING);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "[Velmo - Package Handle] - Package with Lookup ID LibraryRemote_Package1X and State NONE "
                  "is trying "
                  "to load from disk into memory but it doesn't exist! Did you download the file?");
    }
    EXPECT_EQ(Package("LibraryRemote_Package1X")->InMemoryCount(), 0);
}

TEST_F(LibraryHandleTest, ADownloadWithoutABaseAddressReportsAnErrorInsteadOfThrowing) {
    auto manager = InitManager();
    std::vector<std::string> libraryErrors;
    manager->OnLibraryError.add([&](void* sender, const LibraryHandleErrorEventArgs& args) {
        EXPECT_EQ(sender, manager.get());
        libraryErrors.push_back(args.LibraryHandle->Identifier());
    });
    manager->AddLibraryVO(MakeLibrary(
        "LibraryRemote", {MakePackage("LibraryRemote", "Package1X", {}, AssetPackageTypeEnum::EXTERNAL)}));
    LibraryHandle* handle = LibraryHandle::Create("Remote", {"LibraryRemote"});
    Record(handle, "r");
    auto download = std::make_shared<DownloadLibraryHandleToDiskCommand>(handle);
    int commandErrors = 0;
    download->OnError.add([&](void*, const EventArgs&) { ++commandErrors; });
    EXPECT_NO_THROW(download->Execute());
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"r:error"}));
    EXPECT_EQ(libraryErrors, (std::vector<std::string>{"Remote"}));
    EXPECT_EQ(commandErrors, 1);
    EXPECT_EQ(handle->ErrorCode(), LibraryHandleErrorEnum::DOWNLOAD_TO_DISK);
    EXPECT_NE(handle->ErrorReason().find("No Asset Archive URL was found for Library with key LibraryRemote"),
              std::string::npos);
    EXPECT_EQ(handle->State(), LibraryHandleStateEnum::IDLE);
    EXPECT_EQ(download->State(), CommandStateEnum::EXECUTING);
}

TEST_F(LibraryHandleTest, ALibraryErrorNobodyListensToIsThrownOutOfTheFrame) {
    auto manager = InitManager();
    manager->AddLibraryVO(MakeLibrary(
        "LibraryRemote", {MakePackage("LibraryRemote", "Package1X", {}, AssetPackageTypeEnum::EXTERNAL)}));
    LibraryHandle::Create("Remote", {"LibraryRemote"})->DownloadToDisk();
    step();
    EXPECT_TRUE(logs().contains(
        "[Asset Manager] - Library Handle errored with [Asset Manager] - No Asset Archive URL"));
}

}  // namespace
