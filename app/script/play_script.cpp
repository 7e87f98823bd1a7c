// Reads a play script (one command a line) into checked commands, and writes commands back.
#include "app/script/play_script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <type_traits>

#include "engine/core/float_text.h"

namespace lk::script {
namespace {

// A carriage return counts as a blank too, so a word never carries one that describe() could
// not write back.
constexpr std::string_view kBlanks = " \t\r";
// Written by hand for error messages, so a new expectation in kGrammar has to be added here as
// well.
constexpr std::string_view kExpectWhat =
    "pref, scene, active, inactive, log, nolog, position, timescale, quit, noquit, text, sound, "
    "nosound, logs, visible, hidden, touchable or untouchable";

// The text is a view into the script's line, so a Word is valid only as long as that line is.
struct Word {
    std::string_view text;
    // Offset just past the word in its line.
    std::size_t end = 0;
};

// Runs of blanks separate words and there is no quoting, so a name with a blank in it cannot be
// one word. For a line of `tap`, two blanks and `A`, the words end at offsets 3 and 6.
std::vector<Word> splitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t at = 0;
    while (true) {
        std::size_t begin = line.find_first_not_of(kBlanks, at);
        if (begin == std::string_view::npos) break;
        std::size_t end = line.find_first_of(kBlanks, begin);
        if (end == std::string_view::npos) end = line.size();
        words.push_back({line.substr(begin, end - begin), end});
        at = end;
    }
    return words;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

// The arguments of one command and the first problem found with them.
struct Args {
    // Only the argument words: those that name the command, such as `expect log`, are left out.
    std::vector<std::string_view> words;
    // The line after the command's own words, for the literal text of `expect log`.
    std::string_view rest;
    // The line after each argument word, for a literal text that follows a target.
    std::vector<std::string_view> restAfter;
    // The command's form as the grammar table writes it, quoted by failUsage.
    std::string_view usage;
    std::string error;

    std::size_t size() const { return words.size(); }
    std::string_view operator[](std::size_t i) const { return words[i]; }

