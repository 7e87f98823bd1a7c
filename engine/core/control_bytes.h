// Text made safe to print: no byte of it can steer a terminal.
#pragma once

#include <string>
#include <string_view>

namespace lk {

// The text with every control byte (and DEL) written as \xNN; other bytes, UTF-8 among them,
// stay as they are.
std::string escapeControlBytes(std::string_view text);

}  // namespace lk
