// Reads a play script (one command a line) into checked commands, and writes commands back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/control_bytes.h"
#include "engine/core/math.h"

namespace lk::script {

// Every scripted frame is 1/60 s of real time.
constexpr double kFramesPerSecond = 60.0;
constexpr double kDefaultDragSeconds = 0.3;
// A swipe always takes 0.1 s, which is 6 move frames.
constexpr double kSwipeSeconds = 0.1;
constexpr double kDefaultSwipePixels = 200.0;
// Euclidean distance in UI units.
constexpr double kDefaultPositionTolerance = 0.01;
constexpr double kTimescaleEpsilon = 1e-6;
// One command runs at most a day of frames; a longer one is a typo, not a test.
constexpr int kMaxFramesPerCommand = 5184000;
// A longer file is not a script anyone wrote by hand.
constexpr std::uintmax_t kMaxScriptBytes = 4u * 1024u * 1024u;

// A point of the 540 x 900 game view in pixels (origin bottom left, y up), or a path of
// object names.
struct Target {
    std::optional<Vec2> point;
    std::vector<std::string> path;
    // The path began with '/', so its first name must be a root.
    bool anchored = false;
    // The word as written in the script, for messages only: two targets are equal when they
    // name the same point or path, whatever their text.
    std::string text;

    // A point target whose text is the canonical `@X,Y`.
    static Target at(Vec2 pixels);
    // Whether this names anything; only `release` may leave its target unset.
    bool isSet() const { return point.has_value() || !path.empty(); }
    bool operator==(const Target& other) const;
};

enum class CommandKind {
    Scene,
    Tap,
    Press,
    Move,
    Release,
    Drag,
    Swipe,
    Key,
    Tilt,
    Wait,
    Frames,
    Pref,
    Screenshot,
    ExpectPref,
    ExpectScene,
    ExpectActive,
    ExpectInactive,
    ExpectLog,
    ExpectNolog,
    ExpectPosition,
    ExpectTimescale,
    ExpectQuit,
    ExpectNoquit,
    ExpectText,
    ExpectSound,
    ExpectNosound,
    ExpectLogs,
    ExpectVisible,
    ExpectHidden,
    ExpectTouchable,
    ExpectUntouchable,
};

// `expect sound any` is met by any clip.
constexpr std::string_view kAnyClip = "any";

enum class Direction { Left, Right, Up, Down };
enum class Key { Back, Left, Right, Up, Down, LeftControl, T };
enum class KeyEdge { Down, Up };
enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

// One script line with its arguments converted; only the fields of its kind are meaningful.
struct Command {
    CommandKind kind = CommandKind::Frames;
    // 1-based line in the script file.
    int line = 0;
    // scene NAME, pref KEY, screenshot FILE, expect log/nolog/text/logs TEXT (exactly as
    // written), expect sound/nosound CLIP.
    std::string name;
    // tap, press, move, release (may be unset), drag FROM, swipe, expect active/inactive/
    // position/text/visible/hidden/touchable/untouchable.
    Target target;
    // drag TO.
    Target to;
    int finger = 0;
    // drag SECONDS, wait SECONDS; a swipe holds kSwipeSeconds.
    double seconds = kDefaultDragSeconds;
    Direction direction = Direction::Left;
    double pixels = kDefaultSwipePixels;
    Key key = Key::Back;
    // Without an edge, a key command is a down frame then an up frame.
    std::optional<KeyEdge> edge;
    // In units of gravity.
    Vec3 tilt;
    int frames = 0;
    Op op = Op::Equal;
    // pref INT, expect pref INT and expect logs N.
    int value = 0;
    // expect timescale NUMBER.
    double number = 0;
    // expect position X,Y in UI units.
    Vec2 position;
    double tolerance = kDefaultPositionTolerance;

    bool operator==(const Command&) const = default;
};

struct ParseError {
    // 0 when the file itself could not be read.
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<Command> commands;
};

using ParseResult = std::variant<ParsedScript, ParseError>;

// Reads the whole script; the first line that cannot be read is the error.
ParseResult parsePlayScript(std::string_view text);
ParseResult readPlayScript(const std::filesystem::path& file);

// `FILE:LINE: text`, with FILE exactly as the user gave it and control bytes escaped.
std::string formatMessage(std::string_view file, int line, std::string_view text);
// Messages escape control bytes the one way every printed text does.
using ::lk::escapeControlBytes;

// Script text that parses back into the same command (line aside).
std::string describe(const Command& command);
std::string describe(const Target& target);

// max(1, round(seconds x 60)): a drag always has at least one move frame.
int dragMoveFrames(double seconds);
// round(seconds x 60), whatever the time scale.
int waitFrames(double seconds);
// Where a swipe from `from` in `direction` ends, in pixels with y up.
Vec2 swipeEnd(Vec2 from, Direction direction, double pixels);

// `found OP expected`, where values within `epsilon` count as equal.
bool compare(Op op, double found, double expected, double epsilon);
const char* opText(Op op);
const char* keyText(Key key);
const char* directionText(Direction direction);

}  // namespace lk::script
