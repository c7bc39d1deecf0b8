#include "platform/host/input_script.hpp"

#include <cmath>
#include <sstream>

#include "platform/base/date_time.hpp"
#include "platform/core/app.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"

namespace platform::host {

namespace {
// Splits a line into words; a double-quoted word may hold spaces ("\"" and "\\" escape).
std::vector<std::string> words(const std::string& line, int lineNo) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    w.push_back(line[i++]);
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w.push_back(c);
                }
            }
            if (!closed) throw ScriptError(lineNo, "unterminated quoted text");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w.push_back(line[i++]);
        }
        out.push_back(std::move(w));
    }
    return out;
}

// Plain decimal text only: no hex, no "nan" or "inf", and the value must be finite.
double number(const std::string& w, int line) {
    bool plain = !w.empty() && w.find_first_not_of("0123456789+-.eE") == std::string::npos;
    if (plain) {
        try {
            size_t used = 0;
            double v = std::stod(w, &used);
            if (used == w.size() && std::isfinite(v)) return v;
        } catch (const std::exception&) {
        }
    }
    throw ScriptError(line, "not a finite decimal number: " + w);
}

double numberIn(const std::string& w, int line, double lo, double hi, const char* what) {
    double v = number(w, line);
    if (v < lo || v > hi) throw ScriptError(line, std::string(what) + " out of range: " + w);
    return v;
}

int64_t integerIn(const std::string& w, int line, int64_t lo, int64_t hi, const char* what) {
    double v = number(w, line);
    if (v != std::floor(v)) throw ScriptError(line, "not an integer: " + w);
    if (v < double(lo) || v > double(hi)) throw ScriptError(line, std::string(what) + " out of range: " + w);
    return int64_t(v);
}

// Screen coordinates and tilt values: far outside any screen, yet safe in float arithmetic.
constexpr double kMaxCoordinate = 1e6;
constexpr int64_t kMaxFrame = 1'000'000'000;
constexpr int64_t kMaxPointer = 31;
// Enough to reach any date the clock can show from any other.
constexpr double kMaxUtcSeconds = double(base::DateTime::MaxTicks) / double(base::TimeSpan::TicksPerSecond);

Vec2 position(const std::string& x, const std::string& y, int line) {
    return Vec2(float(numberIn(x, line, -kMaxCoordinate, kMaxCoordinate, "position")),
                float(numberIn(y, line, -kMaxCoordinate, kMaxCoordinate, "position")));
}

void need(const std::vector<std::string>& w, size_t n, int line) {
    if (w.size() != n)
        throw ScriptError(line, "expected " + std::to_string(n - 1) + " words after the frame");
}
}  // namespace

std::vector<ScriptCommand> parseInputScript(const std::string& text) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    int64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto w = words(line, lineNo);
        if (w.empty()) continue;
        if (w[0].size() < 2 || w[0][0] != '@') throw ScriptError(lineNo, "a command starts with @<frame>");
        ScriptCommand c;
        c.line = lineNo;
        c.frame = integerIn(w[0].substr(1), lineNo, 1, kMaxFrame, "frame");
        if (c.frame < 1) throw ScriptError(lineNo, "frames start at 1");
        if (c.frame < lastFrame) throw ScriptError(lineNo, "frames must not go backwards");
        lastFrame = c.frame;
        if (w.size() < 2) throw ScriptError(lineNo, "missing command");
        const std::string& cmd = w[1];
        if (cmd == "click") {
            need(w, 3, lineNo);
            c.kind = ScriptCommand::Kind::Click;
            c.path = w[2];
        } else if (cmd == "key") {
            need(w, 4, lineNo);
            if (w[2] != "down" && w[2] != "up") throw ScriptError(lineNo, "key takes down or up");
            auto k = input::keyFromName(w[3]);
            if (!k) throw ScriptError(lineNo, "unknown key " + w[3]);
            c.kind = w[2] == "down" ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp;
            c.key = int(*k);
        } else if (cmd == "pointer") {
            need(w, 6, lineNo);
            if (w[2] == "down")
                c.kind = ScriptCommand::Kind::PointerDown;
            else if (w[2] == "move")
                c.kind = ScriptCommand::Kind::PointerMove;
            else if (w[2] == "up")
                c.kind = ScriptCommand::Kind::PointerUp;
            else
                throw ScriptError(lineNo, "pointer takes down, move or up");
            c.pointer = int(integerIn(w[3], lineNo, 0, kMaxPointer, "pointer id"));
            c.a = position(w[4], w[5], lineNo);
        } else if (cmd == "swipe") {
            need(w, 7, lineNo);
            c.kind = ScriptCommand::Kind::Swipe;
            c.a = position(w[2], w[3], lineNo);
            c.b = position(w[4], w[5], lineNo);
            c.frames = int(integerIn(w[6], lineNo, 1, 100'000, "swipe frames"));
        } else if (cmd == "tilt") {
            need(w, 5, lineNo);
            c.kind = ScriptCommand::Kind::Tilt;
            c.tilt = Vec3(float(numberIn(w[2], lineNo, -kMaxCoordinate, kMaxCoordinate, "tilt")),
                          float(numberIn(w[3], lineNo, -kMaxCoordinate, kMaxCoordinate, "tilt")),
                          float(numberIn(w[4], lineNo, -kMaxCoordinate, kMaxCoordinate, "tilt")));
        } else if (cmd == "utc") {
            need(w, 3, lineNo);
            c.kind = ScriptCommand::Kind::Utc;
            c.seconds = numberIn(w[2], lineNo, -kMaxUtcSeconds, kMaxUtcSeconds, "utc seconds");
        } else if (cmd == "quit") {
            need(w, 2, lineNo);
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            throw ScriptError(lineNo, "unknown command " + cmd);
        }
        out.push_back(std::move(c));
    }
    return out;
}

void ScriptPlayer::beforeFrame(int64_t nextFrame) {
    using K = ScriptCommand::Kind;
    while (next_ < commands_.size() && commands_[next_].frame <= nextFrame) {
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case K::Click: {
                std::string why = "no UI is installed";
                std::optional<Vec2> at = resolver_ ? resolver_(c.path, why) : std::nullopt;
                if (!at) throw ScriptError(c.line, "cannot click \"" + c.path + "\": " + why);
                input::InputControl::tap(*at);
                break;
            }
            case K::KeyDown:
                input::InputControl::keyDown(input::Key(c.key));
                break;
            case K::KeyUp:
                input::InputControl::keyUp(input::Key(c.key));
                break;
            case K::PointerDown:
                input::InputControl::pointerDown(c.pointer, c.a);
                break;
            case K::PointerMove:
                input::InputControl::pointerMove(c.pointer, c.a);
                break;
            case K::PointerUp:
                input::InputControl::pointerUp(c.pointer, c.a);
                break;
            case K::Swipe:
                input::InputControl::swipe(c.a, c.b, c.frames);
                break;
            case K::Tilt:
                input::InputControl::setAcceleration(c.tilt);
                break;
            case K::Utc:
                try {
                    ClockControl(clock()).advanceUtc(base::TimeSpan::fromSeconds(c.seconds));
                } catch (const std::exception& e) {
                    throw ScriptError(c.line, std::string("utc: ") + e.what());
                }
                break;
            case K::Quit:
                AppControl::quit();
                break;
        }
    }
}

}  // namespace platform::host
