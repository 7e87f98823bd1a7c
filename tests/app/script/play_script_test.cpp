// Play scripts: what each line reads as, what each bad line says, and writing commands back.
#include "app/script/play_script.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <ostream>

namespace lk::script {

// Failures show a command as the script line it stands for.
void PrintTo(const Command& command, std::ostream* os) {
    *os << "line " << command.line << ": " << describe(command);
}

namespace {

// Shortens the table rows. Points are compared by their coordinates, so `+2e1` in a script equals
// the 20 given here.
Target at(float x, float y) {
    return Target::at({x, y});
}

// Leaves `text` at its default, while a parsed target keeps the words as written. Comparing the
// two therefore rests on the names and the anchor, not on the spelling. `anchored` stands for a
// leading slash, which is not part of the first name.
Target path(std::vector<std::string> names, bool anchored = false) {
    Target target;
    target.path = std::move(names);
    target.anchored = anchored;
    return target;
}

// Runs a script that must parse and returns its commands.
std::vector<Command> parseGood(std::string_view text) {
    // The result is a variant of commands or one error. An error marks the test as failed but does
    // not leave it, so callers receive an empty list and must check its size before they index it.
    ParseResult result = parsePlayScript(text);
    if (auto* error = std::get_if<ParseError>(&result)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return {};
    }
    return std::get<ParsedScript>(result).commands;
}

// One row serves two tests: `text` must read as `expected`, and `expected` must survive being
// written out and read again. Members that a row does not name keep the defaults of `Command`, so
// a parser that sets an extra member breaks the comparison.
struct GoodLine {
    const char* name;
    const char* text;
    Command expected;
};

using K = CommandKind;

// Every command with its defaults spelled out, so a changed default shows here.
const GoodLine kGoodLines[] = {
    {"Scene", "scene MainMenu", {.kind = K::Scene, .line = 1, .name = "MainMenu"}},
    {"TapPoint", "tap @270,450", {.kind = K::Tap, .line = 1, .target = at(270, 450)}},
    {"TapSignedDecimals", "tap @-1.5,+2e1", {.kind = K::Tap, .line = 1, .target = at(-1.5f, 20)}},
    {"TapPath", "tap Room/Drawer", {.kind = K::Tap, .line = 1, .target = path({"Room", "Drawer"})}},
    {"TapAnchoredPath",
     "tap /Canvas/Ok",
     {.kind = K::Tap, .line = 1, .target = path({"Canvas", "Ok"}, true)}},
    {"TapHashInsideLine", "tap #1", {.kind = K::Tap, .line = 1, .target = path({"#1"})}},
    {"BlanksAndTabs", " \t tap\t\t@1,2   ", {.kind = K::Tap, .line = 1, .target = at(1, 2)}},
    {"PressDefaultFinger",
     "press Knob",
     {.kind = K::Press, .line = 1, .target = path({"Knob"}), .finger = 0}},
    {"PressFinger",
     "press Knob finger 2",
     {.kind = K::Press, .line = 1, .target = path({"Knob"}), .finger = 2}},
    {"MoveFinger",
     "move @5,6 finger 1",
     {.kind = K::Move, .line = 1, .target = at(5, 6), .finger = 1}},
    {"ReleaseWhereItIs", "release", {.kind = K::Release, .line = 1}},
    {"ReleaseAtTarget", "release @3,4", {.kind = K::Release, .line = 1, .target = at(3, 4)}},
    {"ReleaseFingerOnly", "release finger 1", {.kind = K::Release, .line = 1, .finger = 1}},
    {"ReleaseTargetAndFinger",
     "release Knob finger 3",
     {.kind = K::Release, .line = 1, .target = path({"Knob"}), .finger = 3}},
    {"DragDefaultSeconds",
     "drag @0,0 @100,0",
     {.kind = K::Drag, .line = 1, .target = at(0, 0), .to = at(100, 0), .seconds = 0.3}},
    {"DragSeconds",
     "drag A B/C 1.5",
     {.kind = K::Drag, .line = 1, .target = path({"A"}), .to = path({"B", "C"}), .seconds = 1.5}},
    {"SwipeDefaultPixels",
     "swipe @270,450 left",
     {.kind = K::Swipe,
      .line = 1,
      .target = at(270, 450),
      .seconds = 0.1,
      .direction = Direction::Left,
      .pixels = 200}},
    {"SwipePixels",
     "swipe Panel up 50.5",
     {.kind = K::Swipe,
      .line = 1,
      .target = path({"Panel"}),
      .seconds = 0.1,
      .direction = Direction::Up,
      .pixels = 50.5}},
    {"SwipeRight",
     "swipe P right",
     {.kind = K::Swipe,
      .line = 1,
      .target = path({"P"}),
      .seconds = 0.1,
      .direction = Direction::Right}},
    {"SwipeDown",
     "swipe P down 0",
     {.kind = K::Swipe,
      .line = 1,
      .target = path({"P"}),
      .seconds = 0.1,
      .direction = Direction::Down,
      .pixels = 0}},
    {"KeyBackTapped", "key back", {.kind = K::Key, .line = 1, .key = Key::Back}},
    {"KeyLeft", "key left", {.kind = K::Key, .line = 1, .key = Key::Left}},
    {"KeyRight", "key right", {.kind = K::Key, .line = 1, .key = Key::Right}},
    {"KeyUp", "key up up", {.kind = K::Key, .line = 1, .key = Key::Up, .edge = KeyEdge::Up}},
    {"KeyDown",
     "key down down",
     {.kind = K::Key, .line = 1, .key = Key::Down, .edge = KeyEdge::Down}},
    {"KeyLeftControlDown",
     "key lctrl down",
     {.kind = K::Key, .line = 1, .key = Key::LeftControl, .edge = KeyEdge::Down}},
    {"KeyT", "key t up", {.kind = K::Key, .line = 1, .key = Key::T, .edge = KeyEdge::Up}},
    {"Tilt", "tilt 0 -1 0.5", {.kind = K::Tilt, .line = 1, .tilt = {0, -1, 0.5f}}},
    {"Wait", "wait 1.25", {.kind = K::Wait, .line = 1, .seconds = 1.25}},
    {"WaitZero", "wait 0", {.kind = K::Wait, .line = 1, .seconds = 0}},
    {"Frames", "frames 10", {.kind = K::Frames, .line = 1, .frames = 10}},
    {"Pref", "pref Level 3", {.kind = K::Pref, .line = 1, .name = "Level", .value = 3}},
    {"PrefIntLimits",
     "pref Low -2147483648",
     {.kind = K::Pref, .line = 1, .name = "Low", .value = -2147483647 - 1}},
    {"Screenshot",
     "screenshot out/menu.png",
     {.kind = K::Screenshot, .line = 1, .name = "out/menu.png"}},
    {"ExpectPrefEqual",
     "expect pref Level == 2",
     {.kind = K::ExpectPref, .line = 1, .name = "Level", .op = Op::Equal, .value = 2}},
    {"ExpectPrefNotEqual",
     "expect pref Level != +2",
     {.kind = K::ExpectPref, .line = 1, .name = "Level", .op = Op::NotEqual, .value = 2}},
    {"ExpectPrefLess",
     "expect pref Level < -1",
     {.kind = K::ExpectPref, .line = 1, .name = "Level", .op = Op::Less, .value = -1}},
    {"ExpectPrefGreater",
     "expect pref Level > 0",
     {.kind = K::ExpectPref, .line = 1, .name = "Level", .op = Op::Greater, .value = 0}},
    {"ExpectPrefLessEqual",
     "expect pref Level <= 7",
     {.kind = K::ExpectPref, .line = 1, .name = "Level", .op = Op::LessEqual, .value = 7}},
    {"ExpectPrefGreaterEqual",
     "expect pref Level >= 2147483647",
     {.kind = K::ExpectPref,
      .line = 1,
      .name = "Level",
      .op = Op::GreaterEqual,
      .value = 2147483647}},
    {"ExpectScene",
     "expect scene Level001",
     {.kind = K::ExpectScene, .line = 1, .name = "Level001"}},
    {"ExpectActive",
     "expect active Room/Key",
     {.kind = K::ExpectActive, .line = 1, .target = path({"Room", "Key"})}},
    {"ExpectInactive",
     "expect inactive /Popup",
     {.kind = K::ExpectInactive, .line = 1, .target = path({"Popup"}, true)}},
    {"ExpectLog",
     "expect log Loaded scene",
     {.kind = K::ExpectLog, .line = 1, .name = "Loaded scene"}},
    {"ExpectNolog", "expect nolog error", {.kind = K::ExpectNolog, .line = 1, .name = "error"}},
    {"ExpectPositionDefaultTolerance",
     "expect position Key 1.5,-2",
     {.kind = K::ExpectPosition,
      .line = 1,
      .target = path({"Key"}),
      .position = {1.5f, -2},
      .tolerance = 0.01}},
    {"ExpectPositionTolerance",
     "expect position @1,1 0,0 0.5",
     {.kind = K::ExpectPosition,
      .line = 1,
      .target = at(1, 1),
      .position = {0, 0},
      .tolerance = 0.5}},
    {"ExpectTimescale",
     "expect timescale == 1",
     {.kind = K::ExpectTimescale, .line = 1, .op = Op::Equal, .number = 1}},
    {"ExpectTimescaleDecimal",
     "expect timescale < .5",
     {.kind = K::ExpectTimescale, .line = 1, .op = Op::Less, .number = 0.5}},
    {"ExpectQuit", "expect quit", {.kind = K::ExpectQuit, .line = 1}},
    {"ExpectNoquit", "expect noquit", {.kind = K::ExpectNoquit, .line = 1}},
    {"ExpectTextKeepsInnerBlanks",
     "expect text Keypad/Display 12  34",
     {.kind = K::ExpectText, .line = 1, .name = "12  34", .target = path({"Keypad", "Display"})}},
    {"ExpectTextEmptyEndsInTheBlankAfterTarget",
     "expect text Keypad/Display ",
     {.kind = K::ExpectText, .line = 1, .name = "", .target = path({"Keypad", "Display"})}},
    {"ExpectTextOfOneBlank",
     "expect text Keypad/Display  ",
     {.kind = K::ExpectText, .line = 1, .name = " ", .target = path({"Keypad", "Display"})}},
    {"ExpectTextCyrillic",
     "expect text Title ПАУЗА",
     {.kind = K::ExpectText, .line = 1, .name = "ПАУЗА", .target = path({"Title"})}},
    {"ExpectSound", "expect sound click", {.kind = K::ExpectSound, .line = 1, .name = "click"}},
    {"ExpectSoundAny", "expect sound any", {.kind = K::ExpectSound, .line = 1, .name = "any"}},
    {"ExpectNosound",
     "expect nosound door_open",
     {.kind = K::ExpectNosound, .line = 1, .name = "door_open"}},
    {"ExpectLogsKeepsInnerBlanks",
     "expect logs == 1 Level  solved",
     {.kind = K::ExpectLogs, .line = 1, .name = "Level  solved", .op = Op::Equal, .value = 1}},
    {"ExpectLogsZero",
     "expect logs <= 0 Interstitial",
     {.kind = K::ExpectLogs, .line = 1, .name = "Interstitial", .op = Op::LessEqual, .value = 0}},
    {"ExpectVisible",
     "expect visible Room/Drawer",
     {.kind = K::ExpectVisible, .line = 1, .target = path({"Room", "Drawer"})}},
    {"ExpectHiddenPoint",
     "expect hidden @1,2",
     {.kind = K::ExpectHidden, .line = 1, .target = at(1, 2)}},
    {"ExpectTouchable",
     "expect touchable /UI/Ok",
     {.kind = K::ExpectTouchable, .line = 1, .target = path({"UI", "Ok"}, true)}},
    {"ExpectUntouchable",
     "expect untouchable Lever",
     {.kind = K::ExpectUntouchable, .line = 1, .target = path({"Lever"})}},
};

class PlayScriptGoodLine : public testing::TestWithParam<GoodLine> {};

TEST_P(PlayScriptGoodLine, ReadsAsItsCommand) {
    std::vector<Command> commands = parseGood(GetParam().text);
    // Fatal, because indexing the empty list that a parse error yields would be undefined.
    ASSERT_EQ(commands.size(), 1u);
    // The comparison covers the line number too, which is why the rows spell out `.line = 1`.
    EXPECT_EQ(commands[0], GetParam().expected);
}

// The written text need not equal the text of the row; only the command must come back. `press
// Knob` and `press Knob finger 0` are the same command, for instance. Blanks can matter, though:
// an expected empty label text needs the blank after the target, since the parser refuses the line
// without it.
TEST_P(PlayScriptGoodLine, WritesBackToTheSameCommand) {
    std::string text = describe(GetParam().expected);
    std::vector<Command> commands = parseGood(text);
    ASSERT_EQ(commands.size(), 1u) << text;
    EXPECT_EQ(commands[0], GetParam().expected) << text;
}

// The row names become test names, so they must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(PlayScript, PlayScriptGoodLine, testing::ValuesIn(kGoodLines),
                         [](const auto& row) { return std::string(row.param.name); });

// The message is compared in full, so a change of wording in the parser has to be repeated here.
// Only one problem is expected per script, the first one met.
struct BadScript {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

const BadScript kBadScripts[] = {
    {"UnknownCommand", "tapp x", 1, "unknown command \"tapp\""},
    {"CommandsAreCaseSensitive", "Tap x", 1, "unknown command \"Tap\""},
    {"LineCountsCommentsAndBlanks", "# intro\n\nscene A\n   # indented\n\t\ntapp x\nscene B", 6,
     "unknown command \"tapp\""},
    {"CarriageReturnIsNotPartOfTheWord", "scene A\r\ntapp\r\n", 2, "unknown command \"tapp\""},
    {"HashAfterAWordIsNotAComment", "frames 1 # one", 1, "expected \"frames N\""},
    {"TapWithoutTarget", "tap", 1, "expected \"tap TARGET\""},
    {"TapTwoTargets", "tap a b", 1, "expected \"tap TARGET\""},
    {"SceneNameIsOneWord", "scene Main Menu", 1, "expected \"scene NAME\""},
    {"SwipeWithoutDirection", "swipe @1,1", 1,
     "expected \"swipe TARGET left|right|up|down [PIXELS]\""},
    {"SwipeBadDirection", "swipe @1,1 diagonal", 1,
     "bad direction \"diagonal\": expected left, right, up or down"},
    {"SwipeNegativePixels", "swipe A left -5", 1,
     "bad PIXELS \"-5\": expected a number of at least 0"},
    {"DragTooManyWords", "drag A B 1 2", 1, "expected \"drag FROM TO [SECONDS]\""},
    {"DragNegativeSeconds", "drag A B -1", 1,
     "bad SECONDS \"-1\": expected a number of at least 0"},
    {"NumberWithTrailingJunk", "wait 3x", 1, "bad SECONDS \"3x\": expected a number"},
    {"NumberWithDecimalComma", "wait 1,5", 1, "bad SECONDS \"1,5\": expected a number"},
    {"NumberNan", "wait nan", 1, "bad SECONDS \"nan\": expected a number"},
    {"NumberInf", "wait inf", 1, "bad SECONDS \"inf\": expected a number"},
    {"NumberTwoSigns", "wait +-1", 1, "bad SECONDS \"+-1\": expected a number"},
    {"NumberHex", "wait 0x10", 1, "bad SECONDS \"0x10\": expected a number"},
    {"NegativeWait", "wait -0.5", 1, "bad SECONDS \"-0.5\": expected a number of at least 0"},
    {"NegativeFrames", "frames -1", 1, "bad N \"-1\": expected a whole number of at least 0"},
    {"FractionalFrames", "frames 2.5", 1, "bad N \"2.5\": expected a whole number"},
    {"HugeFrames", "frames 99999999999", 1,
     "bad N \"99999999999\": expected a whole number from 0 to 2147483647"},
    {"IntAboveRange", "pref K 2147483648", 1,
     "bad INT \"2147483648\": expected a whole number from -2147483648 to 2147483647"},
    {"IntBelowRange", "expect pref K == -2147483649", 1,
     "bad INT \"-2147483649\": expected a whole number from -2147483648 to 2147483647"},
    {"IntFarOutOfRange", "pref K 123456789012345678901234567890", 1,
     "bad INT \"123456789012345678901234567890\": expected a whole number from -2147483648 to "
     "2147483647"},
    {"PrefDecimal", "expect pref K == 1.5", 1, "bad INT \"1.5\": expected a whole number"},
    {"NegativeFinger", "press A finger -1", 1,
     "bad finger \"-1\": expected a whole number of at least 0"},
    {"FingerNotANumber", "move A finger x", 1, "bad finger \"x\": expected a whole number"},
    {"FingerWithoutNumber", "press A finger", 1, "expected \"press TARGET [finger N]\""},
    {"FingerMisspelt", "press A toe 1", 1, "expected \"press TARGET [finger N]\""},
    {"ReleaseLoneFinger", "release finger", 1, "expected \"release [TARGET] [finger N]\""},
    {"ReleaseTwoTargets", "release A B", 1, "expected \"release [TARGET] [finger N]\""},
    {"BadKey", "key esc", 1, "bad key \"esc\": expected back, left, right, up, down, lctrl or t"},
    {"BadKeyState", "key back pressed", 1, "bad key state \"pressed\": expected down or up"},
    {"BadOp", "expect pref K = 1", 1, "bad OP \"=\": expected ==, !=, <, >, <= or >="},
    {"BadTimescaleOp", "expect timescale => 1", 1,
     "bad OP \"=>\": expected ==, !=, <, >, <= or >="},
    {"BadTimescaleNumber", "expect timescale == one", 1, "bad NUMBER \"one\": expected a number"},
    {"PointOneNumber", "tap @1", 1, "bad point \"@1\": expected @X,Y with two numbers"},
    {"PointMissingY", "tap @1,", 1, "bad point \"@1,\": expected @X,Y with two numbers"},
    {"PointMissingX", "tap @,1", 1, "bad point \"@,1\": expected @X,Y with two numbers"},
    {"PointThreeNumbers", "tap @1,2,3", 1, "bad point \"@1,2,3\": expected @X,Y with two numbers"},
    {"PointNan", "drag @0,0 @nan,1", 1, "bad point \"@nan,1\": expected @X,Y with two numbers"},
    {"PathEmptyName", "tap a//b", 1,
     "bad path \"a//b\": expected object names joined by \"/\", none empty"},
    {"PathTrailingSlash", "tap a/", 1,
     "bad path \"a/\": expected object names joined by \"/\", none empty"},
    {"PathOnlySlash", "expect active /", 1,
     "bad path \"/\": expected object names joined by \"/\", none empty"},
    {"TiltTwoNumbers", "tilt 0 0", 1, "expected \"tilt X Y Z\""},
    {"BareExpect", "expect", 1,
     "expected \"expect WHAT\", WHAT one of pref, scene, active, inactive, log, nolog, position, "
     "timescale, quit, noquit, text, sound, nosound, logs, visible, hidden, touchable or "
     "untouchable"},
    {"UnknownExpectation", "expect Active x", 1,
     "unknown expectation \"Active\": expected one of pref, scene, active, inactive, log, nolog, "
     "position, timescale, quit, noquit, text, sound, nosound, logs, visible, hidden, "
     "touchable or untouchable"},
    {"ExpectationIsNotACommand", "active x", 1, "unknown command \"active\""},
    {"CommandIsNotAnExpectation", "expect tap x", 1,
     "unknown expectation \"tap\": expected one of pref, scene, active, inactive, log, nolog, "
     "position, timescale, quit, noquit, text, sound, nosound, logs, visible, hidden, "
     "touchable or untouchable"},
    {"ExpectQuitTakesNothing", "expect quit now", 1, "expected \"expect quit\""},
    {"ExpectLogWithoutText", "expect log", 1, "expected \"expect log TEXT\" with a non-empty TEXT"},
    {"ExpectLogOnlyTheSeparatingBlank", "expect nolog \r", 1,
     "expected \"expect nolog TEXT\" with a non-empty TEXT"},
    {"ExpectTextWithoutText", "expect text Title", 1,
     "expected \"expect text TARGET TEXT\", TEXT after one blank (an empty TEXT: the line ends "
     "in that blank)"},
    {"ExpectTextWithoutAnything", "expect text", 1,
     "expected \"expect text TARGET TEXT\", TEXT after one blank (an empty TEXT: the line ends "
     "in that blank)"},
    {"ExpectSoundWithoutClip", "expect sound", 1, "expected \"expect sound CLIP\""},
    {"ExpectNosoundTwoClips", "expect nosound click tap", 1, "expected \"expect nosound CLIP\""},
    {"ExpectLogsWithoutText", "expect logs == 1", 1,
     "expected \"expect logs OP N TEXT\" with a non-empty TEXT"},
    {"ExpectLogsOnlyTheSeparatingBlank", "expect logs == 1 ", 1,
     "expected \"expect logs OP N TEXT\" with a non-empty TEXT"},
    {"ExpectLogsBadOp", "expect logs = 1 Door", 1, "bad OP \"=\": expected ==, !=, <, >, <= or >="},
    {"ExpectLogsNegativeCount", "expect logs >= -1 Door", 1,
     "bad N \"-1\": expected a whole number of at least 0"},
    {"ExpectLogsCountNotANumber", "expect logs == one Door", 1,
     "bad N \"one\": expected a whole number"},
    {"ExpectVisibleWithoutTarget", "expect visible", 1, "expected \"expect visible TARGET\""},
    {"ExpectHiddenTwoTargets", "expect hidden A B", 1, "expected \"expect hidden TARGET\""},
    {"ExpectTouchableEmptyPathName", "expect touchable Room//Lever", 1,
     "bad path \"Room//Lever\": expected object names joined by \"/\", none empty"},
    {"ExpectUntouchableBadPoint", "expect untouchable @1", 1,
     "bad point \"@1\": expected @X,Y with two numbers"},
    {"PositionNotAPair", "expect position A 1;2", 1,
     "bad position \"1;2\": expected X,Y with two numbers"},
    {"PositionNegativeTolerance", "expect position A 1,2 -0.1", 1,
     "bad TOL \"-0.1\": expected a number of at least 0"},
    {"FramesMoreThanADay", "frames 5184001", 1,
     "bad N \"5184001\": expected at most 5184000 frames (a day) in one command"},
    {"FramesLargestInt", "frames 2147483647", 1,
     "bad N \"2147483647\": expected at most 5184000 frames (a day) in one command"},
    {"WaitLongerThanADay", "wait 1e308", 1,
     "bad SECONDS \"1e308\": expected at most 5184000 frames (a day) in one command"},
    {"DragLongerThanADay", "drag @1,1 @2,2 86401", 1,
     "bad SECONDS \"86401\": expected at most 5184000 frames (a day) in one command"},
};

class PlayScriptBadLine : public testing::TestWithParam<BadScript> {};

TEST_P(PlayScriptBadLine, NamesTheLineAndTheProblem) {
    ParseResult result = parsePlayScript(GetParam().text);
    // Fatal, because `std::get` below throws when the script was accepted after all.
    ASSERT_TRUE(std::holds_alternative<ParseError>(result));
    const ParseError& error = std::get<ParseError>(result);
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_EQ(error.message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(PlayScript, PlayScriptBadLine, testing::ValuesIn(kBadScripts),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PlayScript, KeepsLineNumbersAndTheTargetAsWritten) {
    std::vector<Command> commands = parseGood("# walk\n\nscene A\r\n  # note\ntap @1.50,+2\n");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].line, 5);
    // The spelling survives, with its trailing zero and plus sign, although the coordinates are
    // stored as numbers.
    EXPECT_EQ(commands[1].target.text, "@1.50,+2");
    // The line ends in a carriage return, which must not become part of the name.
    EXPECT_EQ(commands[0].name, "A");
}

TEST(PlayScript, LogTextIsTheRestOfTheLineAfterOneBlank) {
    // Exactly one blank or tab after the keyword is taken as the separator and the rest is text.
    // The first line therefore keeps one of its two leading blanks and both trailing ones, but not
    // the carriage return. In the second, several blanks before `log` are skipped, while the
    // second tab after it belongs to the text.
    std::vector<Command> commands = parseGood(
        "expect log  two  blanks  \r\n"
        "expect   log\t\tTabbed\n"
        "expect nolog Error: X=1 # not a comment");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].name, " two  blanks  ");
    EXPECT_EQ(commands[1].name, "\tTabbed");
    // A hash starts a comment only as the first thing on a line, so here it stays in the text.
    EXPECT_EQ(commands[2].name, "Error: X=1 # not a comment");
}

