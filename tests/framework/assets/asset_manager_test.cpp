#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/assets/asset_manager_util.hpp"
#include "framework/assets/async_resource_request_loader.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"

using namespace velmo;
using namespace velmo::test;

namespace {

class AssetManagerTest : public AssetTest {};

TEST_F(AssetManagerTest, InitRegistersTheBuiltInLibrariesOnceAndRefusesASecondInit) {
    auto manager = InitManager();
    ASSERT_TRUE(manager->HasLibraryVO("LibraryProcessedTemplates"));
    auto processed = manager->GetLibraryVO("LibraryProcessedTemplates");
    ASSERT_EQ(processed->Packages.size(), 4u);
    EXPECT_EQ(processed->Packages.at("PackageVInternal")->PackageLookupID,
              "LibraryProcessedTemplates_PackageVInternal");
    EXPECT_EQ(manager->GetLibraryVO("LibraryTest")->Packages.size(), 3u);
    EXPECT_EQ(*AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_1X,
              (std::vector<std::string>{"Package1X", "PackageCommon", "PackageVInternal"}));
    EXPECT_TRUE(find("[Package Handles]")->survivesSceneSwitch());
    try {
        InitManager();
        FAIL() << "second init";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(
            std::string(e.what()),
            "[Asset Manager] - Asset Manager is already initialized. You can override the Asset Mode in your "
            "Application class by overriding the ConfigureAssetMode method.");
    }
    // The list is not extended twice.
    EXPECT_EQ(AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_1X->size(), 3u);
}

// An asset type that carries a name, as sound cues do.
class NamedAsset : public platform::Asset {
public:
    const std::string& name() const { return m_Name; }
    void setName(std::string name) { m_Name = std::move(name); }

private:
    std::string m_Name;
};

TEST_F(AssetManagerTest, TheAsynchronousAssetLoaderCleansTheLoadedAssetsName) {
    InitManager();
    engine().resources().defineAsset<NamedAsset>("NamedAsset", [] {
        auto asset = std::make_shared<NamedAsset>();
        asset->setName("Cue_VProc(Clone)");
        return asset;
    });
    auto record = std::make_shared<AssetVO>();
    record->Key = "Cue";
    record->RelativePath = "NamedAsset";
    std::shared_ptr<NamedAsset> loaded;
    std::make_shared<AsyncResourceRequestLoader<NamedAsset>>(record, [&](std::shared_ptr<NamedAsset> asset) {
        loaded = std::move(asset);
    })->Load();
    ASSERT_TRUE(stepUntil([&] { return loaded != nullptr; }, 5, "asset loaded"));
    EXPECT_EQ(loaded->name(), "Cue");
}

TEST_F(AssetManagerTest, AddLibraryVOMergesPackagesAndPrimedRecordsOnlyRegisterNewKeys) {
    auto manager = InitManager();
    auto registered = manager->GetLibraryVO("LibraryTest");
    auto replacement = MakePackage("LibraryTest", "Package1X", {{"Other", "Other"}});
    manager->AddLibraryVO(
        MakeLibrary("LibraryTest", {replacement, MakePackage("LibraryTest", "PackageExtra", {})}));
    EXPECT_EQ(manager->GetLibraryVO("LibraryTest"), registered);
    EXPECT_EQ(registered->Packages.at("Package1X"), replacement);
    EXPECT_EQ(registered->Packages.size(), 4u);

    manager->AddLibraryVO(AssetManagerUtil::PrimeLibraryVOForDeletion("LibraryTest"));
    EXPECT_EQ(registered->Packages.size(), 4u);
    auto primedNew = AssetManagerUtil::PrimeLibraryVOForDeletion("LibraryNew");
    manager->AddLibraryVO(primedNew);
    EXPECT_EQ(manager->GetLibraryVO("LibraryNew"), primedNew);
}

TEST_F(AssetManagerTest, UnknownKeysThrowTheirTextsAndChangeNothing) {
    auto manager = InitManager();
    auto expectThrow = [](const std::function<void()>& call, const std::string& text) {
        try {
            call();
            ADD_FAILURE() << "no throw, expected: " << text;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), text);
        }
    };
    const std::string noCard =
        "[Asset Manager] - No AssetVO exists for key Card. Are you the sure the Library has been loaded and "
        "that this "
        "asset is contained in the Library?";
    // Before its library is loaded a known key is as unknown as any other.
    expectThrow([&] { manager->GetManagedComponent<CardMarker>("Card"); }, noCard);
    expectThrow(
        [&] {
            LibraryHandle::Create("X", {"LibraryTest", "Nope"});
        },
        "[Asset Manager] - No LibraryVO exists for key Nope. Are you the sure you added the LibraryVO?");
    EXPECT_EQ(find("[Library Handles]/[LH] - X"), nullptr);
    expectThrow([&] { manager->GetLibraryAssetArchivesURL("LibraryTest"); },
                "[Asset Manager] - No Asset Archive URL was found for Library with key LibraryTest and no "
                "default was "
                "set. Did you call SetDefaultLibraryAssetArchivesURL or SetLibraryAssetArchivesURL?");
    expectThrow(
        [&] { manager->GetLoadedPackageHandle("Nope"); },
        "[Asset Manager] - No PackageHandle exists for Package Lookup ID Nope. Are you the sure the Library "
        "has been loaded?");

    LoadedHandle("T", {"LibraryTest"});
    expectThrow([&] { manager->CreateUnmanagedComponent<CardMarker>("Missing"); },
                "[Asset Manager] - No AssetVO exists for key Missing. Are you the sure the Library has been "
                "loaded and "
                "that this asset is contained in the Library?");
    manager->SetDefaultLibraryAssetArchivesURL("http://default/");
    manager->SetLibraryAssetArchivesURL("LibraryTest", "http://own/");
    EXPECT_EQ(manager->GetLibraryAssetArchivesURL("LibraryTest"), "http://own/");
    EXPECT_EQ(manager->GetLibraryAssetArchivesURL("LibraryHi"), "http://default/");
}

