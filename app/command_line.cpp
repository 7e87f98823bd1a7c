// Reading the binary's options; anything unknown or incomplete is an error, never a guess.
#include "app/command_line.h"

#include <charconv>
#include <cstdint>
#include <set>
#include <string_view>

#include "engine/core/float_text.h"
#include "engine/scene/scene_reader.h"

namespace lk {

// Turns the argument list into an Options value or the first error found, and holds the help text.
// One pass from left to right reads each argument, takes its value where it needs one, and stops
// at the first repeat, missing value or malformed value. Rules about combinations run after that
// pass, so the order in which options were typed does not matter to them. Nothing here acts on an
// option: main prints the error with the usage text, or prints help or the version, or picks the
// kind of run.
std::string usageText() {
    return "Usage: latchkey [options]\n"
           "\n"
           "  --help            show this text and exit\n"
           "  --version         show the version and exit\n"
           "  --headless        run without a window or sound (needs --script or --monkey)\n"
           "  --script FILE     play FILE, a play script, and exit with its result\n"
           "  --data-dir DIR    keep saved progress in DIR\n"
           "  --lang CODE       play in language CODE (en, ru, ...)\n"
           "  --seed N          seed random numbers with N (default 1)\n"
           "  --scene NAME      start in scene NAME\n"
           "  --ads             let simulated advertisements fill in a scripted run\n"
           "  --no-ads          play the game without advertisements\n"
           "  --renderer NAME   draw the window with NAME: opengl, software, or auto (the\n"
           "                    default: software where the only GL draws on the processor,\n"
           "                    opengl on a graphics card); F3 shows the one in use\n"
           "  --monkey EVENTS   play EVENTS random gestures in each scene of the build (or only\n"
           "                    in --scene NAME), following the scenes the game goes to, and\n"
           "                    fail on a crash, a hang, an unexpected error line or objects\n"
           "                    that pile up (needs --headless; --seed picks the gestures)\n"
           "  --monkey-seconds S  end each scene's gestures after S seconds (not a failure)\n"
           "  --replay FILE     with --monkey, write every gesture played to FILE as a play\n"
           "                    script\n"
           "  --record FILE     play the desktop game in fixed 1/60 s frames and write the play\n"
           "                    to FILE as a play script when the game quits; its first line\n"
           "                    names the --lang and --seed that replay it with --headless\n";
}

// Starts at 1 because argv[0] is the program's name. Help and version do not end the pass early,
// so a mistake after `--help` is still reported as an error.
std::variant<Options, CommandLineError> parseCommandLine(int argc, const char* const* argv) {
    Options options;
    // Holds views into argv, not copies, so the argument strings must stay alive for the whole
    // call.
    std::set<std::string_view> seen;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A value that looks like an option is the next option, so this one has no value.
        auto value = [&]() -> std::optional<std::string> {
            // rfind with position 0 can match only at the start, so this is a prefix test. A
            // single dash passes as a value: `--seed -5` gets as far as the number check and is
            // refused there.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).rfind("--", 0) == 0) {
                return std::nullopt;
            }
            // Moves the loop's own index, captured by reference, so the next turn does not read
            // the value as an option. Call it at most once per option, or it swallows the argument
            // after the value.
            return std::string(argv[++i]);
        };
        auto missing = [&](std::string_view name) {
            return CommandLineError{"option " + std::string(name) + " needs a value"};
        };
        // A second value would silently replace the first; say so instead.
        if (arg.rfind("--", 0) == 0 && !seen.insert(arg).second) {
            return CommandLineError{"option " + std::string(arg) + " given twice"};
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--ads") {
            options.ads = true;
        } else if (arg == "--no-ads") {
            options.noAds = true;
        } else if (arg == "--script" || arg == "--data-dir" || arg == "--lang" ||
                   arg == "--scene" || arg == "--seed" || arg == "--monkey" ||
                   arg == "--monkey-seconds" || arg == "--replay" || arg == "--record" ||
                   arg == "--renderer") {
            std::optional<std::string> v = value();
            // An empty value, as from `--lang ""`, counts as missing, so the code below can rely
            // on at least one character.
            if (!v || v->empty()) return missing(arg);
            if (arg == "--script") options.script = *v;
            if (arg == "--data-dir") options.dataDir = *v;
            if (arg == "--lang") options.language = *v;
            if (arg == "--scene") {
                // Checks only the form of the name. Whether the build has such a scene comes out
                // later, when the game run requests it.
                if (!isSafeAssetName(*v)) {
                    return CommandLineError{"--scene needs a scene name such as MainMenu, not \"" +
                                            printable(*v) + "\""};
                }
                options.scene = *v;
            }
            if (arg == "--replay") options.replay = *v;
            if (arg == "--record") options.record = *v;
            if (arg == "--renderer") {
                std::optional<RendererRequest> request = parseRendererRequest(*v);
                if (!request) {
                    return CommandLineError{"--renderer needs opengl, software or auto, not \"" +
                                            printable(*v) + "\""};
                }
                options.renderer = *request;
            }
            if (arg == "--monkey") {
                // from_chars stops at the first character that does not fit, so comparing `end`
                // with the end of the text is what refuses "12x". A number too large for long long
                // sets `ec`, and "0" fails the last test.
                long long events = 0;
                auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), events);
                if (ec != std::errc() || end != v->data() + v->size() || events < 1) {
                    return CommandLineError{
                        "--monkey needs a whole number of events from 1 up, not \"" + *v + "\""};
                }
                options.monkeyEvents = events;
            }
            if (arg == "--monkey-seconds") {
                double seconds = 0;
                lk::FloatRead read = lk::readFloat(v->data(), v->data() + v->size(), seconds);
                // Written as !(seconds > 0) rather than seconds <= 0 because a NaN fails every
                // comparison and so is refused here as well.
                if (!read.ok || read.end != v->data() + v->size() || !(seconds > 0)) {
                    return CommandLineError{
                        "--monkey-seconds needs a number of seconds above 0, not \"" + *v + "\""};
                }
                options.monkeySeconds = seconds;
            }
            if (arg == "--seed") {
                // The 32-bit type sets the upper limit: 4294967296 comes back as out of range. A
                // minus sign is not accepted for an unsigned type, so "-1" is refused instead of
                // wrapping round.
                std::uint32_t seed = 0;
                auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
                if (ec != std::errc() || end != v->data() + v->size()) {
                    return CommandLineError{
                        "--seed needs a whole number from 0 to 4294967295, not \"" + *v + "\""};
                }
                options.seed = seed;
            }
        } else {
            // Bare words end here too, and so does `--seed=5`, because the whole argument is
            // compared and a value must be a separate argument.
            return CommandLineError{"unknown option \"" + printable(std::string(arg)) + "\""};
        }
    }
    if (options.monkeyEvents && options.script) {
        return CommandLineError{"--monkey and --script cannot be combined"};
    }
    if (options.monkeyEvents && !options.headless) {
        return CommandLineError{"--monkey needs --headless"};
    }
    // Only values above 0 are ever stored in monkeySeconds, so its default of 0 reliably means
    // that the option was not given.
    if ((options.monkeySeconds > 0 || options.replay) && !options.monkeyEvents) {
        return CommandLineError{"--monkey-seconds and --replay need --monkey EVENTS"};
    }
    // Only the game run writes a recording, so the other modes are refused. This must come before
    // the next check, or `--headless --record FILE` would get the message about a missing script
    // instead.
    if (options.record && (options.script || options.monkeyEvents || options.headless)) {
        return CommandLineError{
            "--record plays the desktop game: it cannot be combined with "
            "--script, --monkey or --headless"};
    }
    // Without a script or random play, main would fall through to the windowed game loop.
    // `--headless --version` passes because main prints and returns before any run starts.
    if (options.headless && !options.script && !options.monkeyEvents && !options.help &&
        !options.version) {
        return CommandLineError{"--headless needs --script FILE"};
    }
    // From here on, monkeyEvents implies headless and no script, which lets main test for random
    // play first without checking the rest.
    return options;
}

}  // namespace lk
