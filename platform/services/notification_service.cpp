#include "platform/services/notification_service.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/services/detail/json_file.hpp"
#include "platform/services/services_system.hpp"

namespace platform::services {

using Json = nlohmann::ordered_json;

NotificationService::NotificationService(ServicesSystem& system, std::string statePath)
    : core_(system, {}), statePath_(std::move(statePath)) {
    detail::loadStateFile(system.files(), statePath_, "Notification state", [this](const Json& j) {
        Json channelList, scheduledList;
        if (!j.is_object() || !detail::objectsIn(j, "channels", channelList) ||
            !detail::objectsIn(j, "scheduled", scheduledList))
            return false;
        const int nextId = j.value("nextId", 1);
        decltype(channels_) channels;
        decltype(scheduled_) scheduled;
        for (const Json& c : channelList) {
            channels.push_back({c.value("id", ""), c.value("name", ""), c.value("description", ""),
                                c.value("importance", 3)});
        }
        for (const Json& n : scheduledList) {
            const int64_t ticks = n.value("fireLocalTicks", int64_t(0));
            if (ticks < base::DateTime::MinTicks || ticks > base::DateTime::MaxTicks) return false;
            base::DateTime fire(ticks, base::DateTimeKind::Local);
            scheduled.push_back(
                {n.value("id", 0), n.value("title", ""), n.value("text", ""), fire, n.value("channel", "")});
        }
        nextId_ = nextId;
        channels_ = std::move(channels);
        scheduled_ = std::move(scheduled);
        return true;
    });
}

void NotificationService::registerChannel(const NotificationChannel& channel) {
    core_.log().add("registerChannel " + channel.id);
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
    write();
}

int NotificationService::schedule(const std::string& title, const std::string& text, base::DateTime fireLocal,
                                  const std::string& channelId) {
    core_.log().add("schedule " + title);
    bool known = std::any_of(channels_.begin(), channels_.end(),
                             [&](const NotificationChannel& c) { return c.id == channelId; });
    if (!known) {
        log::warning("[Platform Services] - Notification for an unregistered channel dropped: " + channelId);
        return 0;
    }
    Notification n{nextId_++, title, text, fireLocal, channelId};
    scheduled_.push_back(n);
    write();
    return n.id;
}

void NotificationService::cancelAll() {
    core_.log().add("cancelAll");
    scheduled_.clear();
    write();
}

void NotificationService::write() {
    Json j = Json::object();
    j["nextId"] = nextId_;
    j["channels"] = Json::array();
    for (const auto& c : channels_) {
        j["channels"].push_back(Json{
            {"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    }
    j["scheduled"] = Json::array();
    for (const auto& n : scheduled_) {
        j["scheduled"].push_back(Json{{"id", n.id},
                                      {"title", n.title},
                                      {"text", n.text},
                                      {"fireLocalTicks", n.fireLocal.ticks()},
                                      {"channel", n.channelId}});
    }
    if (auto r = detail::writeJsonFile(core_.system().files(), statePath_, j); !r.ok()) {
        log::error("[Platform Services] - Notification state not written: " + r.error().message);
    }
}

}  // namespace platform::services
