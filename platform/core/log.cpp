#include "platform/core/log.hpp"

#include <cstdio>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace platform::log {

namespace {

// The warnings and errors written while a hub had no sink and no stderr (while the engine was
// being built). Kept as the hub's first sink, under id 0, so that every sink added later and the
// first switch to stderr still get them, once each.
struct EarlyLines {
    static constexpr size_t kMaxLines = 256;
    struct State {
        std::vector<Line> lines;
        bool collecting = true;
        bool printed = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    void operator()(const Line& line) const {
        if (state->collecting && int(line.level) >= int(Level::Warning) && state->lines.size() < kMaxLines)
            state->lines.push_back(line);
    }
};

constexpr int kEarlyLinesId = 0;

void print(const Line& line) {
    std::fprintf(stderr, "%lld %c %s\n", static_cast<long long>(line.frame), levelLetter(line.level),
                 line.text.c_str());
}

}  // namespace

char levelLetter(Level level) {
    switch (level) {
        case Level::Info: return 'I';
        case Level::Warning: return 'W';
        case Level::Error: return 'E';
        case Level::Exception: return 'X';
    }
    return '?';
}

void write(Level level, std::string_view text, const Object* context) {
    Engine* engine = Engine::currentOrNull();
    std::string path = context ? context->path() : std::string();
    if (!engine) {
        std::fprintf(stderr, "- %c %.*s\n", levelLetter(level), int(text.size()), text.data());
        return;
    }
    engine->logs().write(level, text, std::move(path), engine->frameIndex());
}

void info(std::string_view text, const Object* context) { write(Level::Info, text, context); }
void warning(std::string_view text, const Object* context) { write(Level::Warning, text, context); }
void error(std::string_view text, const Object* context) { write(Level::Error, text, context); }
void exception(std::string_view text, const Object* context) { write(Level::Exception, text, context); }

int LogHub::addSink(Sink sink) {
    std::lock_guard lock(mutex_);
    if (!sinks_.empty() && sinks_.front().first == kEarlyLinesId) {
        if (const auto* early = sinks_.front().second.target<EarlyLines>()) {
            early->state->collecting = false;
            for (const Line& line : early->state->lines) sink(line);
        }
    }
    sinks_.emplace_back(++nextId_, std::move(sink));
    return nextId_;
}

void LogHub::removeSink(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

void LogHub::setMinLevel(Level level) {
    std::lock_guard lock(mutex_);
    minLevel_ = level;
}

Level LogHub::minLevel() const {
    std::lock_guard lock(mutex_);
    return minLevel_;
}

void LogHub::setStderr(bool on) {
    std::lock_guard lock(mutex_);
    stderr_ = on;
    if (!on || sinks_.empty() || sinks_.front().first != kEarlyLinesId) return;
    if (const auto* early = sinks_.front().second.target<EarlyLines>(); early && !early->state->printed) {
        early->state->collecting = false;
        early->state->printed = true;
        for (const Line& line : early->state->lines) print(line);
    }
}

void LogHub::write(Level level, std::string_view text, std::string context, int64_t frame) {
    std::lock_guard lock(mutex_);
    if (int(level) < int(minLevel_)) return;
    Line line{level, std::string(text), frame, std::move(context)};
    if (sinks_.empty() && !stderr_) sinks_.emplace_back(kEarlyLinesId, EarlyLines{});
    if (stderr_) {
        std::fprintf(stderr, "%lld %c %s\n", static_cast<long long>(frame), levelLetter(level), line.text.c_str());
    }
    for (auto& [id, sink] : sinks_) sink(line);
}

}  // namespace platform::log
