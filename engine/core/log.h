// The one process-wide log: ordinary lines and error lines, plain text, readable by tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lk::log {

enum class Level { Info, Error };

struct Line {
    Level level;
    std::string text;
};

void info(std::string_view text);
void error(std::string_view text);

// Every line written since the process started (or since the last clear), in order.
std::vector<Line> lines();
// Whether any line, ordinary or error, contains `text` (case-sensitive).
bool contains(std::string_view text);
std::size_t errorCount();
void clear();

// Where lines are echoed as they are written; by default errors go to standard error and
// ordinary lines nowhere. A sink may be called from any thread.
using Sink = std::function<void(Level, std::string_view)>;
void setSink(Sink sink);

}  // namespace lk::log