TEST(PlayScript, CarriageReturnsNeverStayInAWord) {
    // Found by fuzzing: a name read with a carriage return in it could not be written back.
    for (const char* text : {"scene Level001\r\r\n", "expect scene Menu\r \r\n", "scene A\r\r"}) {
        // The inputs end in two carriage returns, in two with a blank between them, and in two
        // without any newline, so removing a single one from the end of the line would not be
        // enough.
        auto parsed = parsePlayScript(text);
        ASSERT_TRUE(std::holds_alternative<ParsedScript>(parsed)) << text;
        const Command& c = std::get<ParsedScript>(parsed).commands.at(0);
        // A carriage return left in the name would be written out here and dropped by the second
        // read, and the comparison below would then find two different names.
        auto again = parsePlayScript(describe(c));
        ASSERT_TRUE(std::holds_alternative<ParsedScript>(again));
        Command back = std::get<ParsedScript>(again).commands.at(0);
        // The line number comes from the position in the text that was read and is not part of
        // what `describe` writes, so it is set equal before comparing.
        back.line = c.line;
        EXPECT_EQ(back, c) << describe(c);
    }
}

TEST(PlayScript, AnEmptyScriptHasNoCommands) {
    // An empty list is also what `parseGood` returns on an error, but then it has already recorded
    // a failure, so the two cannot be confused.
    EXPECT_TRUE(parseGood("").empty());
    EXPECT_TRUE(parseGood("\n  \n# only a comment\n").empty());
}

