/*
 * Checks that a cue lookup which is kept and asked twice answers like a newly made one, whatever
 * happened to the loaded libraries in between. The fixture registers two small libraries that
 * share a key, and each table row supplies steps to run before the first request and between the
 * two. The test then compares the second answer and its logged errors with those of a fresh
 * lookup, and with the cue name the row expects.
 */
#include "app/cue_lookup.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/assets/package_handle.hpp"
#include "framework/audio/cue_definition.hpp"
#include "platform/core/resources.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using velmo::AssetManager;
using velmo::LibraryHandle;
using velmo::audio::CueDefinition;

// "LibraryCuesA" and "LibraryCuesB" both hold "Hit.asset", each its own cue; "LibraryCuesA" also
// holds "Data.asset", which is no cue. "Nowhere.asset" is in no library.
class CueLookupTest : public velmo::test::AssetTest {
protected:
    // Each cue is named after its own path, so the name found under the shared key tells which
    // library answered. The lambda copies only a pointer, which stays valid for later calls
    // because it points to a string literal.
    void registerContent() override {
        AssetTest::registerContent();
        platform::Resources& resources = engine().resources();
        for (const char* path : {"HitCueA", "HitCueB"}) {
            resources.defineAsset<CueDefinition>(path, [path] {
                auto cue = std::make_shared<CueDefinition>();
                cue->setName(path);
                cue->onEnable();
                return cue;
            });
        }
        using velmo::test::MakeLibrary;
        using velmo::test::MakePackage;
        // "Data.asset" leads to an asset that exists but is no cue, which is a different failure
        // from a key that no library holds.
        velmo::registerBuiltInLibrary(
            resources, "InitialAssetLibraries/ANDROID/LibraryCuesA",
            *MakeLibrary("LibraryCuesA",
                         {MakePackage("LibraryCuesA", "Package1X",
                                      {{"Hit.asset", "HitCueA"}, {"Data.asset", "TestData"}})}));
        velmo::registerBuiltInLibrary(
            resources, "InitialAssetLibraries/ANDROID/LibraryCuesB",
            *MakeLibrary("LibraryCuesB",
                         {MakePackage("LibraryCuesB", "Package1X", {{"Hit.asset", "HitCueB"}})}));
    }

    void SetUp() override {
        AssetTest::SetUp();
        InitManager();
    }

public:
    using AssetTest::InitManager;
    using AssetTest::LoadedHandle;
    using AssetTest::Package;
    // A lookup version to meet again.
    uint64_t m_Version = 0;
    // The handle name is derived from the library, so two libraries loaded in one row get separate
    // handles, such as "H_LibraryCuesA" and "H_LibraryCuesB".
    LibraryHandle* Load(const std::string& library) { return LoadedHandle("H_" + library, {library}); }
    // Leaves memory once its expiry delay has passed.
    void Unload(LibraryHandle* handle) {
        handle->Dispose();
        stepSeconds(2.1);
    }
};

// What one request gave: the cue and the errors it logged.
struct Outcome {
    std::shared_ptr<CueDefinition> Cue;
    std::vector<std::string> Errors;
};

// One row of the table. Both steps receive the same handle list, so Between can unload by index
// what Before loaded; a null step becomes an empty function and is skipped.
struct CueChange {
    const char* Name;
    const char* Key;
    // Run before the first request and between the two requests.
    std::function<void(CueLookupTest&, std::vector<LibraryHandle*>&)> Before;
    std::function<void(CueLookupTest&, std::vector<LibraryHandle*>&)> Between;
    // The cue the second request must give ("" for none).
    const char* Expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const CueChange& change, std::ostream* os) {
    *os << change.Name;
}

class CueLookupCases : public CueLookupTest, public ::testing::WithParamInterface<CueChange> {
protected:
    // The log is cleared first, so the errors collected belong to this request alone and can be
    // compared between requests.
    Outcome Request(CueLookup& lookup, const std::string& key) {
        logs().clear();
        Outcome outcome;
        outcome.Cue = lookup.Find(key);
        outcome.Errors = logs().lines(platform::log::Level::Error);
        return outcome;
    }
};

// Comparing with a fresh lookup catches an outdated answer, and the expected name catches the case
// where both lookups are wrong in the same way.
TEST_P(CueLookupCases, TheSecondRequestSeesWhatAFreshLookupSees) {
    const CueChange& change = GetParam();
    std::vector<LibraryHandle*> handles;
    if (change.Before) change.Before(*this, handles);
    CueLookup kept;
    const Outcome first = Request(kept, change.Key);
    // A request that finds a cue logs no error and one that finds none logs exactly one. The same
    // rule is checked for the second request, so a remembered failure must still be reported.
    EXPECT_EQ(first.Errors.size(), first.Cue ? 0u : 1u);
    if (change.Between) change.Between(*this, handles);

    const Outcome second = Request(kept, change.Key);
    // Made only after the change, so it can hold nothing from before it.
    CueLookup freshLookup;
    const Outcome fresh = Request(freshLookup, change.Key);
    EXPECT_EQ(second.Cue, fresh.Cue);
    EXPECT_EQ(second.Errors, fresh.Errors);
    EXPECT_EQ(second.Cue ? second.Cue->name() : std::string(), change.Expected);
    EXPECT_EQ(second.Errors.size(), second.Cue ? 0u : 1u);
}

