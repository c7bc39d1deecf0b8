#pragma once
// Whether a player could tap a control by its object path, and where.
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/vector.hpp"

namespace platform::ui {

struct ClickCheck {
    enum class Status { Ok, NotFound, Inactive, NotInteractable, Blocked };
    Status status = Status::Ok;
    Vec2 point{0.0f};       // the rect centre in screen pixels (Ok and Blocked)
    std::string blockedBy;  // path of what takes the pointer instead (empty: nothing does)
    std::string reason;     // a sentence for logs and test failures
};

// Resolves the path from the scene roots; the object must be active, interactable (its own
// selectable and every enclosing canvas group) and be what the hit test finds at its rect centre
// (itself or a child of it).
ClickCheck checkClick(std::string_view path);

// The shared resolver of the input script's "click" and the UI driver: the screen point, or
// nothing with whyNot set.
std::optional<Vec2> clickPoint(const std::string& path, std::string& whyNot);

}  // namespace platform::ui
