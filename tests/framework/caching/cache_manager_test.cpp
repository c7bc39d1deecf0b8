#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/assets/asset_manager.hpp"
#include "framework/caching/cache_manager.hpp"
#include "framework/caching/caching_constants.hpp"
#include "framework/security/xx_hash_util.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/workers.hpp"
#include "platform/io/file_fault_control.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace velmo;
using platform::base::DateTime;
using platform::base::TimeSpan;
using platform::io::FileFaultControl;
using platform::io::files;

namespace {

constexpr int64_t kNever = DateTime::MaxTicks;

CacheManager::ByteArray Bytes(const std::string& text) {
    return std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end());
}
std::string Hash(const std::string& text) {
    return security::xxHashUtil::xxHashToHexString(*Bytes(text));
}
std::string ItemJson(const std::string& id, const std::string& hash, int64_t size, int64_t expiry) {
    return "\"" + id + "\":{\"ID\":\"" + id +
           "\",\"VerificationHash\":" + (hash.empty() ? "null" : "\"" + hash + "\"") +
           ",\"BytesTotal\":" + std::to_string(size) + ",\"UTCExpiryDate\":" + std::to_string(expiry) + "}";
}

class CacheManagerTest : public platform::testkit::EngineTest {
protected:
    struct Answer {
        std::string who;
        bool success = false;
        CacheErrorEnum error = CacheErrorEnum::NONE;
        std::string text;
        CacheManager::ByteArray bytes;
        int64_t frame = 0;
    };
    std::vector<Answer> answers;
    std::shared_ptr<CacheManager> cache;

    void SetUp() override {
        EngineTest::SetUp();
        AssetManager::Instance();
        cache = std::make_shared<CacheManager>();
    }
    void TearDown() override {
        FileFaultControl::clear();
        if (cache) cache->Dispose();
        cache.reset();
        EngineTest::TearDown();
    }

    std::string Root() const { return platform::io::paths().persistentData() + "/VelmoCache"; }
    std::string Manifest(const std::string& group) const { return Root() + "/" + group + ".dat"; }
    std::string File(const std::string& group, const std::string& item) const {
        return Root() + "/" + group + "/" + item;
    }
    std::string Read(const std::string& path) const { return files().readAllText(path).valueOr("<missing>"); }
    void Put(const std::string& path, const std::string& text) {
        ASSERT_TRUE(files().writeAllText(path, text));
    }

    SavedToCacheCallback Saved(const std::string& who) {
        return [this, who](bool ok, CacheErrorEnum error, const std::string& text) {
            answers.push_back({who, ok, error, text, nullptr, frame()});
        };
    }
    LoadedFromCacheCallback Loaded(const std::string& who) {
        return [this, who](bool ok, CacheManager::ByteArray bytes, CacheErrorEnum error,
                           const std::string& text) {
            answers.push_back({who, ok, error, text, std::move(bytes), frame()});
        };
    }
    void InitGroup(const std::string& group, int64_t maxBytes = CachingConstants::MAX_BYTES_UNLIMITED,
                   TimeSpan expiry = CachingConstants::NO_EXPIRY) {
        cache->InitCacheGroup(group, maxBytes, expiry, true);
    }
    // A saved item, its batch answered and the answers cleared.
    void Seed(const std::string& group, const std::string& item, const std::string& text) {
        cache->SaveFileToCache(group, item, Bytes(text), nullptr);
        step(2);
    }
    std::vector<std::string> ItemIDs(const std::string& group) const {
        std::vector<std::string> ids;
        for (const auto& [id, item] : cache->GetCacheGroup(group)->Items()) ids.push_back(id);
        return ids;
    }
    // Steps one frame with the file-system lock held: the batches started in it cannot end, so the
    // worker pool shows how many there are.
    size_t BatchesStartedInOneFrame() {
        std::lock_guard<std::mutex> hold(AssetManager::FILE_SYSTEM_LOCK);
        step();
        return platform::workers().runningCount();
    }
};

