// The benchmark table of the whole game: every room's frame time while its walkthrough plays,
// scene switches, peak memory of the walkthroughs, and (given by bench/bench_table.sh) the
// windowed start-up and memory, each beside its floor from the same run, with its goal.
// It prints figures and marks goals met or missed; it fails only when it cannot measure.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/script_runner.h"
#include "app/script/play_script.h"
#include "app/session.h"
#include "bench/level_table_floors.h"
#include "bench/level_table_timing.h"
#include "engine/core/log.h"
#include "engine/platform/data_dir.h"
#include "engine/scene/scene_library.h"

namespace {

namespace fs = std::filesystem;
using lk::bench::FrameTimer;
using lk::bench::FrameTimes;

// Only the median frame is held to this; the 99th percentile is printed beside it but not judged.
constexpr double kFrameGoalUs = 50;
constexpr double kSwitchGoalMs = 30;
// A room change in the window, from the request to the first frame of the new room drawn:
// within one frame when the rasters are on disk already, within two without.
constexpr double kWindowSwitchWarmGoalMs = 16.7;
constexpr double kWindowSwitchColdGoalMs = 30;
// Frames a windowed session settles in the menu before the switch is timed.
constexpr int kWindowSettleFrames = 10;
// An absolute limit for the child that plays the walkthroughs; the empty session beside it is
// shown for comparison and does not enter the verdict.
constexpr double kHeadlessMemoryGoalMiB = 40;
// A factor on the measured floor, unlike the next goal, which is an amount in MiB added to its
// floor.
constexpr double kStartupGoalRatio = 1.5;
constexpr double kWindowMemoryGoalMiB = 30;
// Frames of the empty session: a warm-up left out, then the frames timed.
constexpr int kEmptyWarmUpFrames = 60;
constexpr int kEmptyFrames = 2000;
constexpr const char* kMenuScene = "MainMenu";

struct Options {
    fs::path assets = fs::path(LATCHKEY_BENCH_SOURCE_DIR) / "assets";
    fs::path walkthroughs = fs::path(LATCHKEY_BENCH_SOURCE_DIR) / "tests" / "walkthroughs";
    int runs = 5;
    // PlayAll and EmptySession are the jobs that table() gives to child processes through
    // peakOfChild(), so their flags are left out of usage(). When several mode flags are given,
    // the last one wins.
    enum class Mode { Table, PlayAll, EmptySession, WindowSwitches } mode = Mode::Table;
    // Measured by bench/bench_table.sh in a virtual display; absent when it could not.
    std::optional<double> startupMs, startupFloorMs;
    std::optional<double> windowKiB, windowFloorKiB;
    std::string windowNote;
};

struct Walkthrough {
    fs::path file;
    std::string label;
    // Stays empty when the script has no scene command; switchesOf() then passes the walkthrough
    // over and its frame row shows "-".
    std::string scene;  // the first scene it asks for: the room it walks through
    lk::script::ParsedScript script;
};

// One printed line, already formatted. A measurement that failed puts its reason in the figure and
// leaves the verdict empty, so it reads neither as met nor as missed.
struct Row {
    std::string what, figure, floor, goal, verdict;
};

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string verdict(bool met) {
    return met ? "met" : "missed";
}

double mib(double kib) {
    return kib / 1024.0;
}

void usage() {
    std::cerr << "usage: bench_level_table [--assets DIR] [--walkthroughs DIR] [--runs N]\n"
                 "         [--window-switches]\n"
                 "         [--startup GAME_MS FLOOR_MS] [--window-memory GAME_KIB FLOOR_KIB]\n"
                 "         [--window-note TEXT]\n";
}

// The whole text must be a number that is not negative: "12.5" gives 12.5, while "12ms", an empty
// argument and "-1" give nothing. strtod leaves `end` at the first character it did not use, which
// is how trailing text is noticed.
std::optional<double> number(const char* text) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || value < 0) return std::nullopt;
    return value;
}

