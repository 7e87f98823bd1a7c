// Feeds bytes to the play-script reader; every command it accepts must come back unchanged
// from its own script text, since the runner prints commands that way in its messages.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>

#include "app/script/play_script.h"

namespace {

// A broken property is reported as a crash, so libFuzzer keeps the input that shows it.
[[noreturn]] void fail(const lk::script::Command& command, const std::string& text,
                       const char* why) {
    std::fprintf(stderr, "line %d: \"%s\" %s\n", command.line, text.c_str(), why);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    lk::script::ParseResult result = lk::script::parsePlayScript(text);
    const auto* script = std::get_if<lk::script::ParsedScript>(&result);
    if (!script) return 0;
    for (const lk::script::Command& command : script->commands) {
        std::string again = lk::script::describe(command);
        lk::script::ParseResult reparsed = lk::script::parsePlayScript(again);
        const auto* back = std::get_if<lk::script::ParsedScript>(&reparsed);
        if (!back) fail(command, again, "does not parse back");
        if (back->commands.size() != 1) fail(command, again, "parses back into another count");
        lk::script::Command copy = back->commands.front();
        copy.line = command.line;
        if (!(copy == command)) fail(command, again, "parses back into another command");
    }
    return 0;
}
