// Reading the process log from a test: what was written since the capture began.
#include "tests/support/log_capture.h"

namespace lk::testing {

int LogCapture::linesWith(std::string_view text) {
    int count = 0;
    for (const log::Line& line : log::lines()) count += line.text == text ? 1 : 0;
    return count;
}

bool LogCapture::hasError(std::string_view text) {
    for (const log::Line& line : log::lines()) {
        if (line.level == log::Level::Error && line.text == text) return true;
    }
    return false;
}

std::string LogCapture::dump() {
    std::string all;
    for (const log::Line& line : log::lines()) {
        all += line.level == log::Level::Error ? "error: " : "info: ";
        all += line.text;
        all += '\n';
    }
    return all;
}

}  // namespace lk::testing
