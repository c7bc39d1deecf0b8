#pragma once
// Adds and removes run-time listeners on a scene object's event trigger, by event kind.
#include "platform/core/object.hpp"
#include "platform/ui/event_trigger.hpp"

namespace velmo::gui::util {

class EventTriggerHelper {
public:
    using Handler = platform::ui::UIEvent<platform::ui::BaseEventData&>::Fn;
    // Names one added handler for removal.
    using Token = platform::ui::UIEvent<platform::ui::BaseEventData&>::Token;

    EventTriggerHelper() = delete;

    // Takes the object's event trigger, adding one when missing.
    static Token AddListener(platform::Object& go, platform::ui::EventTriggerType eventType, Handler handler);
    // Adds the handler to the trigger's first entry of that kind, appending an entry when there is none.
    static Token AddListener(platform::ui::EventTrigger& trigger, platform::ui::EventTriggerType eventType,
                             Handler handler);

    // Without an event trigger on the object: a warning and nothing else.
    static void RemoveListener(platform::Object& go, platform::ui::EventTriggerType eventType, Token handler,
                               bool cleanUpEmptyEntries = true);
    // Removes the handler from the first entry of that kind. With cleanUpEmptyEntries the entry goes
    // too when it has no persistent listener; run-time listeners left on it do not keep it.
    static void RemoveListener(platform::ui::EventTrigger& trigger, platform::ui::EventTriggerType eventType,
                               Token handler, bool cleanUpEmptyEntries = true);
};

}  // namespace velmo::gui::util
