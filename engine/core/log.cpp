// The log keeps every line in memory so that play scripts can ask for them later.
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace lk::log {
namespace {

// Appends each line to one list under a mutex, counts the errors and hands the line to a
// replaceable sink. Both info and error go through write, while the readers, clear and setSink
// take the same mutex. lines() returns a copy, so its caller holds no reference into the guarded
// list.
struct State {
    std::mutex mutex;
    std::vector<Line> lines;
    std::size_t errors = 0;
    Sink sink = [](Level level, std::string_view text) {
        if (level == Level::Error) std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    };
};

State& state() {
    // Built on first use, so logging also works during the static initialisation of other files.
    static State s;
    return s;
}

void write(Level level, std::string_view text) {
    State& s = state();
    Sink sink;
    {
        std::lock_guard lock(s.mutex);
        s.lines.push_back({level, std::string(text)});
        if (level == Level::Error) ++s.errors;
        // Copied so that it can run after the lock is released: a sink that logs would otherwise
        // lock the non-recursive mutex twice.
        sink = s.sink;
    }
    if (sink) sink(level, text);
}

}  // namespace

void info(std::string_view text) {
    write(Level::Info, text);
}
void error(std::string_view text) {
    write(Level::Error, text);
}

std::vector<Line> lines() {
    std::lock_guard lock(state().mutex);
    return state().lines;
}

bool contains(std::string_view text) {
    std::lock_guard lock(state().mutex);
    for (const Line& line : state().lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t errorCount() {
    std::lock_guard lock(state().mutex);
    return state().errors;
}

void clear() {
    std::lock_guard lock(state().mutex);
    state().lines.clear();
    state().errors = 0;
}

void setSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

}  // namespace lk::log