TEST(PlayScript, IgnoresAByteOrderMarkAtTheStart) {
    // The literal is split on purpose: a hex escape takes as many hex digits as follow, so `\xBF`
    // directly before the `f` of `frames` would swallow that letter. If the parser did not skip
    // the three bytes, they would count as part of the first word and the command would be
    // unknown.
    std::vector<Command> commands = parseGood(
        "\xEF\xBB\xBF"
        "frames 1");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].frames, 1);
}

// Commands a random-input run builds by hand, with values that need every digit to come back.
TEST(PlayScript, HandBuiltCommandsWriteBackExactly) {
    // The values are picked to be awkward. 1/3 has no finite decimal form, and 0.1 + 0.2 is
    // 0.30000000000000004 as a double, so rounding to a few digits would change them. An object
    // named `finger` collides with the keyword: the bare line `release finger` is refused, so
    // `describe` has to write this target in a way that still reads as a target. The log text
    // checks that its outer blanks are kept.
    const Command commands[] = {
        {.kind = K::Tap, .target = at(0.1f, 1.0f / 3)},
        {.kind = K::Drag, .target = at(-0.0f, 899.99f), .to = at(1e-3f, 540), .seconds = 1.0 / 3},
        {.kind = K::Release, .target = path({"finger"})},
        {.kind = K::Release, .target = path({"finger"}), .finger = 4},
        {.kind = K::Tilt, .tilt = {0.7071068f, -0.7071068f, -1e-7f}},
        {.kind = K::ExpectLog, .name = " inner  and trailing "},
        {.kind = K::ExpectTimescale, .op = Op::GreaterEqual, .number = 0.1 + 0.2},
    };
    for (const Command& command : commands) {
        std::string text = describe(command);
        std::vector<Command> parsed = parseGood(text);
        ASSERT_EQ(parsed.size(), 1u) << text;
        parsed[0].line = command.line;
        EXPECT_EQ(parsed[0], command) << text;
    }
}

