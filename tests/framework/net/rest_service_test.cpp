// The REST service against a loopback server started by each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/net/rest_queue_life_cycle.hpp"
#include "framework/net/rest_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/net_system.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/testkit/loopback_http_server.hpp"

using namespace velmo;
using platform::Time;
using platform::testkit::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

// Records when each attempt is sent and can reject answers.
class ProbeService : public RESTService {
public:
    ProbeService() : RESTService("Tests.ProbeService") {}
    std::vector<double> sendRealTimes;
    std::vector<float> sendGameTimes;
    bool accept = true;
    std::vector<std::string> hooks;

protected:
    void PreSendHook() override {
        sendRealTimes.push_back(Time::realTime());
        sendGameTimes.push_back(Time::time());
    }
    bool ValidateResponseData(RESTResponseData& data) override {
        hooks.push_back("validate " + data.Text());
        return accept;
    }
    void PreDispatchSuccessHook(RESTResponseData&) override { hooks.push_back("success hook"); }
    void PreDispatchFailureHook(RESTResponseData&) override { hooks.push_back("failure hook"); }
};

class RESTServiceTest : public platform::testkit::EngineTest {
protected:
    LoopbackHttpServer server;
    std::vector<std::string> events;
    int progressEvents = 0;

    template <typename T = RESTService>
    std::shared_ptr<T> make(const std::string& path) {
        auto service = std::make_shared<T>();
        service->SetURL(server.url(path));
        return service;
    }
    // Calls with handlers that record "<tag> success|failure <status>" into events.
    void call(RESTService& service, const std::string& tag, bool queue = false) {
        service.Call(
            [this, tag](void*, const RESTServiceEventArgs& a) {
                events.push_back(tag + " success " + std::to_string(a.Service()->StatusCode()));
            },
            [this, tag](void*, const RESTServiceEventArgs& a) {
                events.push_back(tag + " failure " + std::to_string(a.Service()->StatusCode()));
            },
            [this](void*, const RESTServiceEventArgs&) { ++progressEvents; }, queue);
    }
    bool stepUntilEvents(size_t n, int maxFrames = 3000) {
        return stepUntil([&] { return events.size() >= n; }, maxFrames, std::to_string(n) + " events");
    }
};

TEST_F(RESTServiceTest, BuildsTheRequestFromItsConfiguration) {
    struct Case {
        std::string name;
        std::string url;
        std::function<void(RESTService&)> configure;
        std::string method;
        std::string target;
        std::string body;
    };
    std::vector<Case> cases = {
        {"get params after a query", "/q?x=0",
         [](RESTService& s) {
             s.AddParam("a", 1, false);
             s.AddParam("b", "x y&z", true);
         },
         "GET", "/q?x=0&a=1&b=x%20y%26z", ""},
        {"get params without a query", "/q",
         [](RESTService& s) {
             s.AddParam("a", 1, false);
             s.AddParam("b", 2, false);
         },
         "GET", "/q?a=1&b=2", ""},
        {"cache buster first", "/q",
         [](RESTService& s) {
             s.SetShouldUseCacheBusting(true);
             s.AddParam("a", true, false);
         },
         "GET", "/q?cb=0&a=True", ""},
        {"cache buster counts on", "/q?x=0", [](RESTService& s) { s.SetShouldUseCacheBusting(true); }, "GET",
         "/q?x=0&cb=1", ""},
        {"raw body on a GET service goes as POST", "/q", [](RESTService& s) { s.SetPostBody("{\"k\":1}"); },
         "POST", "/q", "{\"k\":1}"},
        {"POST without data sends an empty body", "/q",
         [](RESTService& s) { s.SetRequestMethod(RESTRequestMethod::POST); }, "POST", "/q", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply(c.method, "/q", Reply::text(200, "OK", "fine"));
        auto service = make(c.url);
        c.configure(*service);
        size_t before = events.size();
        call(*service, c.name);
        ASSERT_TRUE(stepUntilEvents(before + 1));
        EXPECT_EQ(events.back(), c.name + " success 200");
        auto got = server.requests().back();
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.target, c.target);
        EXPECT_EQ(got.body, c.body);
    }
}