// Gives nothing for an argument it does not know, and main() then prints the usage. A known flag
// with too few values after it matches no branch either, so it ends in the same refusal.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // True when `count` more arguments follow the current one. With "--runs 5" alone, argc is
        // 3 and i is 1, so one value is there but two are not.
        auto needs = [&](int count) { return i + count < argc; };
        if (arg == "--assets" && needs(1)) {
            options.assets = argv[++i];
        } else if (arg == "--walkthroughs" && needs(1)) {
            options.walkthroughs = argv[++i];
        } else if (arg == "--runs" && needs(1)) {
            std::optional<double> runs = number(argv[++i]);
            // The range is checked before the conversion to int, which drops any fraction: "2.7"
            // means two runs, and "0.5" is refused rather than becoming none.
            if (!runs || *runs < 1 || *runs > 1000) return std::nullopt;
            options.runs = static_cast<int>(*runs);
        } else if (arg == "--play-all") {
            options.mode = Options::Mode::PlayAll;
        } else if (arg == "--empty-session") {
            options.mode = Options::Mode::EmptySession;
        } else if (arg == "--window-switches") {
            options.mode = Options::Mode::WindowSwitches;
        } else if (arg == "--startup" && needs(2)) {
            // The two values are read in order, game first and floor second. Either one failing to
            // parse refuses the command line, so the pair is set together or not at all.
            options.startupMs = number(argv[++i]);
            options.startupFloorMs = number(argv[++i]);
            if (!options.startupMs || !options.startupFloorMs) return std::nullopt;
        } else if (arg == "--window-memory" && needs(2)) {
            options.windowKiB = number(argv[++i]);
            options.windowFloorKiB = number(argv[++i]);
            if (!options.windowKiB || !options.windowFloorKiB) return std::nullopt;
        } else if (arg == "--window-note" && needs(1)) {
            options.windowNote = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Every *.play file of the folder, by name, with the room it opens with.
std::optional<std::vector<Walkthrough>> readWalkthroughs(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // When the folder cannot be opened, the iterator is already at its end and `ec` is set, so the
    // loop does nothing and the check after it reports the reason.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".play") files.push_back(entry.path());
    }
    if (ec) {
        std::cerr << folder.string() << ": cannot list the walkthroughs: " << ec.message() << "\n";
        return std::nullopt;
    }
    // A directory is listed in no particular order. Sorting fixes the order of the table's rows
    // and also which room switchesOf() takes as the first.
    std::sort(files.begin(), files.end());
    std::vector<Walkthrough> walkthroughs;
    for (const fs::path& file : files) {
        lk::script::ParseResult parsed = lk::script::readPlayScript(file);
        // One script that does not parse refuses the whole set, so a table is not printed with a
        // room quietly left out.
        if (auto* error = std::get_if<lk::script::ParseError>(&parsed)) {
            std::cerr << lk::script::formatMessage(file.string(), error->line, error->message)
                      << "\n";
            return std::nullopt;
        }
        Walkthrough w{file, file.stem().string(), "", std::get<lk::script::ParsedScript>(parsed)};
        // Only the first scene command counts; scenes the script asks for later do not change the
        // room it is listed under.
        for (const lk::script::Command& c : w.script.commands) {
            if (c.kind == lk::script::CommandKind::Scene) {
                w.scene = c.name;
                break;
            }
        }
        walkthroughs.push_back(std::move(w));
    }
    return walkthroughs;
}

// A headless scripted session on a fresh data folder, as the walkthrough tests run.
struct HeadlessRun {
    // Declared before the session so that it is destroyed after it: the folder is removed with
    // this object, and the session must be closed by then.
    std::optional<lk::TemporaryDataDir> data;
    std::unique_ptr<lk::Session> session;
    std::string error;

    // A failure leaves `session` null with the reason in `error`, so callers test `session` before
    // using the run. A null `timer` opens the session without the timing system.
    HeadlessRun(const fs::path& assets, FrameTimes* timer) {
        data = lk::TemporaryDataDir::create(&error);
        if (!data) return;
        lk::SessionConfig config;
        config.headless = true;
        config.scripted = true;
        config.assetDir = assets;
        config.dataDir = data->path();
        config.language = "en";
        session = lk::Session::open(config, error);
        // In the probe slot, after every system of each step: see FrameTimer.
        if (session && timer) session->engine().add(std::make_unique<FrameTimer>(*timer));
    }
};