TEST(PlayScriptFile, ReadsAFileWithWindowsLineEnds) {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / "latchkey_script_test.play";
    {
        // The inner block closes the stream and so flushes it before the file is read. Binary mode
        // keeps the line ends exactly as written.
        std::ofstream out(file, std::ios::binary);
        out << "scene A\r\nframes 2\r\n";
    }
    ParseResult result = readPlayScript(file);
    // Removed before the assertions, so a failing one does not leave the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(std::holds_alternative<ParsedScript>(result));
    const auto& commands = std::get<ParsedScript>(result).commands;
    ASSERT_EQ(commands.size(), 2u);
    // The number must parse although a carriage return follows it in the file.
    EXPECT_EQ(commands[1].frames, 2);
}

TEST(PlayScriptFile, AnUnreadableFileIsLineZero) {
    // One path does not exist and the other is a folder, which exists but has no text to read.
    // Both must end as a parse error, not as an exception or an empty script.
    for (std::filesystem::path file : {std::filesystem::path("/nonexistent/dir/walk.play"),
                                       std::filesystem::temp_directory_path()}) {
        ParseResult result = readPlayScript(file);
        ASSERT_TRUE(std::holds_alternative<ParseError>(result)) << file;
        // Script lines count from 1, so 0 marks a problem with the file as a whole.
        EXPECT_EQ(std::get<ParseError>(result).line, 0) << file;
        EXPECT_NE(std::get<ParseError>(result).message.find("cannot read"), std::string::npos);
    }
}

