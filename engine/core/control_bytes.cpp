/*
 * Copies text byte by byte, turning each control byte into four printable characters: a newline
 * becomes \x0a.
 */
#include "engine/core/control_bytes.h"

#include <cstdio>

namespace lk {

std::string escapeControlBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where plain char is signed, a UTF-8 byte such as 0xc3 is negative and would pass the `<
        // 0x20` test.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace lk
