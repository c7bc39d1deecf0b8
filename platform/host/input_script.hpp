#pragma once
// Input scripts: one command per line, "@<frame>" absolute frame indices, '#' comments.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/vector.hpp"

namespace platform::host {

struct ScriptCommand {
    enum class Kind { Click, KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Swipe, Tilt, Utc, Quit };
    Kind kind = Kind::Quit;
    int64_t frame = 0;
    int line = 0;
    std::string path;   // click
    int key = 0;        // input::Key
    int pointer = 0;
    Vec2 a{0.0f}, b{0.0f};
    int frames = 1;     // swipe
    Vec3 tilt{0.0f};
    double seconds = 0;  // utc
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Throws ScriptError with the line number on a parse error.
std::vector<ScriptCommand> parseInputScript(const std::string& text);

// Finds a control's screen centre for "click"; installed by the UI module. Empty when unresolved.
using ClickResolver = std::function<std::optional<Vec2>(const std::string& path, std::string& whyNot)>;

// Feeds a parsed script into the engine frame by frame.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    void setClickResolver(ClickResolver r) { resolver_ = std::move(r); }
    // Injects the commands due in the coming frame; throws ScriptError for an unresolvable click.
    void beforeFrame(int64_t nextFrame);
    bool finished() const { return next_ >= commands_.size(); }

private:
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    ClickResolver resolver_;
};

}  // namespace platform::host
