/*
 * Exercises the wipe, cache set-up and initial download commands against the application's own
 * AssetManager and cache. The helpers turn a library key into a library record and then into
 * archive file names, so seeding the cache and querying it use the same names. Run executes a
 * command and counts into completions; where work spreads over frames, the test steps until the
 * count moves. Handles are followed from outside, by their object's name or through a Ref that
 * turns false once the handle is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "app/commands/download_initial_bundles_command.hpp"
#include "app/commands/init_caching_command.hpp"
#include "app/commands/wipe_cached_bundles_command.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/asset_manager_util.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/caching/cache_manager.hpp"
#include "framework/caching/caching_constants.hpp"
#include "platform/testkit/loopback_http_server.hpp"
#include "tests/game/app/commands/startup_command_fixture.hpp"

namespace kvo::zeph::test {
namespace {

constexpr const char* kArchives = velmo::CachingConstants::CACHE_GROUP_ASSET_ARCHIVES;

class StartupBundlesTest : public StartupCommandTest {
protected:
    std::shared_ptr<velmo::CacheManager> Cache() { return velmo::AssetManager::Instance()->CacheManager(); }

    // The cached archive names of the library's packages in the current asset mode.
    std::vector<std::string> ArchiveNames(const std::string& libraryKey) {
        std::vector<std::string> names;
        // The result is dereferenced without a null check, so the helper relies on this call
        // giving a record even for keys such as LibraryWipeA, which no test here adds to the
        // manager itself.
        const auto library = velmo::AssetManagerUtil::PrimeLibraryVOForDeletion(libraryKey);
        for (const auto& [key, package] : library->Packages)
            names.push_back(velmo::AssetManagerUtil::GetAssetArchiveCachedFileName(*package));
        return names;
    }

    // Writes one small file per archive name, using the name's characters as content because the
    // checks look only at presence. A failed ASSERT in here leaves just this helper, not the
    // calling test, so callers still need their own check that the cache was filled.
    void CacheArchivesOf(const std::string& libraryKey) {
        for (const std::string& name : ArchiveNames(libraryKey)) {
            bool saved = false;
            auto bytes = std::make_shared<const std::vector<uint8_t>>(name.begin(), name.end());
            // The callback writes to a local of this loop round, so the wait below must come
            // before the next round. A save that reports failure leaves the flag false and shows
            // up as a timeout.
            Cache()->SaveFileToCache(kArchives, name, bytes,
                                     [&](bool ok, velmo::CacheErrorEnum, const std::string&) { saved = ok; });
            ASSERT_TRUE(stepUntil([&] { return saved; }, 60, "archive cached"));
        }
    }

    // True when all archives of the library are cached, so one missing archive is enough for
    // false. An empty name list would leave the result true, which is why emptiness is recorded as
    // a failure first.
    bool IsCached(const std::string& libraryKey) {
        const std::vector<std::string> names = ArchiveNames(libraryKey);
        EXPECT_FALSE(names.empty());
        bool all = true;
        for (const std::string& name : names) all = all && Cache()->IsFileInCache(kArchives, name, false, "");
        return all;
    }

    // Needs no pointer to the handle: for "Initial" it looks for "[Library Handles]/[LH] -
    // Initial" and gives false when no such object is found.
    bool HandleExists(const std::string& identifier) {
        return find("[Library Handles]/[LH] - " + identifier) != nullptr;
    }
};

TEST_F(StartupBundlesTest, WipeDeletesTheCachedArchivesOfTheListedLibrariesOnly) {
    // All three libraries are seeded but only two go on the wipe list; the third shows that the
    // wipe does not clear the whole cache group.
    for (const char* key : {"LibraryWipeA", "LibraryWipeB", "LibraryKeep"}) CacheArchivesOf(key);
    ASSERT_TRUE(IsCached("LibraryWipeA"));
    app().AppData()->Launch->CacheClearMainBundles = "LibraryWipeA,LibraryWipeB";

    Run<WipeCachedBundlesCommand>();
    // The wipe is still running when Run returns, and its handle must exist during that time.
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(HandleExists(WipeCachedBundlesCommand::LIBRARY_HANDLE_ID));
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 120, "wipe complete"));
    EXPECT_FALSE(IsCached("LibraryWipeA"));
    EXPECT_FALSE(IsCached("LibraryWipeB"));
    EXPECT_TRUE(IsCached("LibraryKeep"));
    // The handle's object is looked for only two steps after completion, so the test does not
    // require it to vanish in the same frame.
    step(2);
    EXPECT_FALSE(HandleExists(WipeCachedBundlesCommand::LIBRARY_HANDLE_ID));
}

TEST_F(StartupBundlesTest, WipeListKeysAreTrimmedAndEmptyPartsSkipped) {
    // Splitting at the commas gives six parts, three of them blank. The other three carry spaces
    // or a tab that must not end up in the keys.
    app().AppData()->Launch->CacheClearMainBundles = " LibraryWipeA , ,LibraryWipeB,,\tLibraryWipeC ,";
    Run<WipeCachedBundlesCommand>();
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 120, "wipe complete"));
    auto manager = velmo::AssetManager::Instance();
    for (const char* key : {"LibraryWipeA", "LibraryWipeB", "LibraryWipeC"}) {
        ASSERT_TRUE(manager->HasLibraryVO(key)) << key;
        EXPECT_TRUE(manager->GetLibraryVO(key)->IsPrimedForDeletion) << key;
    }
    // A key that was not trimmed, or a blank part that was not skipped, would have left a record
    // under one of these spellings.
    for (const char* key : {"", " LibraryWipeA ", "LibraryWipeA "})
        EXPECT_FALSE(manager->HasLibraryVO(key)) << key;
    EXPECT_EQ(WipeCachedBundlesCommand::ParseLibraryKeys(" a , ,b,,\tc ,"),
              (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(StartupBundlesTest, WipeOfAKnownLibraryLeavesItsRecordAlone) {
    auto manager = velmo::AssetManager::Instance();
    ASSERT_TRUE(manager->HasLibraryVO("LibraryCoreUIAssets"));
    const auto before = manager->GetLibraryVO("LibraryCoreUIAssets");
    app().AppData()->Launch->CacheClearMainBundles = "LibraryCoreUIAssets";
    Run<WipeCachedBundlesCommand>();
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 120, "wipe complete"));
    // Compares the record itself with the one fetched before the run, so replacing it with a
    // fresh, equal one would fail too.
    EXPECT_EQ(manager->GetLibraryVO("LibraryCoreUIAssets"), before);
    EXPECT_FALSE(before->IsPrimedForDeletion);
}

TEST_F(StartupBundlesTest, EmptyOrMissingWipeListAndCacheSetUpCompleteAtOnce) {
    for (const char* list : {"", " , ,"}) {
        app().AppData()->Launch->CacheClearMainBundles = list;
        Run<WipeCachedBundlesCommand>();
    }
    // Launch goes only after the loop, which still writes through it.
    app().AppData()->Launch.reset();
    Run<WipeCachedBundlesCommand>();
    Run<InitCachingCommand>();
    // Two list values, one run without Launch and one cache set-up make four. No frame is stepped
    // in between, so each command must have completed inside Run.
    EXPECT_EQ(completions, 4);
    EXPECT_FALSE(HandleExists(WipeCachedBundlesCommand::LIBRARY_HANDLE_ID));
}

TEST_F(StartupBundlesTest, DownloadWithoutAHandleCompletesAtOnceAndReportsNothing) {
    std::vector<float> reported;
    Run<DownloadInitialBundlesCommand>([&](float p) { reported.push_back(p); });
    EXPECT_EQ(completions, 1);
    // Gives a late progress report the chance to appear before the list is checked.
    step(3);
    EXPECT_TRUE(reported.empty());
}

TEST_F(StartupBundlesTest, DownloadOfLibrariesAlreadyOnTheDeviceReportsOneAndDisposesTheHandle) {
    std::vector<float> reported;
    platform::Ref<velmo::LibraryHandle> handle(
        velmo::LibraryHandle::Create("Initial", {"LibraryCoreUIAssets"}));
    Run<DownloadInitialBundlesCommand>([&](float p) { reported.push_back(p); }, handle.get());
    // Even with nothing to fetch, a run with a handle completes in a later step, unlike the run
    // without one.
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 30, "download complete"));
    EXPECT_EQ(reported, (std::vector<float>{1.0f}));
    step();
    EXPECT_FALSE(handle);
}

TEST_F(StartupBundlesTest, DownloadFromTheServerReportsRisingProgressEndingAtOne) {
    platform::testkit::LoopbackHttpServer server;
    auto manager = velmo::AssetManager::Instance();
    auto package = std::make_shared<velmo::PackageVO>();
    package->Key = "PackageCommon";
    package->PackageLookupID = "LibraryRemoteBundle_PackageCommon";
    package->Type = velmo::AssetPackageTypeEnum::EXTERNAL;
    package->AssetArchive = std::make_shared<velmo::AssetArchiveVO>();
    auto library = std::make_shared<velmo::LibraryVO>();
    library->Key = "LibraryRemoteBundle";
    library->Packages.set(package->Key, package);
    manager->AddLibraryVO(library);
    // The address and the reply must be in place before the command runs. The reply is registered
    // under the server file name of the same package object that the library holds, so request and
    // reply agree on the path.
    manager->SetDefaultLibraryAssetArchivesURL(server.url("/"));
    auto reply = platform::testkit::LoopbackHttpServer::Reply::text(200, "OK", std::string(64 * 1024, 'x'));
    reply.delayMs = 30;
    server.reply("GET", "/" + velmo::AssetManagerUtil::GetAssetArchiveServerFileName(*package), reply);

    std::vector<float> reported;
    platform::Ref<velmo::LibraryHandle> handle(
        velmo::LibraryHandle::Create("Initial", {"LibraryRemoteBundle"}));
    Run<DownloadInitialBundlesCommand>([&](float p) { reported.push_back(p); }, handle.get());
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 20000, "download complete"));
    // A single report of 1 would not show any progress. Equal neighbours are allowed, so 0, 0.4,
    // 0.4, 1 passes while 0.4, 0.3 fails.
    ASSERT_GE(reported.size(), 2u);
    for (size_t i = 0; i < reported.size(); ++i) {
        EXPECT_GE(reported[i], 0.0f);
        EXPECT_LE(reported[i], 1.0f);
        if (i > 0) {
            EXPECT_GE(reported[i], reported[i - 1]);
        }
    }
    EXPECT_EQ(reported.back(), 1.0f);
    // One package means one request; a repeated download would raise the count.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(Cache()->IsFileInCache(
        kArchives, velmo::AssetManagerUtil::GetAssetArchiveCachedFileName(*package), false, ""));
    step();
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace kvo::zeph::test
