/*
 * Builds the tracking setup that the tests share and drives it through the running app object. A
 * test installs a player record with a consent state, creates the tracker and then calls Init,
 * either in separate steps or through one call that does all three. The tracker's client, queue
 * and queue file can then be read directly, while stepping lets uploads and app events take their
 * course.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/app_data.hpp"
#include "platform/codec/json/writer.hpp"
#include "platform/core/app.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"
#include "platform/io/prefs.hpp"
#include "platform/services/cloud_service.hpp"
#include "platform/services/consent_service.hpp"
#include "platform/services/services_system.hpp"
#include "platform/services/store_types.hpp"
#include "player/analytics/analytics_client.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/player/analytics/analytics_test_support.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph::test {

// Tracking with a real client, the loopback ingest server and the test player record.
class TrackingManagerTest : public AnalyticsTest {
protected:
    // The consent is set before the app gets the record, and the returned pointer lets a test
    // change it later.
    std::shared_ptr<UserData> InstallPlayer(GDPRConsentState consent) {
        auto record = std::make_shared<UserData>();
        record->SetGDPRConsentStatus(consent);
        app().SetUserData(record);
        return record;
    }

    // Leaves the tracker short of Init, so a test can look at events held before it.
    TrackingManager& CreateTracker() {
        app().InitTrackingManager();
        Tracker().SetPlatform("ANDROID");
        return Tracker();
    }

    TrackingManager& StartTracking(GDPRConsentState consent) {
        InstallPlayer(consent);
        CreateTracker().Init();
        return Tracker();
    }

    // Dereferences the app's pointer, so CreateTracker() has to come first.
    TrackingManager& Tracker() { return *app().m_TrackingManager; }
    AnalyticsClient& Client() { return Tracker().Client(); }

    // The queue must not be empty, because back() on an empty container is undefined.
    nlohmann::ordered_json LastRecord() { return ParseJson(Client().Queue().back()); }

    bool QueueFileExists() { return platform::io::files().exists(Client().QueuePath()); }

    // Returns true at once when no batch is running, so callers also check the request count.
    bool WaitIdle() {
        return stepUntil([this] { return !Client().IsSending(); }, 3000, "batch completion");
    }

    void PauseAndResume() {
        platform::AppControl::pause();
        step();
        platform::AppControl::resume();
        step();
    }
};

}  // namespace kvo::zeph::test