TEST_F(CacheManagerTest, ReadsManifestsAndStartsEmptyWithoutOne) {
    EXPECT_EQ(CacheManager::sz_CacheFolder, Root());
    InitGroup("Fresh");
    EXPECT_TRUE(cache->HasCacheGroup("Fresh"));
    EXPECT_EQ(cache->GetCacheGroup("Fresh")->BytesTotal(), 0);

    Put(Manifest("Two"), "{\"Items\":{" + ItemJson("a", Hash("aaaaa"), 5, kNever) + "," +
                             ItemJson("b", Hash("bbbbbbb"), 7, kNever) + "}}");
    Put(File("Two", "a"), "aaaaa");
    Put(File("Two", "b"), "bbbbbbb");
    InitGroup("Two");
    EXPECT_EQ(cache->GetCacheGroup("Two")->BytesTotal(), 12);
    EXPECT_EQ(cache->GetAbsolutePathToFileInCache("Two", "b"), File("Two", "b"));
    step(3);
    EXPECT_EQ(ItemIDs("Two"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(files().exists(File("Two", "a")) && files().exists(File("Two", "b")));
    EXPECT_FALSE(files().exists(Manifest("Fresh"))) << "nothing changed, nothing written";
}

TEST_F(CacheManagerTest, ValidationDeletesExpiredItemsThenTheSoonestExpiringWhileOverTheCap) {
    const int64_t now = platform::clock().utcNow().ticks();
    const int64_t day = TimeSpan::TicksPerDay;
    struct Item {
        std::string id;
        int64_t size;
        int64_t expiry;
    };
    struct Case {
        std::string group;
        int64_t maxBytes;
        TimeSpan expiry;
        std::vector<Item> items;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"Expired",
         CachingConstants::MAX_BYTES_UNLIMITED,
         TimeSpan(day),
         {{"old", 3, now - day}, {"new", 4, now + day}},
         {"new"}},
        {"Capped",
         100,
         CachingConstants::NO_EXPIRY,
         {{"sixty", 60, now + 2 * day}, {"fifty", 50, now + day}},
         {"sixty"}},
        {"Fits", 100, CachingConstants::NO_EXPIRY, {{"x", 60, kNever}, {"y", 40, kNever}}, {"x", "y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        std::string json = "{\"Items\":{";
        for (const Item& item : c.items) {
            json += (json.back() == '{' ? "" : ",") + ItemJson(item.id, "", item.size, item.expiry);
            Put(File(c.group, item.id), std::string(size_t(item.size), 'z'));
        }
        Put(Manifest(c.group), json + "}}");
        cache->InitCacheGroup(c.group, c.maxBytes, c.expiry, false);
        step(2);
        EXPECT_EQ(ItemIDs(c.group), c.kept);
        for (const Item& item : c.items) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), item.id) != c.kept.end();
            EXPECT_EQ(files().exists(File(c.group, item.id)), kept) << item.id;
            EXPECT_EQ(Read(Manifest(c.group)).find("\"" + item.id + "\"") != std::string::npos, kept)
                << item.id;
        }
    }
}

TEST_F(CacheManagerTest, AMissingOrCorruptManifestGivesAnEmptyGroup) {
    struct Case {
        std::string group;
        std::string manifest;
        bool warns;
    };
    const std::vector<Case> cases = {
        {"NotJson", "{\"Items\":{\"a\":", true},
        {"WrongShape", "{\"Items\":5}", true},
        {"Array", "[1,2]", true},
        {"NullItem", "{\"Items\":{\"a\":null}}", false},
        {"IdlessItem", "{\"Items\":{\"a\":{\"BytesTotal\":3,\"UTCExpiryDate\":0}}}", false},
        {"Unreadable", "{\"Items\":{}}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        Put(Manifest(c.group), c.manifest);
        Put(File(c.group, "keep"), "other file in the folder");
        if (c.group == "Unreadable") FileFaultControl::failReads(Manifest(c.group));
        cache->InitCacheGroup(c.group, CachingConstants::MAX_BYTES_UNLIMITED, TimeSpan(TimeSpan::TicksPerDay),
                              true);
        FileFaultControl::clear();
        EXPECT_TRUE(ItemIDs(c.group).empty());
        EXPECT_EQ(cache->GetCacheGroup(c.group)->BytesTotal(), 0);
        EXPECT_EQ(logs().contains("[Cache Manager] - Error Trying to load GroupVO from Disk with ID " +
                                  c.group + ". Exception: "),
                  c.warns);
    }
    step(3);
    for (const Case& c : cases) EXPECT_TRUE(files().exists(File(c.group, "keep"))) << c.group;

    cache->SaveFileToCache("NotJson", "a", Bytes("fresh"), Saved("save"));
    step(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].success);
    EXPECT_NE(Read(Manifest("NotJson")).find(Hash("fresh")), std::string::npos);
}

TEST_F(CacheManagerTest, ManifestIdsThatLeaveTheGroupFolderAreDroppedAndNothingOutsideIsTouched) {
    // Every item has expired, so a start deletes whatever the ids name.
    const std::string outside = platform::io::paths().persistentData() + "/outside.txt";
    const std::string outsideTree = platform::io::paths().persistentData() + "/tree/inner.txt";
    Put(outside, "must survive");
    Put(outsideTree, "must survive");
    Put(Manifest("Other"), "{\"Items\":{}}");
    Put(File("Evil", "sub/deep.txt"), "in a subfolder");
    struct Case {
        std::string name;
        std::string id;
    };
    const std::vector<Case> cases = {
        {"ParentFile", "../../outside.txt"},
        {"ParentFolder", ".."},
        {"ParentTree", "../../tree"},
        {"Absolute", outside},
        {"Separator", "sub/deep.txt"},
        {"Backslash", "..\\\\x"},
        {"Dot", "."},
        {"Nul", std::string("ok\\u0000../x")},
    };
    std::string json = "{\"Items\":{";
    for (const Case& c : cases) json += (json.back() == '{' ? "" : ",") + ItemJson(c.id, "", 1, 0);
    json += ",\"sub\":{\"ID\":\"sub\",\"VerificationHash\":null,\"BytesTotal\":1,\"UTCExpiryDate\":0}";
    json += "," + ItemJson("negative", "", -5, kNever) + "," + ItemJson("fine", "", 2, kNever) + "}}";
    Put(Manifest("Evil"), json);
    Put(File("Evil", "fine"), "ok");

    cache->InitCacheGroup("Evil", CachingConstants::MAX_BYTES_UNLIMITED, TimeSpan(TimeSpan::TicksPerDay),
                          false);
    step(3);
    EXPECT_EQ(ItemIDs("Evil"), (std::vector<std::string>{"sub", "fine"})) << "a folder is not deleted";
    EXPECT_EQ(logs().count("[Cache Manager] - Dropped an invalid item of Group Evil"), cases.size() + 1);
    EXPECT_EQ(Read(outside), "must survive");
    EXPECT_EQ(Read(outsideTree), "must survive");
    EXPECT_EQ(Read(File("Evil", "sub/deep.txt")), "in a subfolder") << "a delete never enters a folder";
    EXPECT_TRUE(files().exists(Manifest("Other")));
    EXPECT_EQ(Read(File("Evil", "fine")), "ok");

    cache->SaveFileToCache("Evil", "../escape", Bytes("x"), Saved("escape"));
    step(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].success);
    EXPECT_FALSE(files().exists(Root() + "/escape"));
}