using Handles = std::vector<LibraryHandle*>;

// The rows cover repeated requests without a change, libraries and packages coming and going, and
// replacement of the manager. A disposed package still leaves its cue to be found while its
// library stays loaded, whereas an unloaded library does not.
INSTANTIATE_TEST_SUITE_P(
    Changes, CueLookupCases,
    ::testing::Values(
        CueChange{"NothingChanged", "Hit.asset",
                  [](CueLookupTest& t, Handles& h) { h.push_back(t.Load("LibraryCuesA")); }, nullptr,
                  "HitCueA"},
        CueChange{"UnknownKeyAskedAgain", "Nowhere.asset",
                  [](CueLookupTest& t, Handles& h) { h.push_back(t.Load("LibraryCuesA")); }, nullptr, ""},
        CueChange{"NoCueUnderTheKeyAskedAgain", "Data.asset",
                  [](CueLookupTest& t, Handles& h) { h.push_back(t.Load("LibraryCuesA")); }, nullptr, ""},
        CueChange{"LibraryLoadedBetween", "Hit.asset", nullptr,
                  [](CueLookupTest& t, Handles& h) { h.push_back(t.Load("LibraryCuesA")); }, "HitCueA"},
        CueChange{"LibraryUnloadedBetween", "Hit.asset",
                  [](CueLookupTest& t, Handles& h) { h.push_back(t.Load("LibraryCuesA")); },
                  [](CueLookupTest& t, Handles& h) { t.Unload(h.at(0)); }, ""},
        CueChange{"LaterLibraryTakesTheKey", "Hit.asset",
                  [](CueLookupTest& t, Handles& h) { h.push_back(t.Load("LibraryCuesA")); },
                  [](CueLookupTest& t, Handles& h) { h.push_back(t.Load("LibraryCuesB")); }, "HitCueB"},
        CueChange{"LaterLibraryUnloadedLeavesTheKeyUnregistered", "Hit.asset",
                  [](CueLookupTest& t, Handles& h) {
                      // The order matters: the library loaded last takes the shared key, so index
                      // 1 is its owner. Unloading that one does not hand the key back to the first
                      // library, and the row expects no cue although "LibraryCuesA" is still
                      // loaded.
                      h.push_back(t.Load("LibraryCuesA"));
                      h.push_back(t.Load("LibraryCuesB"));
                  },
                  [](CueLookupTest& t, Handles& h) { t.Unload(h.at(1)); }, ""},
        CueChange{"PackageDisposedByItself", "Hit.asset",
                  [](CueLookupTest& t, Handles& h) { h.push_back(t.Load("LibraryCuesA")); },
                  [](CueLookupTest& t, Handles&) { t.Package("LibraryCuesA_Package1X")->Dispose(); },
                  "HitCueA"},
        CueChange{"ManagerReplaced", "Hit.asset",
                  [](CueLookupTest& t, Handles& h) { h.push_back(t.Load("LibraryCuesA")); },
                  [](CueLookupTest& t, Handles&) {
                      // The new manager starts without the old one's libraries, so a cue found
                      // through the old manager must not be returned again.
                      AssetManager::Instance()->Dispose();
                      t.InitManager();
                  },
                  ""},
        CueChange{"ManagerReplacedAndReloaded", "Hit.asset",
                  [](CueLookupTest& t, Handles& h) { h.push_back(t.Load("LibraryCuesA")); },
                  [](CueLookupTest& t, Handles&) {
                      AssetManager::Instance()->Dispose();
                      t.InitManager();
                      t.LoadedHandle("Again", {"LibraryCuesA"});
                  },
                  "HitCueA"},
        // A new manager whose lookup has reached the old one's version still resolves afresh.
        CueChange{"ManagerReplacedAtTheSameVersion", "Hit.asset",
                  [](CueLookupTest& t, Handles&) {
                      // Pushes the old manager's version well ahead, so that the new manager is
                      // still behind it after loading a library. No library is loaded here, so the
                      // first request finds nothing.
                      for (int i = 0; i < 100; ++i) AssetManager::Instance()->NoteLookupChanged();
                      t.m_Version = AssetManager::Instance()->LookupVersion();
                  },
                  [](CueLookupTest& t, Handles&) {
                      AssetManager::Instance()->Dispose();
                      t.InitManager();
                      t.LoadedHandle("Again", {"LibraryCuesA"});
                      std::shared_ptr<AssetManager> manager = AssetManager::Instance();
                      // Guards the set-up: were the new version already past the recorded one, the
                      // loop below would do nothing and the versions would never meet. Once they
                      // are equal, a lookup that compared only the number would repeat its earlier
                      // failure instead of finding "HitCueA".
                      ASSERT_LT(manager->LookupVersion(), t.m_Version);
                      while (manager->LookupVersion() < t.m_Version) manager->NoteLookupChanged();
                  },
                  "HitCueA"}),
    [](const ::testing::TestParamInfo<CueChange>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kvo::zeph::test
