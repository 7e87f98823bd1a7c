// Reading the process log from a test: what was written since the capture began.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace lk::testing {

// The log is one per process, so a capture begins by forgetting what came before it.
class LogCapture {
public:
    LogCapture() { restart(); }

    void restart() { log::clear(); }

    static int errorLines() { return static_cast<int>(log::errorCount()); }
    // Lines, ordinary or error, whose whole text is `text`.
    static int linesWith(std::string_view text);
    static bool hasError(std::string_view text);
    // Whether any line contains `text`.
    static bool logContains(std::string_view text) { return log::contains(text); }
    // Every line, one a row, for a failure message.
    static std::string dump();
};

}  // namespace lk::testing
