#include "platform/services/notification_service.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/services/detail/json_file.hpp"
#include "platform/services/services_system.hpp"

namespace platform::services {

using Json = nlohmann::ordered_json;

NotificationService::NotificationService(ServicesSystem& system, std::string statePath)
    : core_(system, {}), statePath_(std::move(statePath)) {
    auto doc = detail::readJsonFile(system.files(), statePath_);
    if (!doc.ok()) {
        log::error("[Platform Services] - Notification state unreadable: " + doc.error().message);
        return;
    }
    if (!doc.value()) return;
    const Json& j = *doc.value();
    nextId_ = j.value("nextId", 1);
    for (const Json& c : j.value("channels", Json::array())) {
        channels_.push_back(
            {c.value("id", ""), c.value("name", ""), c.value("description", ""), c.value("importance", 3)});
    }
    for (const Json& n : j.value("scheduled", Json::array())) {
        base::DateTime fire(n.value("fireLocalTicks", int64_t(0)), base::DateTimeKind::Local);
        scheduled_.push_back(
            {n.value("id", 0), n.value("title", ""), n.value("text", ""), fire, n.value("channel", "")});
    }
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