TEST_F(CacheManagerTest, SizesNearTheLimitSaturateInsteadOfOverflowing) {
    const int64_t big = std::numeric_limits<int64_t>::max() / 2 + 1;
    Put(Manifest("Huge"),
        "{\"Items\":{" + ItemJson("a", "", big, kNever) + "," + ItemJson("b", "", big, kNever) + "}}");
    cache->InitCacheGroup("Huge", 100, CachingConstants::NO_EXPIRY, false);
    EXPECT_EQ(cache->GetCacheGroup("Huge")->BytesTotal(), std::numeric_limits<int64_t>::max());
    step(3);
    EXPECT_TRUE(ItemIDs("Huge").empty()) << "both are over the cap";
    EXPECT_GE(cache->GetCacheGroup("Huge")->BytesTotal(), 0);
}

TEST_F(CacheManagerTest, RequestsOfAFrameBecomeOneBatchPerKindAndSavesWriteTheManifest) {
    InitGroup("G");
    cache->InitCacheGroup("Day", CachingConstants::MAX_BYTES_UNLIMITED, TimeSpan(TimeSpan::TicksPerDay),
                          false);
    const int64_t requestedAt = platform::clock().utcNow().ticks();
    cache->SaveFileToCache("G", "a", Bytes("0123456789"), Saved("a1"));
    cache->SaveFileToCache("G", "a", Bytes("abcd"), Saved("a2"));
    cache->SaveFileToCache("G", "b", Bytes("bb"), Saved("b"));
    cache->SaveFileToCache("Day", "d", Bytes("day"), Saved("d"));
    EXPECT_EQ(cache->GetCacheGroup("G")->BytesTotal(), 6) << "sizes count at once";
    EXPECT_EQ(BatchesStartedInOneFrame(), 1u);
    step();
    ASSERT_EQ(answers.size(), 4u);
    for (const Answer& a : answers) {
        EXPECT_TRUE(a.success) << a.who;
        EXPECT_EQ(a.error, CacheErrorEnum::EXCEPTION_RAISED);
        EXPECT_EQ(a.text, "");
        EXPECT_EQ(a.frame, answers[0].frame);
    }
    EXPECT_EQ(Read(File("G", "a")), "abcd");
    EXPECT_EQ(Read(Manifest("G")), "{\"Items\":{" + ItemJson("a", Hash("abcd"), 4, kNever) + "," +
                                       ItemJson("b", Hash("bb"), 2, kNever) + "}}");
    EXPECT_EQ(Read(Manifest("Day")),
              "{\"Items\":{" + ItemJson("d", "", 3, requestedAt + TimeSpan::TicksPerDay) + "}}");

    EXPECT_TRUE(cache->IsFileInCache("G", "a", true, Hash("abcd")));
    EXPECT_FALSE(cache->IsFileInCache("G", "a", true, "other"));
    EXPECT_TRUE(cache->IsFileInCache("G", "a", false, "other"));
    EXPECT_FALSE(cache->IsFileInCache("G", "zzz", false, ""));

    answers.clear();
    Seed("G", "c", "ccc");
    cache->LoadFileFromCache("G", "a", Loaded("load a"), Hash("abcd"));
    cache->LoadFileFromCache("G", "b", Loaded("load b"), Hash("bb"));
    cache->SaveFileToCache("G", "e", Bytes("e"), Saved("save e"));
    cache->SaveFileToCache("G", "f", Bytes("f"), Saved("save f"));
    cache->DeleteFileFromCache("G", "c", Saved("delete c"));
    EXPECT_EQ(BatchesStartedInOneFrame(), 3u);
    step();
    ASSERT_EQ(answers.size(), 5u);
    for (const Answer& a : answers) EXPECT_TRUE(a.success) << a.who;
    EXPECT_EQ(*answers[0].bytes, *Bytes("abcd"));
    EXPECT_EQ(ItemIDs("G"), (std::vector<std::string>{"a", "b", "e", "f"}));
    EXPECT_FALSE(files().exists(File("G", "c")));

    answers.clear();
    step(3);
    EXPECT_TRUE(answers.empty()) << "each callback is answered once";
}