TEST(PlayScriptFile, OnlyARegularFileOfAtMostFourMebibytesIsRead) {
    const std::filesystem::path big =
        std::filesystem::temp_directory_path() / "latchkey_script_test_big.play";
    {
        std::ofstream out(big, std::ios::binary);
        const std::string line = "frames 1\n";
        // The test with `<=` writes one more line after the limit is nearly reached. With 9 bytes
        // per line and a limit of 4 MiB, 4194304 bytes, the last round starts at 4194297 and the
        // file ends at 4194306, two bytes over. Its content is valid, so the size is the one
        // reason to refuse it.
        for (std::uintmax_t written = 0; written <= kMaxScriptBytes; written += line.size()) {
            out << line;
        }
    }
    // Nothing ever writes to the pipe: reading it would wait for ever.
    const std::filesystem::path pipe =
        std::filesystem::temp_directory_path() / "latchkey_script_test_pipe.play";
    // A pipe left by a run that stopped early would make `mkfifo` fail, because it does not
    // replace an existing file.
    std::filesystem::remove(pipe);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path file;
        const char* message;
    };
    // The kind of file has to be checked before it is opened for reading. Opening a pipe blocks
    // until a writer appears, and `/dev/zero` never comes to an end, so a reader that looks for
    // the end of the file would not return. A size check alone does not help, since neither has a
    // meaningful size.
    for (const Case& c : {Case{"/dev/zero", "cannot read the script: it is not a regular file"},
                          Case{pipe, "cannot read the script: it is not a regular file"},
                          Case{big, "cannot read the script: it is larger than 4 MiB"}}) {
        ParseResult result = readPlayScript(c.file);
        ASSERT_TRUE(std::holds_alternative<ParseError>(result)) << c.file;
        EXPECT_EQ(std::get<ParseError>(result).line, 0) << c.file;
        // The whole message is compared, so the reasons for a wrong kind of file and for too large
        // a file cannot be swapped unnoticed.
        EXPECT_EQ(std::get<ParseError>(result).message, c.message) << c.file;
    }
    std::filesystem::remove(big);
    std::filesystem::remove(pipe);
}