TEST_F(RESTServiceTest, SendsExactlyItsHeadersWithBasicAuthentication) {
    server.replyAlways("GET", "/h", Reply::text(200, "OK", ""));
    auto service = make("/h");
    service->AddRequestHeader("X-ZEPH-Key", "abc");
    service->AddRequestHeader("X-Empty", "");  // ignored
    service->AddRequestHeader("", "value");    // ignored
    service->AddRequestHeader("authorization", "Bearer stale");
    service->SetAuthentication(RESTAuthenticationType::BASIC, "user", "pa:ss\xC3\xA9");
    call(*service, "auth");
    ASSERT_TRUE(stepUntilEvents(1));
    auto got = server.requests().back();
    std::vector<std::pair<std::string, std::string>> fields(got.headers.fields().begin(),
                                                            got.headers.fields().end());
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].first, "Host");
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"X-ZEPH-Key", "abc"}));
    // base64("user:pa:ssé"), replacing the header added before.
    EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"Authorization", "Basic dXNlcjpwYTpzc8Op"}));
    for (const auto& line : logs().all()) EXPECT_EQ(line.text.find("dXNlcjpwYTpzc8Op"), std::string::npos);
}

TEST_F(RESTServiceTest, PostsParamsAndDataPartsAsAMultipartForm) {
    server.reply("POST", "/form", Reply::text(200, "OK", "stored"));
    auto service = make("/form");
    service->AddParam("issue", "Other", false);
    service->AddBinaryData("shot", {0xFF, 0xD8, 0x00, 0x01}, "shot.jpg", "image/jpeg");
    EXPECT_TRUE(
        logs().contains("[RESTService Velmo.RESTService] - Changing to Request Method POST because Binary "
                        "Data is being sent."));
    EXPECT_EQ(service->RequestMethod(), RESTRequestMethod::POST);
    service->SetRequestMethod(RESTRequestMethod::GET);
    EXPECT_TRUE(logs().contains(
        "[RESTService Velmo.RESTService] - Cannot change Request Method to GET because Binary "
        "Data is being sent. Request Method must be POST."));
    EXPECT_EQ(service->RequestMethod(), RESTRequestMethod::POST);
    call(*service, "form");
    ASSERT_TRUE(stepUntilEvents(1));
    auto got = server.requests().back();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.headers.getOr("Content-Type", "").rfind("multipart/form-data; boundary=", 0), 0u);
    size_t field = got.body.find("Content-Disposition: form-data; name=\"issue\"\r\n\r\nOther\r\n");
    size_t file =
        got.body.find("name=\"shot\"; filename=\"shot.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n\xFF\xD8" +
                      std::string(1, '\0') + "\x01");
    ASSERT_NE(field, std::string::npos);
    ASSERT_NE(file, std::string::npos);
    EXPECT_LT(field, file);
}

