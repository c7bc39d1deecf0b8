#include "framework/gui/event_trigger_helper.hpp"

#include <algorithm>
#include <memory>

#include "platform/core/log.hpp"

namespace velmo::gui::util {

namespace {
using Entries = std::vector<std::shared_ptr<platform::ui::EventTrigger::Entry>>;

Entries::iterator FindEntry(Entries& entries, platform::ui::EventTriggerType eventType) {
    return std::find_if(entries.begin(), entries.end(),
                        [eventType](const auto& e) { return e->eventId == eventType; });
}
}  // namespace

EventTriggerHelper::Token EventTriggerHelper::AddListener(platform::Object& go,
                                                          platform::ui::EventTriggerType eventType,
                                                          Handler handler) {
    platform::ui::EventTrigger* trigger = go.getOrAdd<platform::ui::EventTrigger>();
    return AddListener(*trigger, eventType, std::move(handler));
}

EventTriggerHelper::Token EventTriggerHelper::AddListener(platform::ui::EventTrigger& trigger,
                                                          platform::ui::EventTriggerType eventType,
                                                          Handler handler) {
    Entries& entries = trigger.triggers();
    auto it = FindEntry(entries, eventType);
    std::shared_ptr<platform::ui::EventTrigger::Entry> entry =
        it != entries.end() ? *it : trigger.addEntry(eventType);
    return entry->callback.add(std::move(handler));
}

void EventTriggerHelper::RemoveListener(platform::Object& go, platform::ui::EventTriggerType eventType,
                                        Token handler, bool cleanUpEmptyEntries) {
    platform::ui::EventTrigger* trigger = go.get<platform::ui::EventTrigger>();
    if (!trigger) {
        platform::log::warning("Game object " + go.name() + " does not have an EventTrigger component", &go);
        return;
    }
    RemoveListener(*trigger, eventType, handler, cleanUpEmptyEntries);
}

void EventTriggerHelper::RemoveListener(platform::ui::EventTrigger& trigger,
                                        platform::ui::EventTriggerType eventType, Token handler,
                                        bool cleanUpEmptyEntries) {
    Entries& entries = trigger.triggers();
    auto it = FindEntry(entries, eventType);
    if (it == entries.end()) return;
    (*it)->callback.remove(handler);
    if (cleanUpEmptyEntries && (*it)->callback.persistentCount() == 0) entries.erase(it);
}

}  // namespace velmo::gui::util
