#pragma once
// Drives the UI the way a player would: by object path, through the pointer and the event system.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector.hpp"

namespace platform {
class Object;
}

namespace platform::testkit {

// The first active object at or under root whose name starts with prefix.
Object* findActiveNamed(Object& root, std::string_view prefix);

struct ClickResult {
    enum class Kind { Clicked, NotFound, Inactive, NotInteractable, Blocked };
    Kind kind = Kind::Clicked;
    std::string blockedBy;  // Blocked: the path that takes the pointer (empty when nothing does)
    std::string reason;     // not compared

    static ClickResult clicked() { return {}; }
    static ClickResult notFound() { return {Kind::NotFound, {}, {}}; }
    static ClickResult inactive() { return {Kind::Inactive, {}, {}}; }
    static ClickResult notInteractable() { return {Kind::NotInteractable, {}, {}}; }
    static ClickResult blocked(std::string by) { return {Kind::Blocked, std::move(by), {}}; }

    bool ok() const { return kind == Kind::Clicked; }
    explicit operator bool() const { return ok(); }
    friend bool operator==(const ClickResult& a, const ClickResult& b) {
        return a.kind == b.kind && a.blockedBy == b.blockedBy;
    }
    std::string toString() const;
    friend void PrintTo(const ClickResult& r, std::ostream* os) { *os << r.toString(); }
};

class UiDriver {
public:
    explicit UiDriver(std::function<void(int)> step) : step_(std::move(step)) {}

    // Checks the control, injects down and up at its rect centre and steps one frame.
    ClickResult click(const std::string& path);
    // Clicks the first active control under root whose name starts with one of the prefixes, tried
    // in order, that takes the click; its prefix, or empty when none did (or root is null).
    std::string clickFirstActive(Object* root, const std::vector<std::string>& prefixes);
    // Presses at the rect centre, moves by delta (screen pixels) over the frames, releases, and steps
    // until the release is applied.
    ClickResult drag(const std::string& path, Vec2 delta, int frames = 5);
    // Focuses the input field at the path, types each character (validation and value change per
    // character), submits through the event system and steps one frame.
    ClickResult type(const std::string& path, std::string_view text);

    // The text the object shows: its input field, else its label, else the first label below it.
    // Empty when there is none.
    std::string text(const std::string& path) const;
    // Active, effective alpha above 0, and its rect overlaps the screen.
    bool isVisible(const std::string& path) const;

private:
    ClickResult check(const std::string& path, Vec2& point) const;
    std::function<void(int)> step_;
};

}  // namespace platform::testkit
