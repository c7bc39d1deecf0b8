// The player's key-value cloud save: saving and loading, each once the services are ready and,
// for a save, signed in.
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/services/cloud_service.hpp"
#include "player/cloud/detail/after_initialize.hpp"
#include "player/cloud/engine_services_api.hpp"

namespace kvo::zeph {

using platform::Result;
using platform::Task;
using platform::TaskSource;

// A single entry becomes a one-entry map and takes the batch path, so the sign-in and error rules
// of the overload below hold for it as well.
Task<EngineServicesAPI::SaveReply> EngineServicesAPI::SaveToCloud(const std::string& key,
                                                                  platform::services::CloudValue data) {
    return SaveToCloud(CloudEntries{{key, std::move(data)}});
}

// Waits for initialisation, then signs in if no player is signed in yet, then saves. An error in
// any of the three steps fails the returned task with that step's error.
Task<EngineServicesAPI::SaveReply> EngineServicesAPI::SaveToCloud(const CloudEntries& data) {
    TaskSource<SaveReply> done;
    // Both captures are copies: the caller's map may be gone by the time initialisation and
    // sign-in finish, and the copied source completes the very task this function returns.
    auto save = [done, data]() {
        // Checked again here because a sign-in can finish without error and still leave no player
        // signed in. That case succeeds with an empty optional, which a caller can tell apart from
        // both a failure and a reply map without entries.
        if (!IsSignedIn()) {
            platform::log::warning("Player is not signed in.");
            done.succeed(SaveReply());
            return;
        }
        Cloud().save(data).then([done](const Result<std::map<std::string, std::string>>& reply) {
            if (!reply.ok()) {
                done.fail(reply.error());
                return;
            }
            done.succeed(SaveReply(reply.value()));
        });
    };
    detail::AfterInitialize([done, save](const Result<void>& init) {
        if (!init.ok()) {
            done.fail(init.error());
            return;
        }
        if (IsSignedIn()) {
            save();
            return;
        }
        SignIn().then([done, save](const Result<void>& signIn) {
            if (!signIn.ok()) {
                done.fail(signIn.error());
                return;
            }
            save();
        });
    });
    return done.task();
}

Task<EngineServicesAPI::CloudItems> EngineServicesAPI::LoadFromCloud(const std::set<std::string>& keys) {
    TaskSource<CloudItems> done;
    // Unlike a save, a load starts no sign-in of its own; once initialisation succeeds the request
    // goes straight to the service and its result, good or bad, is passed on unchanged.
    detail::AfterInitialize([done, keys](const Result<void>& init) {
        if (!init.ok()) {
            done.fail(init.error());
            return;
        }
        Cloud().load(keys).then([done](const Result<CloudItems>& items) { done.complete(items); });
    });
    return done.task();
}

Task<EngineServicesAPI::CloudItems> EngineServicesAPI::LoadAllFromCloud() {
    TaskSource<CloudItems> done;
    // Follows the same rule as the keyed load: initialisation is awaited, sign-in is not.
    detail::AfterInitialize([done](const Result<void>& init) {
        if (!init.ok()) {
            done.fail(init.error());
            return;
        }
        Cloud().loadAll().then([done](const Result<CloudItems>& items) { done.complete(items); });
    });
    return done.task();
}

namespace {

// Shared body of the two single-key loads: it asks for a one-key set, looks the key up in the
// answer and lets read turn the stored value into V.
template <typename V, typename Read>
Task<V> LoadOne(const std::string& key, V defaultValue, Read read) {
    TaskSource<V> done;
    EngineServicesAPI::LoadFromCloud(std::set<std::string>{key})
        .then([done, key, defaultValue, read](const Result<EngineServicesAPI::CloudItems>& items) {
            if (!items.ok()) {
                done.fail(items.error());
                return;
            }
            auto it = items.value().find(key);
            // The default stands in for an absent key, not for a failed request. With a default of
            // 5, an answer without the key gives 5, while a load error fails the task, so callers
            // can tell "nothing saved" from "could not ask".
            if (it == items.value().end()) {
                done.succeed(defaultValue);
                return;
            }
            auto value = read(it->second.value);
            if (!value.ok()) {
                done.fail(value.error());
                return;
            }
            done.succeed(value.value());
        });
    return done.task();
}

}  // namespace

Task<std::string> EngineServicesAPI::LoadFromCloud(const std::string& key, const std::string& defaultValue) {
    return LoadOne<std::string>(key, defaultValue,
                                [](const platform::services::CloudValue& v) { return v.asString(); });
}

Task<uint32_t> EngineServicesAPI::LoadFromCloud(const std::string& key, uint32_t defaultValue) {
    return LoadOne<uint32_t>(key, defaultValue,
                             [](const platform::services::CloudValue& v) { return v.asUInt32(); });
}

}  // namespace kvo::zeph
