/*
 * Exercises LibraryLoader against a tiny library registered as built in, from construction through
 * Load to completion or Dispose. The library maps an asset key to a resource path, and the texture
 * behind that path is defined by the fixture. Completion arrives through OnLoadComplete some
 * frames after Load, so the tests count callbacks while stepping frames. Each loader is disposed
 * at the end, and one test disposes early to show that this cancels the callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "platform/core/object.hpp"
#include "platform/render/texture.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "util/library_loader.hpp"

namespace kvo::zeph::test {
namespace {

// Builds one library with one package and one asset. Callers ask for the asset by its key, while
// the relative path is what leads to the resource, so that path has to match the name used when
// the resource is defined.
velmo::LibraryVO BuiltInLibrary(const std::string& key, const std::string& assetKey,
                                const std::string& path) {
    auto package = std::make_shared<velmo::PackageVO>();
    package->Key = "PackageCommon";
    package->PackageLookupID = key + "_PackageCommon";
    auto asset = std::make_shared<velmo::AssetVO>();
    asset->Key = assetKey;
    asset->RelativePath = path;
    package->Assets.set(assetKey, asset);
    velmo::LibraryVO library;
    library.Key = key;
    library.Packages.set(package->Key, package);
    return library;
}

class LibraryLoaderTest : public ZephAppTest {
protected:
    void registerContent() override {
        ZephAppTest::registerContent();
        velmo::registerBuiltInLibrary(engine().resources(), "InitialAssetLibraries/ANDROID/LibraryLoaderTest",
                                      BuiltInLibrary("LibraryLoaderTest", "Probe.png", "LoaderTest/Probe"));
        engine().resources().defineAsset<platform::render::Texture>(
            "LoaderTest/Probe", [] { return std::make_shared<platform::render::Texture>(2, 2); });
    }

    // The listener keeps references to the caller's variables, so these must outlive any frame in
    // which the loader can still complete. It stores the frame number along with the count, which
    // allows the delay to be measured.
    std::shared_ptr<LibraryLoader> MakeLoader(int& completions, int64_t& completedAt) {
        auto loader = std::make_shared<LibraryLoader>(std::vector<std::string>{"LibraryLoaderTest"});
        loader->OnLoadComplete.add([&completions, &completedAt, this] {
            ++completions;
            completedAt = frame();
        });
        return loader;
    }
};

TEST_F(LibraryLoaderTest, LoadsOnceAndCompletesTwoFramesLaterAtTheEarliest) {
    int completions = 0;
    int64_t completedAt = -1;
    std::shared_ptr<LibraryLoader> loader = MakeLoader(completions, completedAt);
    // The handle object exists as soon as the loader is constructed, before Load is called.
    EXPECT_NE(find("[Library Handles]/[LH] - LibraryLoader"), nullptr);
    EXPECT_TRUE(loader->IsDownloaded());  // built in
    EXPECT_FALSE(loader->IsLoaded());
    const int64_t loadFrame = frame();
    loader->Load();
    // A second Load while the first is under way must not lead to a second completion.
    loader->Load();
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(stepUntil([&] { return completions > 0; }, 30, "load complete"));
    // Extra frames give a duplicate callback the chance to appear before the count is checked.
    step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_GE(completedAt - loadFrame, 2);
    EXPECT_TRUE(loader->IsLoaded());
    EXPECT_FLOAT_EQ(loader->DownloadProgress(), 1.0f);
    EXPECT_FLOAT_EQ(loader->LoadProgress(), 1.0f);
    // The asset is found by its key, which shows that the library is really usable and not only
    // flagged as loaded.
    EXPECT_NE(velmo::AssetManager::Instance()->CreateUnmanagedAsset<platform::render::Texture>("Probe.png"),
              nullptr);
    loader->Dispose();
}

TEST_F(LibraryLoaderTest, DisposedBeforeCompletionNeverCompletes) {
    int completions = 0;
    int64_t completedAt = -1;
    std::shared_ptr<LibraryLoader> loader = MakeLoader(completions, completedAt);
    loader->Load();
    // One frame is below the two-frame minimum for completion, so the loader is still busy when it
    // is disposed.
    step();
    loader->Dispose();
    step(10);
    EXPECT_EQ(completions, 0);
}

// Loading is tracked per loader: the first completion neither fires nor completes the second.
// Disposing the first while the second is loading must not take the shared library away from it.
TEST_F(LibraryLoaderTest, TwoLoadersOverOneLibraryCompleteOnTheirOwn) {
    int first = 0, second = 0;
    int64_t at = -1;
    std::shared_ptr<LibraryLoader> a = MakeLoader(first, at);
    std::shared_ptr<LibraryLoader> b = MakeLoader(second, at);
    a->Load();
    ASSERT_TRUE(stepUntil([&] { return first > 0; }, 30, "first load"));
    EXPECT_EQ(second, 0);
    b->Load();
    a->Dispose();
    ASSERT_TRUE(stepUntil([&] { return second > 0; }, 30, "second load"));
    EXPECT_TRUE(b->IsLoaded());
    b->Dispose();
}

TEST_F(LibraryLoaderTest, UnknownKeyFailsInTheConstructor) {
    try {
        // The first key is valid, so the error must come from the second one. One unknown key is
        // enough to reject the whole loader, and the message names that key.
        LibraryLoader loader({"LibraryLoaderTest", "LibraryNowhere"});
        FAIL() << "constructed";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("No LibraryVO exists for key LibraryNowhere"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace kvo::zeph::test