TEST_F(CacheManagerTest, RefusalsArriveOneFrameLater) {
    InitGroup("G");
    Seed("G", "a", "abc");
    struct Case {
        std::string name;
        std::function<void()> request;
        CacheErrorEnum error;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"load unknown", [&] { cache->LoadFileFromCache("G", "nope", Loaded("x"), ""); },
         CacheErrorEnum::NOT_IN_CACHE_GROUP, "Group: G Item: nope"},
        {"delete unknown", [&] { cache->DeleteFileFromCache("G", "nope", Saved("x")); },
         CacheErrorEnum::NOT_IN_CACHE_GROUP, "Group: G Item: nope"},
        {"save empty", [&] { cache->SaveFileToCache("G", "e", Bytes(""), Saved("x")); },
         CacheErrorEnum::FILE_HAS_NO_BYTES, "Group: G Item: e"},
        {"save none", [&] { cache->SaveFileToCache("G", "e", nullptr, Saved("x")); },
         CacheErrorEnum::FILE_HAS_NO_BYTES, "Group: G Item: e"},
        {"load stale hash", [&] { cache->LoadFileFromCache("G", "a", Loaded("x"), "123"); },
         CacheErrorEnum::VERIFICATION_HASH_DOESNT_MATCH, "Group: G Item: a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        const int64_t asked = frame();
        c.request();
        EXPECT_TRUE(answers.empty()) << "never inside the call";
        step();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_FALSE(answers[0].success);
        EXPECT_EQ(answers[0].error, c.error);
        EXPECT_EQ(answers[0].text, c.text);
        EXPECT_EQ(answers[0].frame, asked + 1);
        EXPECT_EQ(answers[0].bytes, nullptr);
    }
    EXPECT_FALSE(cache->GetCacheGroup("G")->ContainsItem("e"));
    step(2);
    EXPECT_TRUE(ItemIDs("G").empty()) << "the item whose hash went stale is deleted";
    EXPECT_FALSE(files().exists(File("G", "a")));
    EXPECT_EQ(Read(Manifest("G")), "{\"Items\":{}}");
}

