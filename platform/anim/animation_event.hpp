#pragma once
// A timed animation event as delivered to the components of the animator's object.
#include <string>

namespace platform::anim {

class Animator;

// The optional arguments an event carries.
struct EventArgs {
    std::string stringArg;
    float floatArg = 0.0f;
    int intArg = 0;
};

struct AnimationEvent {
    std::string name;
    std::string stringArg;
    float floatArg = 0.0f;
    int intArg = 0;
    // Where it fired; the animator pointer is for immediate use only.
    Animator* animator = nullptr;
    std::string state;
    int layer = 0;
    float normalisedTime = 0.0f;
};

}  // namespace platform::anim