TEST(PlayScriptMessages, AreFileColonLineColonText) {
    EXPECT_EQ(formatMessage("walk/one.play", 3, "unknown command \"x\""),
              "walk/one.play:3: unknown command \"x\"");
    EXPECT_EQ(formatMessage("missing.play", 0, "cannot read"), "missing.play:0: cannot read");
}

TEST(PlayScriptMessages, EscapeControlBytesButKeepOtherText) {
    // Both the file name and the message pass through the escaping, so neither can send control
    // sequences to a terminal. The escape, bell and delete bytes become a backslash, `x` and two
    // lowercase hex digits, while the characters after them stay as they are.
    EXPECT_EQ(formatMessage("a\x1b[2J.play", 1, "unknown command \"\x1b]0;x\x07\x7f\""),
              "a\\x1b[2J.play:1: unknown command \"\\x1b]0;x\\x07\\x7f\"");
    // Cyrillic letters are UTF-8 bytes of 0x80 and above, which are negative where `char` is
    // signed. A plain test for values below 0x20 would wrongly escape them.
    EXPECT_EQ(escapeControlBytes("дверь \"Door\""), "дверь \"Door\"");
}

TEST(PlayScriptTiming, DragHasAtLeastOneMoveFrameAndWaitRounds) {
    EXPECT_EQ(dragMoveFrames(0.3), 18);
    EXPECT_EQ(dragMoveFrames(kSwipeSeconds), 6);
    EXPECT_EQ(dragMoveFrames(0), 1);
    EXPECT_EQ(dragMoveFrames(0.001), 1);
    EXPECT_EQ(waitFrames(0), 0);
    EXPECT_EQ(waitFrames(0.008), 0);
    EXPECT_EQ(waitFrames(1.0 / 120), 1);
    EXPECT_EQ(waitFrames(2.5), 150);
    // Far more frames than an int can hold are cut to its maximum. Converting such a double
    // directly would be undefined.
    EXPECT_EQ(waitFrames(1e300), 2147483647);
}

