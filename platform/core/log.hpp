#pragma once
// Engine log: levels, sinks and the capture used by tests. Safe to call from worker threads.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Object;

namespace log {

enum class Level { Info = 0, Warning = 1, Error = 2, Exception = 3 };

struct Line {
    Level level = Level::Info;
    std::string text;
    int64_t frame = 0;
    std::string context;  // path of the context object, or empty
};

char levelLetter(Level level);

void info(std::string_view text, const Object* context = nullptr);
void warning(std::string_view text, const Object* context = nullptr);
void error(std::string_view text, const Object* context = nullptr);
void exception(std::string_view text, const Object* context = nullptr);
void write(Level level, std::string_view text, const Object* context = nullptr);

using Sink = std::function<void(const Line&)>;

// The engine's log hub. Sinks are called in the order they were added, under one mutex.
class LogHub {
public:
    int addSink(Sink sink);
    void removeSink(int id);
    void setMinLevel(Level level);
    Level minLevel() const;
    // Writes "<frame> <I|W|E|X> <text>" lines to stderr when on.
    void setStderr(bool on);
    void write(Level level, std::string_view text, std::string context, int64_t frame);

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextId_ = 0;
    Level minLevel_ = Level::Info;
    bool stderr_ = false;
};

}  // namespace log
}  // namespace platform