TEST_F(CacheManagerTest, AFileChangedOnDiskFailsVerificationAndIsDeleted) {
    InitGroup("G");
    Seed("G", "a", "original");
    Put(File("G", "a"), "tampered");
    cache->LoadFileFromCache("G", "a", Loaded("load"), Hash("original"));
    step(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].success);
    EXPECT_EQ(answers[0].error, CacheErrorEnum::VERIFICATION_HASH_DOESNT_MATCH);
    EXPECT_EQ(answers[0].bytes, nullptr);
    step(2);
    EXPECT_FALSE(cache->GetCacheGroup("G")->ContainsItem("a"));
    EXPECT_FALSE(files().exists(File("G", "a")));
}

TEST_F(CacheManagerTest, MisuseThrowsWithItsText) {
    InitGroup("G");
    const std::string noGroup =
        "[Cache Manager] - No Cache Group with ID X exists. Did you call InitCacheGroup?";
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { cache->IsFileInCache("X", "a", false, ""); }, noGroup},
        {[&] { cache->GetAbsolutePathToFileInCache("X", "a"); }, noGroup},
        {[&] { cache->LoadFileFromCache("X", "a", nullptr, ""); }, noGroup},
        {[&] { cache->SaveFileToCache("X", "a", Bytes("1"), nullptr); }, noGroup},
        {[&] { cache->DeleteFileFromCache("X", "a", nullptr); }, noGroup},
        {[&] { cache->ValidateCacheGroup("X"); }, noGroup},
        {[&] { cache->DeleteCacheGroup("X"); }, noGroup},
        {[&] { InitGroup("G"); }, "[Cache Manager] - There is already a Cache Group with the ID G"},
        {[&] { cache->GetAbsolutePathToFileInCache("G", "a"); },
         "[Cache Manager] - No Cache Item with ID a in Group G exists. Did you check IsFileInCache or save "
         "the file "
         "via SaveFileToCache first?"},
    };
    for (const auto& [call, text] : cases) {
        try {
            call();
            ADD_FAILURE() << "no exception for " << text;
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), text);
        }
    }
    EXPECT_FALSE(cache->HasCacheGroup("X"));
}

