#pragma once
// The arguments of the legacy audio element's events.
#include "framework/core/event_handler_extensions.hpp"

namespace velmo::audio {

class AudioElement;

class [[deprecated("Use the cue system (AudioManager, CueDefinition)")]] AudioElementEventArgs
    : public EventArgs {
public:
    explicit AudioElementEventArgs(AudioElement* element = nullptr) : Element(element) {}

    // The element that raised the event.
    AudioElement* Element;
};

}  // namespace velmo::audio