TEST_F(RESTServiceTest, ConfigurationConflictsAndChangesWhileCallingThrow) {
    auto a = make("/c");
    a->AddParam("k", "v", false);
    EXPECT_THROW(
        {
            try {
                a->SetPostBody("body");
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(
                    e.what(),
                    "[RESTService Velmo.RESTService] - Cannot Set Post Body because you have Added Params or "
                    "Binary Data. Use one or the other.");
                throw;
            }
        },
        std::logic_error);
    auto b = make("/c");
    b->SetPostBody("body");
    EXPECT_THROW(b->AddParam("k", "v", false), std::logic_error);
    EXPECT_THROW(b->AddBinaryData("k", {1}, "f", "m"), std::logic_error);

    server.replyAlways("GET", "/c", Reply::text(200, "OK", ""));
    auto c = make("/c");
    call(*c, "c");
    struct Setter {
        std::function<void()> set;
        std::string text;
    };
    std::vector<Setter> setters = {
        {[&] { c->SetURL("x"); }, "Cannot set URL while the Service is calling."},
        {[&] { c->SetRequestMethod(RESTRequestMethod::POST); },
         "Cannot set Request Method while the Service is calling."},
        {[&] { c->SetShouldUseCacheBusting(true); },
         "Cannot set ShouldUseCacheBusting while the Service is calling."},
        {[&] { c->SetTimeoutSeconds(1); }, "Cannot set Timeout while the Service is calling."},
        {[&] { c->SetRetryTimeoutSeconds(1); }, "Cannot set Retry Timeout while the Service is calling."},
        {[&] { c->SetMaxAttempts(1); }, "Cannot set Max Attempts while the Service is calling."},
        {[&] { c->AddParam("k", 1, false); }, "Cannot Add Param while the Service is calling."},
        {[&] { c->AddRequestHeader("k", "v"); }, "Cannot Add Request Header while the Service is calling."},
        {[&] { c->AddBinaryData("k", {1}, "f", "m"); },
         "Cannot Add Binary Data while the Service is calling."},
        {[&] { c->SetPostBody("b"); }, "Cannot SetPostBody while the Service is calling."},
        {[&] { c->SetAuthentication(RESTAuthenticationType::BASIC, "u", "p"); },
         "Cannot Set Authentication while the Service is calling."},
        {[&] { c->Call(); }, "Cannot Call because the Service has already been called."},
    };
    for (const Setter& s : setters) {
        try {
            s.set();
            ADD_FAILURE() << "no throw: " << s.text;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()).find("[RESTService Velmo.RESTService] - " + s.text), 0u)
                << e.what();
        }
    }
    c->SetOverrideBehaviour(RESTResponseOverrideBehaviour::FORCE_FAILURE);  // no guard
    ASSERT_TRUE(stepUntilEvents(1));
}

TEST_F(RESTServiceTest, SuccessAndErrorStatusRaiseOneEventAndDispose) {
    server.reply("GET", "/ok", Reply::text(200, "OK", "hello"));
    server.reply("GET", "/missing", Reply::text(404, "Not Found", "nope"));
    auto ok = make<ProbeService>("/ok");
    auto missing = make<ProbeService>("/missing");
    std::string okLog, missingLog;
    ok->OnSuccess.add([&](void* sender, const RESTServiceEventArgs& a) {
        EXPECT_EQ(sender, ok.get());
        EXPECT_EQ(a.CastService<ProbeService>(), ok.get());
        EXPECT_THROW(a.CastService<LoopbackHttpServer>(), std::bad_cast);
        okLog = a.Service()->DebugLog();
    });
    missing->OnFailure.add(
        [&](void*, const RESTServiceEventArgs& a) { missingLog = a.Service()->DebugLog(); });
    call(*ok, "ok");
    call(*missing, "missing");
    ASSERT_TRUE(stepUntilEvents(2));
    step(3);
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"missing failure 404", "ok success 200"}));
    EXPECT_EQ(okLog, "[RESTService Tests.ProbeService] - RESPONSE RECEIVED on " + server.url("/ok") +
                         " Status Code: 200");
    EXPECT_EQ(missingLog, "[RESTService Tests.ProbeService] - ERROR on " + server.url("/missing") +
                              " Status Code: 404 WWW Error: HTTP/1.1 404 Not Found");
    EXPECT_EQ(ok->hooks, (std::vector<std::string>{"validate hello", "success hook"}));
    EXPECT_EQ(missing->hooks, (std::vector<std::string>{"failure hook"}));
    EXPECT_EQ(missing->sendRealTimes.size(), 1u);  // no retry
    EXPECT_TRUE(ok->IsDisposed());
    EXPECT_TRUE(missing->IsDisposed());
    EXPECT_TRUE(logs().contains(missingLog));
}