// The y axis points up, so a swipe up from y = 20 by 5 ends at 25 and a swipe down at 15. The
// other coordinate does not change.
TEST(PlayScriptTiming, SwipeEndsPixelsAwayWithYUp) {
    EXPECT_EQ(swipeEnd({10, 20}, Direction::Left, 5), Vec2(5, 20));
    EXPECT_EQ(swipeEnd({10, 20}, Direction::Right, 5), Vec2(15, 20));
    EXPECT_EQ(swipeEnd({10, 20}, Direction::Up, 5), Vec2(10, 25));
    EXPECT_EQ(swipeEnd({10, 20}, Direction::Down, 5), Vec2(10, 15));
}

// `holds` is the expected answer to "`found` op `expected`" when differences of up to `epsilon`
// count as equal. An epsilon of 0 makes the comparison exact.
struct Comparison {
    Op op;
    double found;
    double expected;
    double epsilon;
    bool holds;
};

TEST(PlayScriptCompare, HoldsWithinEpsilon) {
    // The rows place this tolerance between 1e-7, which must still count as equal, and 1e-5, which
    // must not.
    const double e = kTimescaleEpsilon;
    // The tolerance makes the strict operators stricter and the others looser. A value of 1 + 1e-7
    // is not greater than 1 but is less than or equal to it, and 1 - 1e-7 is not less than 1 but
    // is greater than or equal to it. Opposite operators thus never agree on the same pair of
    // values.
    const Comparison cases[] = {
        {Op::Equal, 1, 1, 0, true},
        {Op::Equal, 2, 1, 0, false},
        {Op::Equal, 1 + 1e-7, 1, e, true},
        {Op::Equal, 1 + 1e-5, 1, e, false},
        {Op::NotEqual, 1 + 1e-7, 1, e, false},
        {Op::NotEqual, 2, 1, 0, true},
        {Op::Less, 1 - 1e-7, 1, e, false},
        {Op::Less, 0, 1, e, true},
        {Op::Less, 1, 1, 0, false},
        {Op::Greater, 1 + 1e-7, 1, e, false},
        {Op::Greater, 2, 1, 0, true},
        {Op::LessEqual, 1 + 1e-7, 1, e, true},
        {Op::LessEqual, 2, 1, 0, false},
        {Op::GreaterEqual, 1 - 1e-7, 1, e, true},
        {Op::GreaterEqual, 0, 1, 0, false},
        {Op::GreaterEqual, 1, 1, 0, true},
    };
    for (const Comparison& c : cases) {
        // The operator and the values are added to the failure text, because the loop would
        // otherwise not tell which row went wrong.
        EXPECT_EQ(compare(c.op, c.found, c.expected, c.epsilon), c.holds)
            << c.found << " " << opText(c.op) << " " << c.expected << " within " << c.epsilon;
    }
}

}  // namespace
}  // namespace lk::script