    // Keeps the first message, so a later and more general one cannot hide the real cause. It
    // returns false so that a parse function can end with `return a.fail(...)`.
    bool fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    bool failUsage() { return fail("expected " + quoted(usage)); }
    bool failValue(std::string_view what, std::string_view word, std::string_view expected) {
        return fail("bad " + std::string(what) + " " + quoted(word) + ": expected " +
                    std::string(expected));
    }
    // Accepts `least` to `most` argument words, both included; any other number is reported with
    // the usage text.
    bool count(std::size_t least, std::size_t most) {
        return (size() >= least && size() <= most) || failUsage();
    }
};

// from_chars never consults the locale; it only lacks the leading '+' a user may write.
std::string_view withoutPlus(std::string_view word) {
    // "+5" becomes "5". "+-5", "++5" and a lone "+" stay as they are, so the number reader meets
    // the plus and refuses them.
    if (word.size() > 1 && word[0] == '+' && word[1] != '-' && word[1] != '+') {
        return word.substr(1);
    }
    return word;
}

// Reads the whole word as a number or fails: "12x" is refused because the reading stops before the
// end. `out` is written only on success, so a default placed there beforehand survives a failure.
template <typename T>
bool parseNumber(std::string_view word, T& out) {
    word = withoutPlus(word);
    T value{};
    const char* last = word.data() + word.size();
    if constexpr (std::is_floating_point_v<T>) {
        FloatRead read = readFloat(word.data(), last, value);
        // Infinity and NaN are refused here, so later arithmetic on times and points starts from
        // finite values.
        if (!read.ok || read.end != last || !std::isfinite(value)) return false;
    } else {
        auto [end, ec] = std::from_chars(word.data(), last, value);
        if (ec != std::errc() || end != last) return false;
    }
    out = value;
    return true;
}

// Used for times, distances and tolerances, where `nonNegative` turns down values below 0. On
// failure the problem is recorded in `args`, so the caller only has to pass on the false.
bool number(Args& args, std::string_view what, std::string_view word, double& out,
            bool nonNegative) {
    if (!parseNumber(word, out)) return args.failValue(what, word, "a number");
    if (nonNegative && out < 0) return args.failValue(what, word, "a number of at least 0");
    return true;
}

// The float form, used for the tilt axes, where any finite value of either sign will do.
bool number(Args& args, std::string_view what, std::string_view word, float& out) {
    return parseNumber(word, out) || args.failValue(what, word, "a number");
}

// Reads into a wider type first, so that a number too big for an int gets a message about the
// range: 3000000000 fits a long long and then fails against INT_MAX.
bool integer(Args& args, std::string_view what, std::string_view word, int& out, bool nonNegative) {
    long long wide = 0;
    if (!parseNumber(word, wide)) {
        // Even a long long can be too small. A word made of digits only, after an optional sign,
        // is still a whole number, so `wide` is set to a value that is certain to fail the range
        // check below. Anything else, such as 1.5 or abc, is reported as not being a whole number.
        std::string_view digits = withoutPlus(word);
        if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
        bool tooLong = !digits.empty() && digits.find_first_not_of("0123456789") == digits.npos;
        if (!tooLong) return args.failValue(what, word, "a whole number");
        wide = LLONG_MAX;
    }
    if (nonNegative && wide < 0) return args.failValue(what, word, "a whole number of at least 0");
    if (wide < INT_MIN || wide > INT_MAX) {
        return args.failValue(what, word,
                              nonNegative ? "a whole number from 0 to 2147483647"
                                          : "a whole number from -2147483648 to 2147483647");
    }
    out = static_cast<int>(wide);
    return true;
}

// Splits at the first comma. "1,2,3" is refused because "2,3" does not read as one number, and so
// is "1," for its empty second half.
bool pointPair(std::string_view text, Vec2& out) {
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    return parseNumber(text.substr(0, comma), out.x) && parseNumber(text.substr(comma + 1), out.y);
}

// Reads either a point (@X,Y) or a path of names. The raw word is kept in `text` for messages. The
// word must not be empty, which holds for whatever splitWords returns.
bool target(Args& args, std::string_view word, Target& out) {
    out = Target{};
    out.text = std::string(word);
    // A leading @ always means a point, so an unanchored path cannot begin with that character.
    if (word[0] == '@') {
        Vec2 point;
        if (!pointPair(word.substr(1), point)) {
            return args.failValue("point", word, "@X,Y with two numbers");
        }
        out.point = point;
        return true;
    }
    std::string_view rest = word;
    // The leading slash only sets the flag and adds no name: "/A/B" gives the names A and B,
    // anchored, and "A/B" gives the same names without the anchor.
    if (rest[0] == '/') {
        out.anchored = true;
        rest.remove_prefix(1);
    }
    while (true) {
        std::size_t slash = rest.find('/');
        std::string_view name = rest.substr(0, slash);
        // Turns down "/", "A/" and "A//B". The names gathered so far are dropped, so a refused
        // target does not keep half a path.
        if (name.empty()) {
            out.path.clear();
            return args.failValue("path", word, "object names joined by \"/\", none empty");
        }
        out.path.emplace_back(name);
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

// `finger N` at words[at] and words[at + 1].
bool fingerClause(Args& args, std::size_t at, int& finger) {
    // The caller must make sure that args[at] exists; only the word after it is checked here.
    if (args[at] != "finger" || at + 1 >= args.size()) return args.failUsage();
    return integer(args, "finger", args[at + 1], finger, true);
}

// Compares with opText, so reading and writing an operator share one spelling.
bool op(Args& args, std::string_view word, Op& out) {
    for (Op candidate :
         {Op::Equal, Op::NotEqual, Op::Less, Op::Greater, Op::LessEqual, Op::GreaterEqual}) {
        if (word == opText(candidate)) {
            out = candidate;
            return true;
        }
    }
    return args.failValue("OP", word, "==, !=, <, >, <= or >=");
}

// Takes a single word as the name, for scenes, clips and screenshot files alike; blanks inside
// such a name are therefore not possible.
bool parseScene(Args& a, Command& c) {
    if (!a.count(1, 1)) return false;
    c.name = std::string(a[0]);
    return true;
}

// Shared by the commands and expectations whose only argument is a target.
bool parseTap(Args& a, Command& c) {
    return a.count(1, 1) && target(a, a[0], c.target);
}

bool parsePressOrMove(Args& a, Command& c) {
    // Two words are always wrong, because `finger` and its number come as a pair: the valid forms
    // have one word or three.
    if (!a.count(1, 3) || a.size() == 2) return a.failUsage();
    return target(a, a[0], c.target) && (a.size() == 1 || fingerClause(a, 1, c.finger));
}

bool parseRelease(Args& a, Command& c) {
    if (!a.count(0, 3)) return false;
    // The word count alone decides the form. `release finger 1` has two words and names a finger,
    // `release A` has one and names an object, and `release A finger 1` has both.
    switch (a.size()) {
        case 0:
            return true;
        // A lone `finger` is a finger clause missing its number, not an object.
        case 1:
            return a[0] != "finger" ? target(a, a[0], c.target) : a.failUsage();
        case 2:
            return fingerClause(a, 0, c.finger);
        default:
            return target(a, a[0], c.target) && fingerClause(a, 1, c.finger);
    }
}

// Times that would run longer than one command may.
bool withinFrameLimit(Args& a, std::string_view what, std::string_view word, double frames) {
    // The count arrives as a double, so a huge number of seconds is compared as it is, before
    // anything converts it to an int.
    if (frames <= kMaxFramesPerCommand) return true;
    return a.failValue(
        what, word,
        "at most " + std::to_string(kMaxFramesPerCommand) + " frames (a day) in one command");
}

bool parseDrag(Args& a, Command& c) {
    if (!a.count(2, 3) || !target(a, a[0], c.target) || !target(a, a[1], c.to)) return false;
    // The default goes in first and is overwritten only when a third word is given.
    c.seconds = kDefaultDragSeconds;
    // The limit is tested on the same rounded product that waitFrames computes, so it judges the
    // number of moves that will really be played.
    return a.size() == 2 ||
           (number(a, "SECONDS", a[2], c.seconds, true) &&
            withinFrameLimit(a, "SECONDS", a[2], std::round(c.seconds * kFramesPerSecond)));
}

bool parseSwipe(Args& a, Command& c) {
    if (!a.count(2, 3) || !target(a, a[0], c.target)) return false;
    bool found = false;
    // Tries the spelling of directionText for every direction, so the parser accepts exactly what
    // describe() writes.
    for (Direction d : {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
        if (a[1] == directionText(d)) {
            c.direction = d;
            found = true;
        }
    }
    if (!found) return a.failValue("direction", a[1], "left, right, up or down");
    c.seconds = kSwipeSeconds;
    c.pixels = kDefaultSwipePixels;
    // The length may not be negative, since the direction already says which way to go.
    return a.size() == 2 || number(a, "PIXELS", a[2], c.pixels, true);
}

// The second word is optional. Without it `edge` stays unset, which the runner takes as a press
// followed by a release.
bool parseKey(Args& a, Command& c) {
    if (!a.count(1, 2)) return false;
    bool found = false;
    for (Key k : {Key::Back, Key::Left, Key::Right, Key::Up, Key::Down, Key::LeftControl, Key::T}) {
        if (a[0] == keyText(k)) {
            c.key = k;
            found = true;
        }
    }
    if (!found) return a.failValue("key", a[0], "back, left, right, up, down, lctrl or t");
    if (a.size() == 1) return true;
    if (a[1] == "down") {
        c.edge = KeyEdge::Down;
    } else if (a[1] == "up") {
        c.edge = KeyEdge::Up;
    } else {
        return a.failValue("key state", a[1], "down or up");
    }
    return true;
}

// The checks stop at the first bad axis, so the message names that one.
bool parseTilt(Args& a, Command& c) {
    return a.count(3, 3) && number(a, "X", a[0], c.tilt.x) && number(a, "Y", a[1], c.tilt.y) &&
           number(a, "Z", a[2], c.tilt.z);
}

// The limit applies to the rounded frame count, not to the seconds as written.
bool parseWait(Args& a, Command& c) {
    return a.count(1, 1) && number(a, "SECONDS", a[0], c.seconds, true) &&
           withinFrameLimit(a, "SECONDS", a[0], std::round(c.seconds * kFramesPerSecond));
}

bool parseFrames(Args& a, Command& c) {
    return a.count(1, 1) && integer(a, "N", a[0], c.frames, true) &&
           withinFrameLimit(a, "N", a[0], c.frames);
}

// The value may be negative; only the range of an int bounds it.
bool parsePref(Args& a, Command& c) {
    if (!a.count(2, 2)) return false;
    c.name = std::string(a[0]);
    return integer(a, "INT", a[1], c.value, false);
}

bool parseExpectPref(Args& a, Command& c) {
    if (!a.count(3, 3)) return false;
    c.name = std::string(a[0]);
    return op(a, a[1], c.op) && integer(a, "INT", a[2], c.value, false);
}

// For expectations without arguments: extra words are an error rather than being ignored.
bool parseNothing(Args& a, Command&) {
    return a.count(0, 0);
}

// The text is everything after the one blank that ends `log`, inner and trailing blanks kept.
bool parseLogText(Args& a, Command& c) {
    // `rest` begins with the blank after the command word, so fewer than two characters mean there
    // is no text. With two blanks before "hi", the first is dropped and the text is " hi".
    if (a.rest.size() < 2) return a.fail("expected " + quoted(a.usage) + " with a non-empty TEXT");
    c.name = std::string(a.rest.substr(1));
    return true;
}

// TARGET, then the text: everything after the one blank that ends TARGET. A line that ends in
// that blank expects an empty label; without the blank there is no TEXT at all.
bool parseExpectText(Args& a, Command& c) {
    // Nothing after TARGET means that even the separating blank is absent. A line ending in that
    // one blank gets past this test and yields an empty text at the substr(1) below.
    if (a.size() == 0 || a.restAfter[0].empty()) {
        return a.fail("expected " + quoted(a.usage) +
                      ", TEXT after one blank (an empty TEXT: the line ends in that blank)");
    }
    if (!target(a, a[0], c.target)) return false;
    c.name = std::string(a.restAfter[0].substr(1));
    return true;
}

// OP and N, then the text: everything after the one blank that ends N.
bool parseExpectLogs(Args& a, Command& c) {
    // A third word guarantees text after N, so restAfter[1] starts with a blank and substr(1) has
    // something to cut.
    if (a.size() < 3) return a.fail("expected " + quoted(a.usage) + " with a non-empty TEXT");
    if (!op(a, a[0], c.op) || !integer(a, "N", a[1], c.value, true)) return false;
    // The text comes from the raw line and not from the third word, so blanks inside it and at its
    // end are kept.
    c.name = std::string(a.restAfter[1].substr(1));
    return true;
}

bool parseExpectPosition(Args& a, Command& c) {
    if (!a.count(2, 3) || !target(a, a[0], c.target)) return false;
    // The pair has to be one word: with a blank after the comma, "1, 2" splits into two and "1,"
    // is refused.
    if (!pointPair(a[1], c.position)) return a.failValue("position", a[1], "X,Y with two numbers");
    c.tolerance = kDefaultPositionTolerance;
    return a.size() == 2 || number(a, "TOL", a[2], c.tolerance, true);
}

bool parseExpectTimescale(Args& a, Command& c) {
    // The number may be negative here, unlike times and tolerances.
    return a.count(2, 2) && op(a, a[0], c.op) && number(a, "NUMBER", a[1], c.number, false);
}

// One row per command: the word that selects it, its kind, the usage text for errors and the
// function that reads its arguments. Rows with the same argument shape share a function, so such a
// function must not depend on which command it serves.
struct Grammar {
    std::string_view name;
    CommandKind kind;
    std::string_view usage;
    bool (*parse)(Args&, Command&);
};

// Names after `expect` are listed with it, so each entry is the command's full first words.
constexpr Grammar kGrammar[] = {
    {"scene", CommandKind::Scene, "scene NAME", parseScene},
    {"tap", CommandKind::Tap, "tap TARGET", parseTap},
    {"press", CommandKind::Press, "press TARGET [finger N]", parsePressOrMove},
    {"move", CommandKind::Move, "move TARGET [finger N]", parsePressOrMove},
    {"release", CommandKind::Release, "release [TARGET] [finger N]", parseRelease},
    {"drag", CommandKind::Drag, "drag FROM TO [SECONDS]", parseDrag},
    {"swipe", CommandKind::Swipe, "swipe TARGET left|right|up|down [PIXELS]", parseSwipe},
    {"key", CommandKind::Key, "key NAME [down|up]", parseKey},
    {"tilt", CommandKind::Tilt, "tilt X Y Z", parseTilt},
    {"wait", CommandKind::Wait, "wait SECONDS", parseWait},
    {"frames", CommandKind::Frames, "frames N", parseFrames},
    {"pref", CommandKind::Pref, "pref KEY INT", parsePref},
    {"screenshot", CommandKind::Screenshot, "screenshot FILE", parseScene},
    {"pref", CommandKind::ExpectPref, "expect pref KEY OP INT", parseExpectPref},
    {"scene", CommandKind::ExpectScene, "expect scene NAME", parseScene},
    {"active", CommandKind::ExpectActive, "expect active TARGET", parseTap},
    {"inactive", CommandKind::ExpectInactive, "expect inactive TARGET", parseTap},
    {"log", CommandKind::ExpectLog, "expect log TEXT", parseLogText},
    {"nolog", CommandKind::ExpectNolog, "expect nolog TEXT", parseLogText},
    {"position", CommandKind::ExpectPosition, "expect position TARGET X,Y [TOL]",
     parseExpectPosition},
    {"timescale", CommandKind::ExpectTimescale, "expect timescale OP NUMBER", parseExpectTimescale},
    {"quit", CommandKind::ExpectQuit, "expect quit", parseNothing},
    {"noquit", CommandKind::ExpectNoquit, "expect noquit", parseNothing},
    {"text", CommandKind::ExpectText, "expect text TARGET TEXT", parseExpectText},
    {"sound", CommandKind::ExpectSound, "expect sound CLIP", parseScene},
    {"nosound", CommandKind::ExpectNosound, "expect nosound CLIP", parseScene},
    {"logs", CommandKind::ExpectLogs, "expect logs OP N TEXT", parseExpectLogs},
    {"visible", CommandKind::ExpectVisible, "expect visible TARGET", parseTap},
    {"hidden", CommandKind::ExpectHidden, "expect hidden TARGET", parseTap},
    {"touchable", CommandKind::ExpectTouchable, "expect touchable TARGET", parseTap},
    {"untouchable", CommandKind::ExpectUntouchable, "expect untouchable TARGET", parseTap},
};

// Relies on the order of the CommandKind values: every expectation has to be declared at or after
// ExpectPref, and every other command before it.
bool isExpectation(CommandKind kind) {
    return kind >= CommandKind::ExpectPref;
}

// A name alone is not enough: `pref` and `scene` are listed both as a command and as an
// expectation, and the flag picks the right row. Null means that the name is unknown.
const Grammar* findGrammar(std::string_view name, bool expectation) {
    for (const Grammar& g : kGrammar) {
        if (g.name == name && isExpectation(g.kind) == expectation) return &g;
    }
    return nullptr;
}

// The way back from a kind to its row, used when a command is written out. The first row is a
// fallback that keeps the returned reference valid for a kind that has no row.
const Grammar& grammarOf(CommandKind kind) {
    for (const Grammar& g : kGrammar) {
        if (g.kind == kind) return g;
    }
    return kGrammar[0];
}

// Parses one line that holds at least one word.
std::variant<Command, std::string> parseLine(std::string_view line,
                                             const std::vector<Word>& words) {
    // Index of the first argument word: 1 for a plain command, 2 after `expect WHAT`.
    std::size_t first = 1;
    const Grammar* grammar = nullptr;
    if (words[0].text == "expect") {
        if (words.size() < 2) {
            return "expected \"expect WHAT\", WHAT one of " + std::string(kExpectWhat);
        }
        grammar = findGrammar(words[1].text, true);
        if (!grammar) {
            return "unknown expectation " + quoted(words[1].text) + ": expected one of " +
                   std::string(kExpectWhat);
        }
        first = 2;
    } else {
        grammar = findGrammar(words[0].text, false);
        if (!grammar) return "unknown command " + quoted(words[0].text);
    }
    Args args;
    args.usage = grammar->usage;
    // Starts right behind the last command word. In `expect log hi` that word ends at offset 10,
    // so `rest` is " hi" with its blank.
    args.rest = line.substr(words[first - 1].end);
    // Both lists grow together, so restAfter[i] belongs to words[i].
    for (std::size_t i = first; i < words.size(); ++i) {
        args.words.push_back(words[i].text);
        args.restAfter.push_back(line.substr(words[i].end));
    }
    Command command;
    command.kind = grammar->kind;
    // A parse function that returns false has recorded its reason in args.error. What it read
    // until then is discarded with the command.
    if (!grammar->parse(args, command)) return args.error;
    return command;
}

// Separate overloads for double and float hand each value to floatText in its own type, without
// widening a float first.
std::string numberText(double value) {
    return floatText(value);
}

std::string numberText(float value) {
    return floatText(value);
}

// No blank follows the comma, because the pair must read back as one word.
std::string pairText(Vec2 v) {
    return numberText(v.x) + "," + numberText(v.y);
}

// Finger 0 is left out, and the text brings its own leading blank, so callers can append it
// unconditionally.
std::string fingerText(int finger) {
    return finger == 0 ? std::string() : " finger " + std::to_string(finger);
}

}  // namespace

// Builds a point target in code. The text is filled in too, so messages can name it like one that
// came from a script.
Target Target::at(Vec2 pixels) {
    Target target;
    target.point = pixels;
    target.text = describe(target);
    return target;
}

// The text is left out of the comparison: "@1,2" and "@1.0,2" are spelled differently but are the
// same target.
bool Target::operator==(const Target& other) const {
    return point == other.point && path == other.path && anchored == other.anchored;
}

// Reads line by line and stops at the first bad one, returning its number and message instead of
// the commands read so far. An empty text gives a script without commands.
ParseResult parsePlayScript(std::string_view text) {
    // Editors on some systems open a file with a byte-order mark the user never sees.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The mark has to go before the words are split, or it would stick to the first word and make
    // that command unknown.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    ParsedScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        // Counted before empty lines and comments are skipped, so the number matches what an
        // editor shows. The first line is 1.
        ++lineNumber;
        std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // Without a newline this is the last line; dropping the whole remainder ends the loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Every carriage return at the end goes, whichever editor wrote the line ends.
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::vector<Word> words = splitWords(line);
        // A # starts a comment only as the first character of the first word. Further along the
        // line it belongs to an argument.
        if (words.empty() || words[0].text[0] == '#') continue;
        auto parsed = parseLine(line, words);
        if (auto* message = std::get_if<std::string>(&parsed)) {
            return ParseError{lineNumber, std::move(*message)};
        }
        Command& command = std::get<Command>(parsed);
        // Kept with the command so that a failure while playing can also point to its line.
        command.line = lineNumber;
        script.commands.push_back(std::move(command));
    }
    return script;
}

ParseResult readPlayScript(const std::filesystem::path& file) {
    // Only a regular file: a device never ends and a pipe may never deliver.
    std::error_code ec;
    // The form with an error code does not throw. For a missing file neither test below applies,
    // and fopen then supplies the reason through errno.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status)) {
        return ParseError{0, "cannot read the script: it is a directory"};
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return ParseError{0, "cannot read the script: it is not a regular file"};
    }
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (!stream) {
        return ParseError{0, "cannot read the script: " + std::string(std::strerror(errno))};
    }
    const std::string tooLarge = "cannot read the script: it is larger than " +
                                 std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    // The size is checked while reading too: the file may grow after it was looked at.
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        // Tested before appending, so the text does not grow past the limit. A file of exactly
        // kMaxScriptBytes is still accepted.
        if (text.size() + got > kMaxScriptBytes) {
            std::fclose(stream);
            return ParseError{0, tooLarge};
        }
        text.append(buffer, got);
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it has to
    // be asked before the stream is closed.
    bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) return ParseError{0, "cannot read the script: read error"};
    return parsePlayScript(text);
}

// Gives FILE:LINE: TEXT, for example "play.txt:3: ...". File name and text both go through
// escapeControlBytes, since either may hold bytes taken from outside.
std::string formatMessage(std::string_view file, int line, std::string_view text) {
    std::string out = escapeControlBytes(file);
    out += ':';
    out += std::to_string(line);
    out += ": ";
    out += escapeControlBytes(text);
    return out;
}

// The reverse of target(): a point becomes @X,Y and a path its names joined by slashes. An unset
// target gives an empty string, which the release case of the command form below relies on.
std::string describe(const Target& target) {
    if (target.point) return "@" + pairText(*target.point);
    std::string out = target.anchored ? "/" : "";
    for (std::size_t i = 0; i < target.path.size(); ++i) {
        if (i > 0) out += '/';
        out += target.path[i];
    }
    return out;
}

// Writes a command in the form that the parser reads. Optional words appear only when they differ
// from the default that the parser would fill in, so the shortest spelling comes out.
std::string describe(const Command& c) {
    const Grammar& grammar = grammarOf(c.kind);
    std::string out = isExpectation(c.kind) ? "expect " : "";
    out += grammar.name;
    switch (c.kind) {
        case CommandKind::Scene:
        case CommandKind::Screenshot:
        case CommandKind::ExpectScene:
        case CommandKind::ExpectSound:
        case CommandKind::ExpectNosound:
            return out + " " + c.name;
        case CommandKind::Tap:
        case CommandKind::ExpectActive:
        case CommandKind::ExpectInactive:
        case CommandKind::ExpectVisible:
        case CommandKind::ExpectHidden:
        case CommandKind::ExpectTouchable:
        case CommandKind::ExpectUntouchable:
            return out + " " + describe(c.target);
        case CommandKind::Press:
        case CommandKind::Move:
            return out + " " + describe(c.target) + fingerText(c.finger);
        case CommandKind::Release: {
            // Target and finger are optional independently. No target with finger 2 gives `release
            // finger 2`; a target named finger with finger 0 gives `release finger finger 0`,
            // which reads back as a target and a finger clause.
            std::string where = describe(c.target);
            if (!where.empty()) out += " " + where;
            // A lone `release finger` would read as a missing finger number.
            if (where == "finger" && c.finger == 0) return out + " finger 0";
            return out + fingerText(c.finger);
        }
        case CommandKind::Drag:
            out += " " + describe(c.target) + " " + describe(c.to);
            // An exact comparison is right here: the parser stores this very constant when the
            // word is missing.
            if (c.seconds != kDefaultDragSeconds) out += " " + numberText(c.seconds);
            return out;
        case CommandKind::Swipe:
            out += " " + describe(c.target) + " " + directionText(c.direction);
            if (c.pixels != kDefaultSwipePixels) out += " " + numberText(c.pixels);
            return out;
        case CommandKind::Key:
            out += std::string(" ") + keyText(c.key);
            // An unset edge writes nothing, which reads back as a press and a release.
            if (c.edge) out += *c.edge == KeyEdge::Down ? " down" : " up";
            return out;
        case CommandKind::Tilt:
            return out + " " + numberText(c.tilt.x) + " " + numberText(c.tilt.y) + " " +
                   numberText(c.tilt.z);
        case CommandKind::Wait:
            return out + " " + numberText(c.seconds);
        case CommandKind::Frames:
            return out + " " + std::to_string(c.frames);
        case CommandKind::Pref:
            return out + " " + c.name + " " + std::to_string(c.value);
        case CommandKind::ExpectPref:
            return out + " " + c.name + " " + opText(c.op) + " " + std::to_string(c.value);
        case CommandKind::ExpectLog:
        case CommandKind::ExpectNolog:
            return out + " " + c.name;
        case CommandKind::ExpectPosition:
            out += " " + describe(c.target) + " " + pairText(c.position);
            if (c.tolerance != kDefaultPositionTolerance) out += " " + numberText(c.tolerance);
            return out;
        case CommandKind::ExpectTimescale:
            return out + " " + opText(c.op) + " " + numberText(c.number);
        case CommandKind::ExpectQuit:
        case CommandKind::ExpectNoquit:
            return out;
        case CommandKind::ExpectText:
            // With an empty text the line ends in the blank after the target, and that is how
            // parseExpectText recognises an empty label.
            return out + " " + describe(c.target) + " " + c.name;
        case CommandKind::ExpectLogs:
            return out + " " + opText(c.op) + " " + std::to_string(c.value) + " " + c.name;
    }
    // Reached only for a kind that no case lists; the bare command name is returned then.
    return out;
}

// At least one move, so the finger reaches its end point while still down, even for a drag of 0
// seconds.
int dragMoveFrames(double seconds) {
    return std::max(1, waitFrames(seconds));
}

// Rounds to the nearest frame, halves upwards: a product of 2.4 gives 2 frames and 2.5 gives 3.
int waitFrames(double seconds) {
    double frames = std::round(seconds * kFramesPerSecond);
    // The parser already refuses negative times; this only keeps huge ones inside an int.
    if (!(frames >= 0)) return 0;
    // Tested before the cast, because converting a double that does not fit into an int is
    // undefined.
    if (frames >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(frames);
}

// y grows upwards: from (100, 50), 30 pixels up end at (100, 80) and 30 down at (100, 20). The end
// is not clamped to the screen.
Vec2 swipeEnd(Vec2 from, Direction direction, double pixels) {
    float d = static_cast<float>(pixels);
    switch (direction) {
        case Direction::Left:
            return {from.x - d, from.y};
        case Direction::Right:
            return {from.x + d, from.y};
        case Direction::Up:
            return {from.x, from.y + d};
        case Direction::Down:
            return {from.x, from.y - d};
    }
    return from;
}

// Values within `epsilon` of each other count as equal for every operator. With 1 expected and an
// epsilon of 0.1, a found 0.95 passes ==, <= and >= but not <, which needs less than 0.9. An
// epsilon of 0 compares exactly.
bool compare(Op op, double found, double expected, double epsilon) {
    switch (op) {
        case Op::Equal:
            return std::fabs(found - expected) <= epsilon;
        case Op::NotEqual:
            return std::fabs(found - expected) > epsilon;
        case Op::Less:
            return found < expected - epsilon;
        case Op::Greater:
            return found > expected + epsilon;
        case Op::LessEqual:
            return found <= expected + epsilon;
        case Op::GreaterEqual:
            return found >= expected - epsilon;
    }
    return false;
}

// These spellings are part of the script language: the parser matches words against them and
// describe() writes them. The "?" after the switch is only for a value outside the enumerators.
const char* opText(Op op) {
    switch (op) {
        case Op::Equal:
            return "==";
        case Op::NotEqual:
            return "!=";
        case Op::Less:
            return "<";
        case Op::Greater:
            return ">";
        case Op::LessEqual:
            return "<=";
        case Op::GreaterEqual:
            return ">=";
    }
    return "?";
}

// Also the words that parseKey accepts, so a changed spelling here changes what scripts must say.
const char* keyText(Key key) {
    switch (key) {
        case Key::Back:
            return "back";
        case Key::Left:
            return "left";
        case Key::Right:
            return "right";
        case Key::Up:
            return "up";
        case Key::Down:
            return "down";
        case Key::LeftControl:
            return "lctrl";
        case Key::T:
            return "t";
    }
    return "?";
}

// Read by parseSwipe and written by describe(), which keeps the two in step.
const char* directionText(Direction direction) {
    switch (direction) {
        case Direction::Left:
            return "left";
        case Direction::Right:
            return "right";
        case Direction::Up:
            return "up";
        case Direction::Down:
            return "down";
    }
    return "?";
}

}  // namespace lk::script