TEST_F(RESTServiceTest, ARejectedAnswerFailsWithoutRetry) {
    server.reply("GET", "/r", Reply::text(200, "OK", "bad"));
    auto service = make<ProbeService>("/r");
    service->accept = false;
    call(*service, "r");
    ASSERT_TRUE(stepUntilEvents(1));
    EXPECT_EQ(events, (std::vector<std::string>{"r failure 200"}));
    EXPECT_EQ(service->hooks, (std::vector<std::string>{"validate bad", "failure hook"}));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(RESTServiceTest, ASilentServerTimesOutAfterTwentyRealSecondsAndIsRetriedAfterHalfAGameSecond) {
    Reply silent;
    silent.neverAnswer = true;
    server.replyAlways("GET", "/slow", silent);
    setFrameDelta(0.3125);  // 64 frames per 20 s
    setTimeScale(0.5f);     // the retry wait runs on game time: 0.5 s of it is 1 s of real time
    auto service = make<ProbeService>("/slow");
    std::string failureLog;
    service->OnFailure.add(
        [&](void*, const RESTServiceEventArgs& a) { failureLog = a.Service()->DebugLog(); });
    call(*service, "slow");
    const std::string url = server.url("/slow");
    auto timeoutText = [&](int attempt) {
        return "[RESTService Tests.ProbeService] - TIMEOUT on " + url + " This was attempt " +
               std::to_string(attempt) + " out of 3";
    };
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_EQ(service->sendRealTimes.size(), size_t(attempt));
        double sent = service->sendRealTimes.back();
        ASSERT_TRUE(stepUntil([&] { return logs().contains(timeoutText(attempt)); }, 200, "time-out"));
        EXPECT_DOUBLE_EQ(Time::realTime() - sent, 20.0);
        if (attempt < 3) {
            float timedOut = Time::time();
            ASSERT_TRUE(stepUntil([&] { return service->sendRealTimes.size() == size_t(attempt + 1); }, 20,
                                  "retry sent"));
            EXPECT_GE(service->sendGameTimes.back() - timedOut, 0.5f);
            EXPECT_LT(service->sendGameTimes.back() - timedOut, 0.5f + 0.3125f * 0.5f);
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"slow failure 0"}));
    EXPECT_EQ(failureLog, timeoutText(3));
    EXPECT_EQ(progressEvents > 150, true);
    stepUntil([&] { return server.requestCount() == 3; }, 50, "three requests");
    step(100);
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_EQ(events.size(), 1u);
}

// Fills the faked answers of the override behaviours.
class FakingService : public RESTService {
public:
    FakingService() : RESTService("Tests.FakingService") {}
    std::string hookError;

protected:
    void OverridePopulateSuccessData(RESTResponseData& data) override { data.SetError(hookError); }
    void OverridePopulateFailureData(RESTResponseData& data) override { data.SetError(hookError); }
};

