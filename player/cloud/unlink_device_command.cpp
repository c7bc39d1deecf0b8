/*
 * Signs the device out and completes when the signed-out event or a failed result arrives. Being
 * offline or not signed in ends the command early, before any sign-out is requested.
 */
#include "player/cloud/unlink_device_command.hpp"

#include "player/cloud/engine_services_api.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

void UnlinkDeviceCommand::ExecuteActual() {
    if (!IsConnectedToNetwork()) {
        Log("No Internet detected, just wiping the local data");
        OnDeviceUnlinked();
        return;
    }
    if (!EngineServicesAPI::IsSignedIn()) {
        Log("Not logged into Engine Services, can't unlink anything");
        CompleteOnce();
        return;
    }
    Log("Attempting to Sign out");
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    // Shared by the event and the failure route. It holds the command weakly and does nothing once
    // the command is gone or disposed.
    auto done = [this, weak] {
        auto self = weak.lock();
        if (!self || IsDisposed()) return;
        OnDeviceUnlinked();
    };
    // The signed-out event completes the command; a sign-out that failed completes it too.
    EngineServicesAPI::SignOutAsync(done, true)
        .then([this, weak, done](const platform::Result<void>& result) {
            // A sign-out that really took effect is left to the event. An ok result with the
            // player still signed in counts as a failure, because the command would otherwise stay
            // open.
            if (result.ok() && !EngineServicesAPI::IsSignedIn()) return;
            if (auto self = weak.lock(); self && !IsDisposed())
                LogError("Sign out failed: " +
                         (result.ok() ? std::string("still signed in") : result.error().message));
            done();
        });
}

void UnlinkDeviceCommand::OnDeviceUnlinked() {
    Log("Signed out");
    CompleteOnce();
}

void UnlinkDeviceCommand::HandleUnlinkDeviceError() {
    if (PlayerHost* app = PlayerHost::Current()) app->ShowFatalError(true);
}

}  // namespace kvo::zeph