// Plays one walkthrough in a session of its own. The session is closed on return, so the caller
// reads `timer` afterwards and must own it for longer than this call.
bool play(const fs::path& assets, const Walkthrough& w, FrameTimes* timer, std::string& error) {
    HeadlessRun run(assets, timer);
    if (!run.session) {
        error = run.error;
        return false;
    }
    lk::ScriptRunner runner(*run.session, w.file.string());
    lk::ScriptResult result = runner.run(w.script);
    // Each script judges its own log lines; the next starts with none kept.
    lk::log::clear();
    // Tested only after the log has been cleared, so a script that failed leaves no lines for the
    // next one to be judged by either.
    if (result != lk::ScriptResult::Passed) {
        error = "the walkthrough did not pass (its message is above)";
        return false;
    }
    return true;
}

// Goes on after a walkthrough that fails, so one run names each of them. Any failure makes the
// exit code 1, which peakOfChild() in the parent turns into "did not finish cleanly" instead of a
// memory figure.
int playAll(const Options& options) {
    std::optional<std::vector<Walkthrough>> walkthroughs = readWalkthroughs(options.walkthroughs);
    if (!walkthroughs) return 2;
    int failed = 0;
    for (const Walkthrough& w : *walkthroughs) {
        std::string error;
        if (!play(options.assets, w, nullptr, error)) {
            std::cerr << w.file.string() << ": " << error << "\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

// The floor for the memory row: it opens the same kind of session as the walkthroughs but requests
// no scene, so what it holds is the cost of the session itself.
int emptySession(const Options& options) {
    HeadlessRun run(options.assets, nullptr);
    if (!run.session) {
        std::cerr << "empty session: " << run.error << "\n";
        return 2;
    }
    for (int i = 0; i < kEmptyWarmUpFrames; ++i) run.session->frame();
    return 0;
}

// Runs this program again in `mode` and gives the child's peak resident set in KiB, so that
// what the table process itself holds does not count.
std::optional<long> peakOfChild(const char* mode, const Options& options, std::string& error) {
    // Kept as named strings because `args` holds bare pointers into them, which must stay valid
    // until the child has called execv.
    std::string assets = options.assets.string(), walkthroughs = options.walkthroughs.string();
    // execv needs the list to end with a null pointer. The number of runs is not passed on,
    // because neither child mode uses it.
    std::vector<const char*> args = {
        "bench_level_table",  mode,   "--assets", assets.c_str(), "--walkthroughs",
        walkthroughs.c_str(), nullptr};
    // Flushed before the fork so that what the parent has written comes out ahead of the child's
    // own messages, and no buffered text is copied into the child.
    std::cout.flush();
    std::cerr.flush();
    pid_t pid = fork();
    if (pid < 0) {
        error = std::string("cannot start a child: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (pid == 0) {
        // On Linux this path leads to the running program's own file, so it works from any working
        // directory and however the program was started. execv returns only when it has failed.
        execv("/proc/self/exe", const_cast<char* const*>(args.data()));
        std::fprintf(stderr, "bench_level_table: cannot run itself: %s\n", std::strerror(errno));
        // _exit ends the copied process without running the parent's exit handlers or flushing its
        // buffers a second time. The parent sees the non-zero status and reports the mode as not
        // finished.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of the one child waited for. getrusage for children would give the
    // largest of those finished so far, so the empty session, which runs second, would show the
    // walkthroughs' peak.
    if (wait4(pid, &status, 0, &usage) < 0) {
        error = std::string("cannot wait for the child: ") + std::strerror(errno);
        return std::nullopt;
    }
    // The exit status means something only when the child exited by itself, so that is tested
    // first; a child ended by a signal counts as a failure too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = std::string(mode) + " did not finish cleanly";
        return std::nullopt;
    }
    return usage.ru_maxrss;  // KiB on Linux
}

// A switch as the player meets it, from the request (which reads and checks the new scene's
// file) to the end of the frame that applies it. Both in milliseconds, medians over the runs.
struct SwitchFigure {
    // Wall-clock time taken here around the request and the frames after it, whereas `applyFrame`
    // comes from the timing system inside the engine. Both mean something only while `error` is
    // empty.
    double requestToApplied = 0;
    double applyFrame = 0;
    std::string error;
};

constexpr int kSceneFrameLimit = 10;

// Frames until the scene loads; false when it does not within the limit.
bool framesUntilLoaded(lk::Session& session) {
    // Compares the count of loads, not the scene's name, so loading the scene that is already
    // running is noticed too. It returns right after the frame that raised the count, so a clock
    // read next includes that frame and none after it.
    long long before = session.world().sceneLoadCount();
    for (int i = 0; i < kSceneFrameLimit; ++i) {
        session.frame();
        if (session.world().sceneLoadCount() != before) return true;
    }
    return false;
}

// Each run is a fresh session that has settled in `from`; the scene library's cache is then
// cleared, so `to` is read as on its first visit.
SwitchFigure measureSwitch(const fs::path& assets, const std::string& from, const std::string& to,
                           int runs) {
    // The first run that fails ends the measurement and sets `error`; times from earlier runs are
    // dropped, so a median never rests on fewer runs than asked for.
    SwitchFigure figure;
    std::vector<double> spans, applies;
    for (int run = 0; run < runs; ++run) {
        FrameTimes timer;
        HeadlessRun headless(assets, &timer);
        if (!headless.session) {
            figure.error = headless.error;
            return figure;
        }
        lk::Session& session = *headless.session;
        if (!session.requestScene(from) || !framesUntilLoaded(session)) {
            figure.error = from + " did not load";
            return figure;
        }
        // Frames that settle the scene before the clock starts, so work left over from loading it
        // is not charged to the switch.
        for (int i = 0; i < kEmptyWarmUpFrames; ++i) session.frame();
        // Done before the clock starts, so clearing is not part of the figure. Left out, a scene
        // already in the cache would not show the cost of reading its file.
        if (auto* scenes = session.world().service<lk::SceneService>()) {
            scenes->library().clearCache();
        }
        auto start = std::chrono::steady_clock::now();
        bool requested = session.requestScene(to);
        if (!requested || !framesUntilLoaded(session)) {
            figure.error = to + " did not load";
            return figure;
        }
        spans.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        // The switch recorded last is the one just made, since loading `from` came before it. The
        // timer counts in microseconds: 4200 becomes 4.2 ms.
        if (!timer.switches().empty())
            applies.push_back(timer.switches().back().microseconds / 1000);
        // The load count only tells that some scene was loaded; the name confirms it was the one
        // asked for. The clock has been read by now, so the check costs the figure nothing.
        if (session.world().sceneName() != to) {
            figure.error = "loaded " + session.world().sceneName() + " instead";
            return figure;
        }
    }
    figure.requestToApplied = lk::bench::median(spans);
    figure.applyFrame = lk::bench::median(applies);
    return figure;
}

// Each of the first four columns is as wide as its longest cell, header included, so the rows are
// all collected before anything is printed. The verdict comes last and needs no padding.
void printTable(const std::vector<Row>& rows, const std::vector<std::string>& notes) {
    Row header{"measure", "figure", "floor (same run)", "goal", "verdict"};
    std::size_t w[4] = {header.what.size(), header.figure.size(), header.floor.size(),
                        header.goal.size()};
    for (const Row& r : rows) {
        w[0] = std::max(w[0], r.what.size());
        w[1] = std::max(w[1], r.figure.size());
        w[2] = std::max(w[2], r.floor.size());
        w[3] = std::max(w[3], r.goal.size());
    }
    auto line = [&](const Row& r) {
        std::printf("%-*s  %-*s  %-*s  %-*s  %s\n", static_cast<int>(w[0]), r.what.c_str(),
                    static_cast<int>(w[1]), r.figure.c_str(), static_cast<int>(w[2]),
                    r.floor.c_str(), static_cast<int>(w[3]), r.goal.c_str(), r.verdict.c_str());
    };
    line(header);
    // The four widths, plus 8 for the four two-space gaps and 7 for the word "verdict".
    std::size_t total = w[0] + w[1] + w[2] + w[3] + 8 + 7;
    std::printf("%s\n", std::string(total, '-').c_str());
    for (const Row& r : rows) line(r);
    std::printf("\n");
    for (const std::string& note : notes) std::printf("* %s\n", note.c_str());
}

// Into every room from the main menu, and back to the menu from the first room.
std::vector<std::pair<std::string, std::string>> switchesOf(
    const std::vector<Walkthrough>& walkthroughs) {
    std::vector<std::pair<std::string, std::string>> switches;
    for (const Walkthrough& w : walkthroughs) {
        std::pair<std::string, std::string> step{kMenuScene, w.scene};
        // Skips walkthroughs without a scene, those that open in the menu itself, and rooms
        // already listed, so two scripts for one room give one switch. The pairs keep the order of
        // the sorted files.
        if (!w.scene.empty() && w.scene != kMenuScene &&
            std::find(switches.begin(), switches.end(), step) == switches.end()) {
            switches.push_back(step);
        }
    }
    if (!switches.empty()) {
        // Prefers the first room whose name begins with "Level" and falls back on the first pair.
        // Searching backwards from position 0 can match only at the start, so "Level3" fits and
        // "MyLevel3" does not. After menu to Shop and menu to Level3, the pair added is Level3 to
        // menu.
        auto level = std::find_if(switches.begin(), switches.end(), [](const auto& step) {
            return step.second.rfind("Level", 0) == 0;
        });
        switches.push_back(
            {(level != switches.end() ? *level : switches.front()).second, kMenuScene});
    }
    return switches;
}

// One windowed switch in a fresh session whose raster cache is `rasters`: from the request to
// the end of the frame that applies it, which draws the new room. Milliseconds, or nothing
// with `error` set.
std::optional<double> timeWindowSwitch(const Options& options, const fs::path& rasters,
                                       const std::string& from, const std::string& to,
                                       std::string& error) {
    // A fresh data folder for each call, declared before the session so that it is removed after
    // it. Only `rasters`, which belongs to the caller, carries anything from the cold switch to
    // the warm one.
    std::optional<lk::TemporaryDataDir> data = lk::TemporaryDataDir::create(&error);
    if (!data) return std::nullopt;
    lk::SessionConfig config;
    config.headless = false;
    config.scripted = true;
    config.assetDir = options.assets;
    config.dataDir = data->path();
    config.language = "en";
    config.rasterCache = rasters;
    std::unique_ptr<lk::Session> session = lk::Session::open(config, error);
    if (!session) return std::nullopt;
    if (!session->requestScene(from) || !framesUntilLoaded(*session)) {
        error = from + " did not load";
        return std::nullopt;
    }
    // These frames draw the scene being left, so its own pictures are dealt with before the clock
    // starts.
    for (int i = 0; i < kWindowSettleFrames; ++i) session->frame();
    auto start = std::chrono::steady_clock::now();
    if (!session->requestScene(to) || !framesUntilLoaded(*session)) {
        error = to + " did not load";
        return std::nullopt;
    }
    // The clock is read before the log is cleared and the session closed, so neither is part of
    // the figure.
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    lk::log::clear();
    return ms;
}

// Every switch in a window (run under a virtual display by bench/bench_table.sh): cold, with
// an empty raster cache, then warm, a fresh session over the cache the cold one filled.
int windowSwitches(const Options& options) {
    std::optional<std::vector<Walkthrough>> walkthroughs = readWalkthroughs(options.walkthroughs);
    if (!walkthroughs) return 2;
    std::vector<Row> rows;
    // A switch that fails gets a row with its reason and the rest are still measured, but the exit
    // code becomes 1. A missed goal does not change it.
    bool measured = true;
    for (const auto& [from, to] : switchesOf(*walkthroughs)) {
        std::vector<double> cold, warm;
        std::string error;
        for (int run = 0; run < options.runs && error.empty(); ++run) {
            // A new folder for each run: with one shared by the runs, only the first cold switch
            // would find the cache empty.
            std::optional<lk::TemporaryDataDir> rasters = lk::TemporaryDataDir::create(&error);
            if (!rasters) break;
            // The cold switch has to come first, as it fills the cache that the warm one reads. If
            // it fails, the warm one is not tried and `error` keeps the cold one's reason.
            std::optional<double> c = timeWindowSwitch(options, rasters->path(), from, to, error);
            std::optional<double> w =
                c ? timeWindowSwitch(options, rasters->path(), from, to, error) : std::nullopt;
            if (!c || !w) break;
            // Stored only when both succeeded, so the cold and warm medians cover the same runs.
            cold.push_back(*c);
            warm.push_back(*w);
        }
        std::string what = "window switch " + from + " -> " + to;
        if (!error.empty()) {
            measured = false;
            rows.push_back({what, "not measured: " + error, "", "", ""});
            continue;
        }
        double coldMs = lk::bench::median(cold), warmMs = lk::bench::median(warm);
        rows.push_back({what + " (cold)", fixed(coldMs, 2) + " ms", "",
                        "<= " + fixed(kWindowSwitchColdGoalMs, 0) + " ms",
                        verdict(coldMs <= kWindowSwitchColdGoalMs)});
        rows.push_back({what + " (warm)", fixed(warmMs, 2) + " ms", "",
                        "<= " + fixed(kWindowSwitchWarmGoalMs, 1) + " ms",
                        verdict(warmMs <= kWindowSwitchWarmGoalMs)});
    }
    printTable(rows, {"window switch: from the request to the end of the frame that applies it "
                      "and draws the new room, in a 540 x 900 window, median of " +
                      std::to_string(options.runs) +
                      " fresh sessions each settled in the scene left; cold starts with an "
                      "empty raster cache, warm is a fresh session over the cache the cold "
                      "one filled (the scene file is read afresh in both)."});
    return measured ? 0 : 1;
}

// Measures in this process first: the empty session, each room's frames, then the switches. The
// memory peaks come from child processes, and the window figures are only taken over from the
// options. Nothing is printed until the end, because the column widths depend on the rows.
int table(const Options& options) {
    std::optional<std::vector<Walkthrough>> walkthroughs = readWalkthroughs(options.walkthroughs);
    if (!walkthroughs) return 2;
    std::vector<Row> rows;
    std::vector<std::string> notes;

    // The empty frame: a session with no scene, timed as the rooms are. Opening it also
    // registers the component types that reading scene files needs.
    FrameTimes emptyTimer;
    // Writes its times into `emptyTimer`, which is declared first and so outlives it. The session
    // stays open until table() returns, which keeps the registered types at hand for the floors
    // measured below.
    HeadlessRun empty(options.assets, &emptyTimer);
    if (!empty.session) {
        std::cerr << "bench_level_table: cannot open a session: " << empty.error << "\n";
        return 2;
    }
    for (int i = 0; i < kEmptyWarmUpFrames + kEmptyFrames; ++i) empty.session->frame();
    // 2060 frames are run and the first 60 times skipped, which leaves 2000. The timer must have
    // recorded at least the warm-up frames, or the starting point would lie past the end.
    std::vector<double> emptyFrames(emptyTimer.frames().begin() + kEmptyWarmUpFrames,
                                    emptyTimer.frames().end());
    const std::string emptyFigure = "empty " + fixed(lk::bench::median(emptyFrames), 1) + " / " +
                                    fixed(lk::bench::percentile(emptyFrames, 0.99), 1) + " us";

    std::map<std::string, lk::bench::LoadFloor> loadFloors;
    // Measures a scene's floor when it is first asked for and keeps it. The reference it returns
    // stays valid while more scenes are added, because std::map does not move its elements.
    auto loadFloorOf = [&](const std::string& scene) -> const lk::bench::LoadFloor& {
        auto found = loadFloors.find(scene);
        if (found == loadFloors.end()) {
            found = loadFloors
                        .emplace(scene,
                                 lk::bench::measureLoadFloor(options.assets, scene, options.runs))
                        .first;
        }
        return found->second;
    };
    auto floorText = [&](const std::string& scene) {
        const lk::bench::LoadFloor& f = loadFloorOf(scene);
        // A floor that could not be measured shows its reason in its own column, and the switch
        // beside it is still judged, since its goal is a fixed time.
        if (!f.ok) return "n/a (" + f.error + ")";
        return "parse+raster " + fixed(f.milliseconds, 2) + " ms (parse " +
               fixed(f.parseMilliseconds, 2) + "; " + std::to_string(f.sprites) + " sprites)";
    };

    bool allPlayed = true;
    for (const Walkthrough& w : *walkthroughs) {
        std::vector<double> frames;
        std::string error;
        for (int run = 0; run < options.runs && error.empty(); ++run) {
            FrameTimes timer;
            if (!play(options.assets, w, &timer, error)) break;
            // Frames of the separate plays go into one pool, so the figures are taken over single
            // frames and not over medians of runs: five plays of 400 frames give 2000 samples, and
            // a longer play weighs more.
            frames.insert(frames.end(), timer.frames().begin(), timer.frames().end());
        }
        std::string what = "frame " + w.label + " (" + (w.scene.empty() ? "-" : w.scene) + ")";
        if (!error.empty()) {
            // Makes the exit code 1 while the rest of the table is still filled in. Frames from
            // plays that did pass are dropped with the row.
            allPlayed = false;
            rows.push_back({what, "not measured: " + error, emptyFigure, "", ""});
            continue;
        }
        double med = lk::bench::median(frames);
        rows.push_back({what,
                        fixed(med, 1) + " / " + fixed(lk::bench::percentile(frames, 0.99), 1) +
                            " us (" + std::to_string(frames.size()) + " frames)",
                        emptyFigure, "median <= " + fixed(kFrameGoalUs, 0) + " us",
                        verdict(med <= kFrameGoalUs)});
    }

    // Into every room from the main menu, and back to the menu from the first room.
    std::vector<std::pair<std::string, std::string>> switches = switchesOf(*walkthroughs);
    for (const auto& [from, to] : switches) {
        std::string what = "switch " + from + " -> " + to;
        SwitchFigure f = measureSwitch(options.assets, from, to, options.runs);
        if (!f.error.empty()) {
            rows.push_back({what, "not measured: " + f.error, floorText(to), "", ""});
            continue;
        }
        rows.push_back(
            {what,
             fixed(f.requestToApplied, 2) + " ms (apply frame " + fixed(f.applyFrame, 2) + ")",
             floorText(to), "<= " + fixed(kSwitchGoalMs, 0) + " ms",
             verdict(f.requestToApplied <= kSwitchGoalMs)});
    }

    std::string error;
    std::optional<long> walkKiB = peakOfChild("--play-all", options, error);
    // Started only when the first child succeeded. Both write to the same `error`, so the row
    // below shows the reason of whichever failed.
    std::optional<long> emptyKiB =
        walkKiB ? peakOfChild("--empty-session", options, error) : std::nullopt;
    if (walkKiB && emptyKiB) {
        double m = mib(static_cast<double>(*walkKiB));
        rows.push_back({"peak memory, all walkthroughs headless", fixed(m, 1) + " MiB",
                        "empty session " + fixed(mib(static_cast<double>(*emptyKiB)), 1) + " MiB",
                        "< " + fixed(kHeadlessMemoryGoalMiB, 0) + " MiB",
                        verdict(m < kHeadlessMemoryGoalMiB)});
    } else {
        rows.push_back(
            {"peak memory, all walkthroughs headless", "not measured: " + error, "", "", ""});
    }

    const std::string startupWhat = "start-up to first main-menu frame (window)";
    if (options.startupMs && options.startupFloorMs) {
        // A start of 300 ms over a floor of 200 ms is x1.50 and just meets the goal. A floor of
        // zero cannot be divided by: the ratio is then printed as 0, and the verdict says why
        // instead of counting it as met.
        double ratio =
            *options.startupFloorMs > 0 ? *options.startupMs / *options.startupFloorMs : 0;
        rows.push_back({startupWhat,
                        fixed(*options.startupMs, 0) + " ms (x" + fixed(ratio, 2) + ")",
                        "SDL floor " + fixed(*options.startupFloorMs, 0) + " ms",
                        "<= " + fixed(kStartupGoalRatio, 1) + " x floor",
                        *options.startupFloorMs > 0 ? verdict(ratio <= kStartupGoalRatio)
                                                    : "floor took no time"});
    } else {
        // The note is joined on with nothing between, so it has to bring its own space or
        // punctuation.
        rows.push_back({startupWhat, "not measured" + options.windowNote, "", "", ""});
    }
    const std::string windowWhat = "peak memory, windowed main menu";
    if (options.windowKiB && options.windowFloorKiB) {
        double m = mib(*options.windowKiB), f = mib(*options.windowFloorKiB);
        // The goal moves with the floor: a floor of 25 MiB allows the game 55.
        rows.push_back({windowWhat, fixed(m, 1) + " MiB", "SDL floor " + fixed(f, 1) + " MiB",
                        "<= floor + " + fixed(kWindowMemoryGoalMiB, 0) + " MiB",
                        verdict(m <= f + kWindowMemoryGoalMiB)});
    } else {
        rows.push_back({windowWhat, "not measured" + options.windowNote, "", "", ""});
    }

    // The notes take their counts from the options and constants used above, so the text follows
    // when those change. What is timed is written out in words, though, and has to be changed by
    // hand along with the measuring code.
    notes.push_back("frame: median / 99th percentile over every frame of " +
                    std::to_string(options.runs) +
                    " plays of the walkthrough, each in a fresh headless session (scene-change "
                    "frames included); timed inside the engine's frame from a system attached "
                    "last, so the posted-work step of the other systems is left out.");
    notes.push_back("empty: a headless session with no scene, " + std::to_string(kEmptyFrames) +
                    " frames after " + std::to_string(kEmptyWarmUpFrames) + " of warm-up.");
    notes.push_back(
        "switch: from the request (which reads and checks the scene file, cache cleared) to the "
        "end of the frame that applies it, median of " +
        std::to_string(options.runs) +
        " fresh headless sessions settled in the scene left; \"apply frame\" is that frame "
        "alone. Headless frames draw with the null renderer, so a switch rasterises nothing; "
        "the floor reads and checks the scene file (cache cleared) and rasterises every sprite "
        "its fields name at natural size in a fresh offscreen back end.");
    notes.push_back(
        "peak memory: maximum resident set of a child process that plays every "
        "walkthrough once, one fresh session after another; the floor is a child "
        "that only opens a session and runs " +
        std::to_string(kEmptyWarmUpFrames) + " empty frames.");
    notes.push_back(
        "start-up and windowed memory: bench/startup.sh and /usr/bin/time under a "
        "virtual display (see bench/bench_table.sh); medians of its runs.");
    printTable(rows, notes);
    return allPlayed ? 0 : 1;
}

}  // namespace

// Exit code 2 stands for a command line it cannot use, and also for walkthroughs that cannot be
// read or a session that cannot be opened in table() and emptySession().
int main(int argc, char** argv) {
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        usage();
        return 2;
    }
    // There is no default case, so a compiler that warns about unhandled enum values points here
    // when a mode is added. Table leaves the switch and runs below, which gives main() a return on
    // its last path.
    switch (options->mode) {
        case Options::Mode::PlayAll:
            return playAll(*options);
        case Options::Mode::EmptySession:
            return emptySession(*options);
        case Options::Mode::WindowSwitches:
            return windowSwitches(*options);
        case Options::Mode::Table:
            break;
    }
    return table(*options);
}
