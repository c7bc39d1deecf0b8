// The download command against a loopback server, alone and under a package handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/detail/archive_download.hpp"
#include "framework/caching/cache_manager.hpp"
#include "framework/caching/caching_constants.hpp"
#include "framework/net/download_file_command.hpp"
#include "framework/security/xx_hash_util.hpp"
#include "platform/core/time.hpp"
#include "platform/io/archive_file.hpp"
#include "platform/io/file_system.hpp"
#include "platform/net/net_system.hpp"
#include "platform/testkit/loopback_http_server.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"

using namespace velmo;
using platform::testkit::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

// What a download looked like from its OnComplete handler.
struct Outcome {
    bool complete = false;
    bool success = false;
    std::string errorReason;
    std::string bytes;
    bool hadBytes = false;
    float progress = -1;
};

class DownloadFileCommandTest : public velmo::test::AssetTest {
protected:
    LoopbackHttpServer server;
    Outcome outcome;
    std::vector<float> progress;

    // The caller keeps the command until it completes.
    std::shared_ptr<DownloadFileCommand> Start(const std::string& path) {
        auto command = std::make_shared<DownloadFileCommand>(server.url(path));
        command->OnProgress.add([this](void* sender, const EventArgs&) {
            EXPECT_FALSE(outcome.complete);
            progress.push_back(static_cast<DownloadFileCommand*>(sender)->Progress());
        });
        command->OnComplete.add([this, raw = command.get()](void*, const EventArgs&) {
            outcome.complete = true;
            outcome.success = raw->WasDownloadedSuccessfully();
            outcome.errorReason = raw->ErrorReason();
            outcome.progress = raw->Progress();
            if (auto bytes = raw->DownloadedBytes()) {
                outcome.hadBytes = true;
                outcome.bytes.assign(bytes->begin(), bytes->end());
            }
        });
        command->Execute();
        return command;
    }
    bool StepUntilComplete(int maxFrames = 3000) {
        return stepUntil([&] { return outcome.complete; }, maxFrames, "download complete");
    }
};

TEST_F(DownloadFileCommandTest, DownloadsTheBodyWithProgressAndDisposesItself) {
    Reply slow = Reply::text(200, "OK", std::string("\x00\x01payload", 9));
    slow.delayMs = 20;
    server.reply("GET", "/file.bin", slow);
    auto command = std::make_shared<DownloadFileCommand>(server.url("/file.bin"));
    EXPECT_EQ(command->Progress(), 0.0f);
    EXPECT_EQ(command->DownloadedBytes(), nullptr);
    command = Start("/file.bin");
    EXPECT_EQ(command->State(), CommandStateEnum::EXECUTING);
    ASSERT_TRUE(StepUntilComplete());
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.errorReason, "");
    EXPECT_EQ(outcome.bytes, std::string("\x00\x01payload", 9));
    EXPECT_EQ(outcome.progress, 1.0f);
    // One progress report per frame while the answer was awaited, each within 0..1.
    ASSERT_FALSE(progress.empty());
    for (float p : progress) {
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
    }
    EXPECT_TRUE(command->IsDisposed());
    EXPECT_EQ(command->Progress(), 0.0f);
    EXPECT_EQ(command->DownloadedBytes(), nullptr);
    // A plain GET: no cache buster, no body.
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].target, "/file.bin");
}