TEST_F(CacheManagerTest, AFailedSaveLeavesTheItemAndManifestTruthful) {
    InitGroup("G");
    Seed("G", "a", "old");
    ASSERT_EQ(Read(Manifest("G")), "{\"Items\":{" + ItemJson("a", Hash("old"), 3, kNever) + "}}");

    // One batch: a's new file is written, then b's write is refused.
    FileFaultControl::failWrites(File("G", "b"));
    cache->SaveFileToCache("G", "a", Bytes("new!"), Saved("a"));
    cache->SaveFileToCache("G", "b", Bytes("bbb"), Saved("b"));
    step(2);
    ASSERT_EQ(answers.size(), 2u);
    for (const Answer& a : answers) {
        EXPECT_FALSE(a.success);
        EXPECT_EQ(a.error, CacheErrorEnum::EXCEPTION_RAISED);
        EXPECT_FALSE(a.text.empty());
    }
    EXPECT_EQ(Read(File("G", "a")), "new!");
    EXPECT_EQ(ItemIDs("G"), std::vector<std::string>{"a"});
    EXPECT_EQ(cache->GetCacheGroup("G")->BytesTotal(), 4);
    EXPECT_EQ(Read(Manifest("G")), "{\"Items\":{" + ItemJson("a", Hash("new!"), 4, kNever) + "}}");

    // Killed mid-write: the old file stays whole and the item claims it again.
    FileFaultControl::clear();
    FileFaultControl::partialWrite(File("G", "a"), 2);
    cache->SaveFileToCache("G", "a", Bytes("newest"), Saved("a again"));
    EXPECT_EQ(*cache->GetCacheGroup("G")->GetItem("a")->VerificationHash, Hash("newest"));
    step(2);
    EXPECT_FALSE(answers.back().success);
    EXPECT_EQ(Read(File("G", "a")), "new!");
    EXPECT_EQ(*cache->GetCacheGroup("G")->GetItem("a")->VerificationHash, Hash("new!"));
    EXPECT_EQ(cache->GetCacheGroup("G")->BytesTotal(), 4);
    EXPECT_TRUE(cache->IsFileInCache("G", "a", true, Hash("new!")));
    EXPECT_EQ(Read(Manifest("G")), "{\"Items\":{" + ItemJson("a", Hash("new!"), 4, kNever) + "}}");

    // A manifest that cannot be written keeps its old content.
    FileFaultControl::clear();
    FileFaultControl::failWrites(Manifest("G"));
    cache->SaveFileToCache("G", "c", Bytes("c"), Saved("c"));
    step(2);
    EXPECT_TRUE(answers.back().success);
    EXPECT_TRUE(
        logs().contains("[Cache Manager] - Error Trying to save GroupVO to Disk with ID G. Exception: "));
    EXPECT_EQ(Read(Manifest("G")), "{\"Items\":{" + ItemJson("a", Hash("new!"), 4, kNever) + "}}");
    EXPECT_EQ(ItemIDs("G"), (std::vector<std::string>{"a", "c"}));
}

TEST_F(CacheManagerTest, AFailedDeleteKeepsTheItemWhoseFileIsStillThere) {
    InitGroup("G");
    Seed("G", "a", "aa");
    Seed("G", "b", "bb");
    FileFaultControl::readOnly(File("G", "b"));
    cache->DeleteFileFromCache("G", "a", Saved("a"));
    cache->DeleteFileFromCache("G", "b", Saved("b"));
    step(2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0].success);
    EXPECT_FALSE(answers[1].text.empty());
    EXPECT_FALSE(files().exists(File("G", "a")));
    EXPECT_TRUE(files().exists(File("G", "b")));
    EXPECT_EQ(ItemIDs("G"), std::vector<std::string>{"b"});
    EXPECT_EQ(cache->GetCacheGroup("G")->BytesTotal(), 2);
    EXPECT_EQ(Read(Manifest("G")), "{\"Items\":{" + ItemJson("b", Hash("bb"), 2, kNever) + "}}");
}

TEST_F(CacheManagerTest, ARequestMadeWhileItsItemIsInABatchWaitsForTheNextOne) {
    InitGroup("G");
    cache->SaveFileToCache("G", "a", Bytes("first"), Saved("first"));
    step();  // the batch starts
    cache->SaveFileToCache("G", "a", Bytes("second"), Saved("second"));
    step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].who, "first");
    EXPECT_EQ(Read(File("G", "a")), "first");
    step(2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].who, "second");
    EXPECT_EQ(Read(File("G", "a")), "second");
    EXPECT_EQ(Read(Manifest("G")), "{\"Items\":{" + ItemJson("a", Hash("second"), 6, kNever) + "}}");
    step(3);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(CacheManagerTest, DeletingAGroupDropsItAtOnceAndEmptiesItsFiles) {
    InitGroup("G");
    Seed("G", "a", "aa");
    cache->DeleteCacheGroup("G");
    EXPECT_FALSE(cache->HasCacheGroup("G"));
    step(2);
    EXPECT_FALSE(files().exists(Manifest("G")));
    EXPECT_FALSE(files().exists(File("G", "a")));
    InitGroup("G");
    EXPECT_TRUE(ItemIDs("G").empty());
}

TEST_F(CacheManagerTest, DisposingStopsEveryAnswer) {
    InitGroup("G");
    cache->SaveFileToCache("G", "a", Bytes("a"), Saved("running"));
    step();
    cache->DeleteFileFromCache("G", "nope", Saved("refused"));
    cache->Dispose();
    step(3);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