TEST_F(RESTServiceTest, ForcedOverridesAnswerAfterAQuarterGameSecondWithoutARequest) {
    struct Case {
        std::string name;
        RESTResponseOverrideBehaviour behaviour;
        std::string hookError;
        std::string event;
        std::string debugLog;  // after the address
    };
    const std::string failed = " Status Code: 0 WWW Error: ";
    std::vector<Case> cases = {
        {"forced success", RESTResponseOverrideBehaviour::FORCE_SUCCESS, "", "success", " Status Code: 0"},
        {"forced success with a hook error", RESTResponseOverrideBehaviour::FORCE_SUCCESS, "hook says no",
         "failure", failed + "hook says no"},
        {"forced failure", RESTResponseOverrideBehaviour::FORCE_FAILURE, "", "failure",
         failed + "Forced failure."},
        {"forced failure keeps the hook's error", RESTResponseOverrideBehaviour::FORCE_FAILURE, "hook error",
         "failure", failed + "hook error"},
    };
    setFrameDelta(0.05);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto forced = make<FakingService>("/none?token=t0p");
        forced->SetOverrideBehaviour(c.behaviour);
        forced->hookError = c.hookError;
        std::string debugLog;
        auto keep = [&](void*, const RESTServiceEventArgs& a) { debugLog = a.Service()->DebugLog(); };
        forced->OnSuccess.add(keep);
        forced->OnFailure.add(keep);
        events.clear();
        call(*forced, c.name);
        stepSeconds(0.2);
        EXPECT_TRUE(events.empty());
        ASSERT_TRUE(stepUntilEvents(1, 10));
        EXPECT_EQ(events, (std::vector<std::string>{c.name + " " + c.event + " 0"}));
        const std::string kind = c.event == "success" ? "RESPONSE RECEIVED" : "ERROR";
        EXPECT_EQ(debugLog,
                  "[RESTService Tests.FakingService] - " + kind + " on " + server.url("/none") + c.debugLog);
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(RESTServiceTest, LoggableAddressesKeepSchemeHostAndPathOnly) {
    std::vector<std::pair<std::string, std::string>> cases = {
        {"http://127.0.0.1:8080/a/b?x=1&cb=3#frag", "http://127.0.0.1:8080/a/b"},
        {"https://user:pa%40ss@host.test/p?token=abc", "https://host.test/p"},
        {"http://user@host.test", "http://host.test"},
        {"http://host.test?q=1", "http://host.test"},
        {"http://host.test/x@y?z=1", "http://host.test/x@y"},
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"user:pw@host/p?q", "host/p"},
        {"", ""},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(RESTService::LoggableURL(url), expected) << url;
}

TEST_F(RESTServiceTest, TextsAndLogsCarryNoBodiesCredentialsOrQueries) {
    const std::string secrets[] = {"p0st-s3cret", "r3sponse-s3cret", "us3r", "pa55", "t0ken", "cb="};
    const std::string host = "http://us3r:pa55@127.0.0.1:" + std::to_string(server.port());
    struct Case {
        std::string name;
        std::string path;
        std::function<void(ProbeService&)> configure;
        int status;
        std::string text;  // what follows the address
    };
    server.reply("POST", "/err", Reply::text(500, "Server Error", "r3sponse-s3cret"));
    server.reply("GET", "/rejected", Reply::text(200, "OK", "r3sponse-s3cret"));
    server.reply("POST", "/form", Reply::text(403, "Forbidden", "r3sponse-s3cret"));
    Reply silent;
    silent.neverAnswer = true;
    server.replyAlways("GET", "/silent", silent);
    std::vector<Case> cases = {
        {"error status with a post body", "/err",
         [](ProbeService& s) { s.SetPostBody("{\"p\":\"p0st-s3cret\"}"); }, 500,
         "ERROR on {0} Status Code: 500 WWW Error: HTTP/1.1 500 Server Error"},
        {"rejected answer", "/rejected", [](ProbeService& s) { s.accept = false; }, 200,
         "RESPONSE RECEIVED on {0} Status Code: 200"},
        {"error status of a form names the part keys only", "/form",
         [](ProbeService& s) {
             s.AddParam("field", "p0st-s3cret", false);
             s.AddBinaryData("shot", {'p', '0', 's', 't'}, "shot.jpg", "image/jpeg");
         },
         403, "ERROR on {0}\nBinary Data:\nshot\n Status Code: 403 WWW Error: HTTP/1.1 403 Forbidden"},
        {"time-out of a busted address", "/silent",
         [](ProbeService& s) {
             s.SetShouldUseCacheBusting(true);
             s.SetMaxAttempts(1);
             s.SetTimeoutSeconds(0.05f);
         },
         0, "TIMEOUT on {0} This was attempt 1 out of 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto service = std::make_shared<ProbeService>();
        service->SetURL(host + c.path + "?t0ken=1");
        service->SetAuthentication(RESTAuthenticationType::BASIC, "us3r", "pa55");
        c.configure(*service);
        std::string debugLog;
        service->OnFailure.add(
            [&](void*, const RESTServiceEventArgs& a) { debugLog = a.Service()->DebugLog(); });
        size_t before = events.size();
        call(*service, c.name);
        ASSERT_TRUE(stepUntilEvents(before + 1));
        EXPECT_EQ(events.back(), c.name + " failure " + std::to_string(c.status));
        EXPECT_EQ(debugLog,
                  "[RESTService Tests.ProbeService] - " + platform::base::format(c.text, server.url(c.path)));
        for (const std::string& secret : secrets)
            EXPECT_EQ(debugLog.find(secret), std::string::npos) << secret;
    }
    // The requests did carry what the texts leave out.
    EXPECT_NE(server.requests().front().body.find("p0st-s3cret"), std::string::npos);
    EXPECT_NE(server.requests().front().target.find("t0ken"), std::string::npos);
    for (const auto& line : logs().all()) {
        for (const std::string& secret : secrets)
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}

TEST_F(RESTServiceTest, OnlyHttpAndHttpsAddressesAreRequested) {
    platform::net::FakeTransport& fake = platform::net::net().useFakeTransport();
    fake.replyAlways("GET", "HTTPS://host.test/ok", platform::net::FakeReply::ok("fine"));
    const std::string error = " Status Code: 0 WWW Error: Only http and https addresses are requested.";
    std::vector<std::pair<std::string, std::string>> cases = {
        {"ftp://host.test/file?secret=1", "ftp://host.test/file"},
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"javascript:alert(1)", "javascript:alert(1)"},
        {"host.test/no-scheme", "host.test/no-scheme"},
        {"http://", "http://"},
        {"http://user@:80/", "http://:80/"},
        {"", ""},
    };
    setFrameDelta(0.05);
    for (const auto& [url, loggable] : cases) {
        SCOPED_TRACE(url);
        auto service = std::make_shared<RESTService>();
        service->SetURL(url);
        std::string debugLog;
        service->OnFailure.add(
            [&](void*, const RESTServiceEventArgs& a) { debugLog = a.Service()->DebugLog(); });
        events.clear();
        call(*service, "bad");
        EXPECT_TRUE(events.empty());  // one frame later, like any answer
        step();
        EXPECT_EQ(events, (std::vector<std::string>{"bad failure 0"}));
        EXPECT_EQ(debugLog, "[RESTService Velmo.RESTService] - ERROR on " + loggable + error);
        EXPECT_TRUE(service->IsDisposed());
    }
    EXPECT_TRUE(fake.requests().empty());

    // The scheme is matched without regard to case; a queued bad address lets the queue move on.
    auto bad = std::make_shared<RESTService>();
    bad->SetURL("ftp://host.test/x");
    auto good = std::make_shared<RESTService>();
    good->SetURL("HTTPS://host.test/ok");
    events.clear();
    call(*bad, "bad", true);
    call(*good, "good", true);
    ASSERT_TRUE(stepUntilEvents(2, 10));
    EXPECT_EQ(events, (std::vector<std::string>{"bad failure 0", "good success 200"}));
    ASSERT_EQ(fake.requests().size(), 1u);
    EXPECT_EQ(fake.requests()[0].url, "HTTPS://host.test/ok");
}

TEST_F(RESTServiceTest, ADroppedConnectionFailsAtOnceWithoutRetry) {
    Reply dropped = Reply::text(200, "OK", std::string(4096, 'x'));
    dropped.dropMidBody = true;
    server.replyAlways("GET", "/drop", dropped);
    auto service = make<ProbeService>("/drop");
    std::string debugLog;
    service->OnFailure.add([&](void*, const RESTServiceEventArgs& a) { debugLog = a.Service()->DebugLog(); });
    call(*service, "drop");
    ASSERT_TRUE(stepUntilEvents(1));
    EXPECT_EQ(events, (std::vector<std::string>{"drop failure 200"}));
    EXPECT_EQ(
        debugLog.rfind("[RESTService Tests.ProbeService] - ERROR on " + server.url("/drop") +
                           " Status Code: 200 WWW Error: connection closed before the whole body arrived",
                       0),
        0u)
        << debugLog;
    EXPECT_EQ(service->hooks, (std::vector<std::string>{"failure hook"}));
    step(30);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(RESTServiceTest, QueuedServicesRunOneAtATimeInOrder) {
    for (const char* path : {"/1", "/2", "/3", "/4"}) server.reply("GET", path, Reply::text(200, "OK", path));
    auto first = make("/1");
    auto second = make("/2");
    auto third = make("/3");
    auto fourth = make("/4");
    size_t requestsWhenFirstDone = 0;
    first->OnSuccess.add(
        [&](void*, const RESTServiceEventArgs&) { requestsWhenFirstDone = server.requestCount(); });
    call(*first, "1", true);
    call(*second, "2", true);
    call(*third, "3", true);
    call(*fourth, "4", true);
    platform::Object* queue = find("[REST Queue]");
    ASSERT_NE(queue, nullptr);
    EXPECT_TRUE(queue->survivesSceneSwitch());
    EXPECT_NE(queue->get<RESTQueueLifeCycle>(), nullptr);
    third->Dispose();  // leaves the queue before its turn
    ASSERT_TRUE(stepUntilEvents(1));
    EXPECT_EQ(requestsWhenFirstDone, 1u);
    // The second is sent from within the first's event, after the caller's handlers.
    EXPECT_EQ(platform::net::net().inFlightCount(), 1u);
    second->Dispose();  // the active service disposed mid-call lets the next one go
    ASSERT_TRUE(stepUntilEvents(2));
    EXPECT_EQ(events, (std::vector<std::string>{"1 success 200", "4 success 200"}));
    std::vector<std::string> targets;
    for (const auto& r : server.requests()) targets.push_back(r.target);
    // The second may or may not have reached the server before its abort.
    ASSERT_GE(targets.size(), 2u);
    EXPECT_EQ(targets.front(), "/1");
    EXPECT_EQ(targets.back(), "/4");
    EXPECT_EQ(std::count(targets.begin(), targets.end(), "/3"), 0);
    EXPECT_TRUE(third->IsDisposed());
}

TEST_F(RESTServiceTest, AThrowingSubscriberStillLetsTheQueueMoveOn) {
    server.reply("GET", "/a", Reply::text(200, "OK", ""));
    server.reply("GET", "/b", Reply::text(200, "OK", ""));
    auto a = make("/a");
    auto b = make("/b");
    a->OnSuccess.add(
        [](void*, const RESTServiceEventArgs&) { throw std::runtime_error("subscriber fault"); });
    call(*a, "a", true);
    call(*b, "b", true);
    // The throw ends the raise before the caller's handler.
    ASSERT_TRUE(stepUntilEvents(1));
    EXPECT_EQ(events, (std::vector<std::string>{"b success 200"}));
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_TRUE(logs().contains("subscriber fault"));
}

TEST_F(RESTServiceTest, DisposingMidCallOrDestroyingTheQueueAbortsQuietly) {
    Reply slow = Reply::text(200, "OK", "late");
    slow.delayMs = 50;
    server.replyAlways("GET", "/slow", slow);
    auto direct = make("/slow");
    auto active = make("/slow");
    auto pending = make("/slow");
    call(*direct, "direct");
    call(*active, "active", true);
    call(*pending, "pending", true);
    stepUntil([&] { return server.requestCount() == 2; }, 3000, "two requests");
    direct->Dispose();
    EXPECT_EQ(direct->DownloadProgress(), 0.0f);
    platform::destroy(find("[REST Queue]"));
    EXPECT_TRUE(active->IsDisposed());
    EXPECT_TRUE(pending->IsDisposed());
    step(2);
    EXPECT_EQ(platform::net::net().inFlightCount(), 0u);
    step(60);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(server.requestCount(), 2u);

    // A later queued call makes a new queue.
    server.reply("GET", "/again", Reply::text(200, "OK", ""));
    auto again = make("/again");
    call(*again, "again", true);
    ASSERT_TRUE(stepUntilEvents(1));
    EXPECT_EQ(events, (std::vector<std::string>{"again success 200"}));

    // A restart abandons direct and queued calls alike.
    auto direct2 = make("/slow");
    auto queued2 = make("/slow");
    call(*direct2, "direct2");
    call(*queued2, "queued2", true);
    inAppRestart();
    step(60);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(platform::net::net().inFlightCount(), 0u);
}

TEST_F(RESTServiceTest, ACalledServiceOutlivesItsCallersPointer) {
    server.reply("GET", "/fire", Reply::text(200, "OK", ""));
    std::weak_ptr<RESTService> weak;
    {
        auto service = make("/fire");
        weak = service;
        call(*service, "fire");
    }
    ASSERT_FALSE(weak.expired());
    ASSERT_TRUE(stepUntilEvents(1));
    EXPECT_EQ(events, (std::vector<std::string>{"fire success 200"}));
    EXPECT_TRUE(weak.expired());
}

}  // namespace