TEST_F(DownloadFileCommandTest, FailuresCompleteTheCommandWithTheReason) {
    struct Case {
        std::string name;
        Reply reply;
        bool success;
        std::string reason;  // the start of ErrorReason after the class name
    };
    Reply dropped = Reply::text(200, "OK", std::string(2048, 'x'));
    dropped.dropMidBody = true;
    std::vector<Case> cases = {
        {"empty body", Reply::text(200, "OK", ""), true, ""},
        {"error status", Reply::text(404, "Not Found", "secret page"), false,
         "] - ERROR on {0} Status Code: 404 WWW Error: HTTP/1.1 404 Not Found"},
        {"dropped connection", dropped, false,
         "] - ERROR on {0} Status Code: 200 WWW Error: connection closed before the whole body arrived"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "/" + std::to_string(&c - cases.data());
        server.reply("GET", path, c.reply);
        outcome = {};
        size_t before = server.requestCount();
        auto command = Start(path + "?key=s3cret");
        ASSERT_TRUE(StepUntilComplete());
        EXPECT_EQ(outcome.success, c.success);
        EXPECT_EQ(outcome.hadBytes, c.success);
        EXPECT_EQ(outcome.bytes, "");
        if (!c.success) {
            const std::string expected = "[RESTService Velmo.DownloadFileRESTService" +
                                         platform::base::format(c.reason, server.url(path));
            EXPECT_EQ(outcome.errorReason.rfind(expected, 0), 0u) << outcome.errorReason;
            EXPECT_EQ(outcome.errorReason.find("s3cret"), std::string::npos);
        }
        step(5);
        EXPECT_EQ(server.requestCount(), before + 1);  // no retry
    }
}

TEST_F(DownloadFileCommandTest, SilenceIsRetriedThreeTimesThenFailsWithTheTimeOutText) {
    Reply silent;
    silent.neverAnswer = true;
    server.replyAlways("GET", "/silent", silent);
    setFrameDelta(0.5);
    auto command = Start("/silent");
    ASSERT_TRUE(StepUntilComplete(200));
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.errorReason, "[RESTService Velmo.DownloadFileRESTService] - TIMEOUT on " +
                                       server.url("/silent") + " This was attempt 3 out of 3");
    // Three attempts of 20 s without progress and two waits of 0.5 s, in frames of 0.5 s.
    EXPECT_GE(platform::Time::realTime(), 61.0);
    EXPECT_LE(platform::Time::realTime(), 63.0);
    stepUntil([&] { return server.requestCount() == 3; }, 50, "three requests");
    EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(DownloadFileCommandTest, ACommandDisposedMidDownloadNeverCompletes) {
    Reply slow = Reply::text(200, "OK", "late");
    slow.delayMs = 50;
    server.replyAlways("GET", "/slow", slow);
    auto command = Start("/slow");
    stepUntil([&] { return server.requestCount() == 1; }, 3000, "request sent");
    command->Dispose();
    EXPECT_EQ(command->Progress(), 0.0f);
    step(2);
    EXPECT_EQ(platform::net::net().inFlightCount(), 0u);
    step(100);
    EXPECT_FALSE(outcome.complete);
    EXPECT_TRUE(progress.size() >= 1u);
}

// The package handle's archive download: through the command into the file cache, then loaded.
TEST_F(DownloadFileCommandTest, APackageArchiveIsDownloadedIntoTheFileCacheAndLoads) {
    const std::string written = dataRoot() + "/written.engine3d";
    ASSERT_TRUE(platform::io::writeArchive(written, "LibraryRemote_Package1X", {"Card_VProc.template"}));
    std::ifstream in(written, std::ios::binary);
    const std::string archive(std::istreambuf_iterator<char>(in), {});
    Reply slow = Reply::text(200, "OK", archive);
    slow.delayMs = 20;
    server.reply("GET", "/archives/LibraryRemote_Package1X_ANDROID_4.engine3d", slow);

    auto manager = InitManager();
    manager->SetDefaultLibraryAssetArchivesURL(server.url("/archives/"));
    auto package = test::MakePackage("LibraryRemote", "Package1X", {{"Card", "Card_VProc.template"}},
                                     AssetPackageTypeEnum::EXTERNAL);
    package->AssetArchive->Version = 4;
    package->AssetArchive->VerificationHash = security::xxHashUtil::xxHashToHexString(
        platform::codec::ByteView(reinterpret_cast<const uint8_t*>(archive.data()), archive.size()));
    manager->AddLibraryVO(test::MakeLibrary("LibraryRemote", {package}));

    LibraryHandle* handle = LibraryHandle::Create("Remote", {"LibraryRemote"});
    std::vector<std::string> events;
    handle->OnDownloadToDiskComplete.add([&](void*, const EventArgs&) { events.push_back("downloaded"); });
    handle->OnError.add([&](void*, const EventArgs&) { events.push_back("error " + handle->ErrorReason()); });
    EXPECT_FALSE(handle->AreAssetsOnDisk());
    handle->DownloadToDisk();
    std::vector<float> handleProgress;
    ASSERT_TRUE(stepUntil(
        [&] {
            handleProgress.push_back(handle->ProgressDownloadToDisk());
            return !events.empty();
        },
        3000, "downloaded"));
    EXPECT_EQ(events, (std::vector<std::string>{"downloaded"}));
    EXPECT_EQ(handle->ProgressDownloadToDisk(), 1.0f);
    EXPECT_EQ(handleProgress.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(handleProgress.begin(), handleProgress.end()));
    EXPECT_TRUE(handle->AreAssetsOnDisk());

    // The cache holds the archive under its cached name, with the expected hash.
    auto cache = manager->CacheManager();
    const std::string item = "LibraryRemote_Package1X_ANDROID.engine3d";
    EXPECT_TRUE(cache->IsFileInCache(CachingConstants::CACHE_GROUP_ASSET_ARCHIVES, item, true,
                                     package->AssetArchive->VerificationHash));
    auto stored = platform::io::files().readAllText(
        cache->GetAbsolutePathToFileInCache(CachingConstants::CACHE_GROUP_ASSET_ARCHIVES, item));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored.value(), archive);

    handle->LoadIntoMemory();
    step();
    ASSERT_TRUE(handle->AreAssetsLoaded());
    EXPECT_NE(manager->GetManagedComponent<test::CardMarker>("Card"), nullptr);
}

TEST_F(DownloadFileCommandTest, ACancelledArchiveDownloadReportsNothing) {
    Reply slow = Reply::text(200, "OK", "late");
    slow.delayMs = 50;
    server.replyAlways("GET", "/a", slow);
    int reports = 0;
    auto download = detail::ArchiveDownload::Start(
        server.url("/a"), [&](float) { ++reports; },
        [&](const detail::ArchiveDownload::Result&) { reports += 1000; });
    stepUntil([&] { return reports > 0; }, 3000, "progress");
    download->Cancel();
    int seen = reports;
    step(100);
    EXPECT_EQ(reports, seen);
    EXPECT_LT(reports, 1000);
    EXPECT_EQ(platform::net::net().inFlightCount(), 0u);
}

}  // namespace