TEST_F(AssetManagerTest, SharedKeysFollowTheMergeRuleAndTheLastLoadedPackage) {
    auto manager = InitManager();
    manager->AddLibraryVO(
        MakeLibrary("LibraryA", {MakePackage("LibraryA", "Package1X", {{"Card", "Card_VProc.template"}})}));
    manager->AddLibraryVO(
        MakeLibrary("LibraryB", {MakePackage("LibraryB", "Package1X", {{"Card", "Card2X_VProc.template"}})}));

    LibraryHandle* a = LoadedHandle("A", {"LibraryA"});
    auto* ignored = LibraryHandle::Create("B", {"LibraryB"});
    ignored->LoadIntoMemory(GlobalAssetLookupMergeRuleEnum::IGNORE_DUPLICATES);
    step();
    EXPECT_EQ(manager->CreateUnmanagedComponent<CardMarker>("Card")->Variant, 1);
    ignored->Dispose();
    stepSeconds(2.1);

    LibraryHandle* b = LoadedHandle("B2", {"LibraryB"});
    EXPECT_EQ(manager->CreateUnmanagedComponent<CardMarker>("Card")->Variant, 2);
    // The earlier package leaving memory does not take the key from the later one.
    a->Dispose();
    stepSeconds(2.1);
    EXPECT_FALSE(manager->HasPackageHandle("LibraryA_Package1X"));
    EXPECT_EQ(manager->CreateUnmanagedComponent<CardMarker>("Card")->Variant, 2);

    auto* strict = LibraryHandle::Create("C", {"LibraryA"});
    strict->LoadIntoMemory(GlobalAssetLookupMergeRuleEnum::ERROR_ON_DUPLICATE);
    step();
    EXPECT_TRUE(
        logs().contains("[Asset Manager] - Trying to add AssetVO with key Card but it already exists in the "
                        "lookup!"));
    b->Dispose();
}

TEST_F(AssetManagerTest, WithoutTheBuiltInRecordTheProcessedLibraryIsMadeAndLoadsEmpty) {
    // A fresh engine without the framework's start-up record.
    m_RegisterBuiltIns = false;
    restartProcess();
    auto manager = InitManager();
    auto processed = manager->GetLibraryVO("LibraryProcessedTemplates");
    ASSERT_EQ(processed->Packages.size(), 1u);
    const PackageVO& internal = *processed->Packages.at("PackageVInternal");
    EXPECT_EQ(internal.PackageLookupID, "LibraryProcessedTemplates_PackageVInternal");
    EXPECT_TRUE(internal.Assets.empty());
    LibraryHandle* handle = LoadedHandle("P", {"LibraryProcessedTemplates"});
    EXPECT_TRUE(handle->AreAssetsLoaded());
}

TEST_F(AssetManagerTest, DisposalClearsTheSingletonAndANewManagerStartsUninitialised) {
    auto first = InitManager();
    first->Dispose();
    EXPECT_FALSE(AssetManager::HasInstance());
    EXPECT_EQ(first->UpdateHandle(), nullptr);
    auto second = AssetManager::Instance();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->IsInitialized());
    EXPECT_EQ(second->CurrentAssetMode(), nullptr);
}

}  // namespace
