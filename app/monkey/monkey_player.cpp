// Plays random gestures frame by frame, exactly as a play script would, and watches the game.
#include "app/monkey/monkey_player.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "app/monkey/expected_errors.h"
#include "app/monkey/monkey_events.h"
#include "app/runner/script_runner.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/box_collider.h"
#include "game/flow/scenes_manager.h"

// Present only in a sanitized build: lets a crash report of a sanitizer end with ours.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace lk {
namespace {

using Clock = std::chrono::steady_clock;
using script::Command;
using script::CommandKind;

// A finished frame is held against this limit by Monkey::frame(), one still running by HangWatch,
// so changing it moves both; the texts that say 2 s do not follow it.
constexpr double kHangSeconds = 2.0;
// Frames above this are counted and printed in the summaries, but they fail nothing.
constexpr double kSlowSeconds = 0.05;
// Frames allowed for a requested scene to load. The one extra frame after the load comes on top,
// so a load that shows up in the tenth frame plays 11 in all.
constexpr int kSceneFrameLimit = 10;
// An object count whose lowest value rises in every one of this many windows in a row is
// growing without bound: a scene that settles comes back down at least once in that time.
constexpr int kGrowthWindowEvents = 200;
// Judging 15 rises takes 16 window lows, so with windows of 200 gestures the earliest failure
// comes after 3200 gestures within one scene load.
constexpr int kGrowthWindows = 15;

// What a crash, a sanitizer report or a hang prints, kept in plain memory so that a signal
// handler or another thread can write it without allocating. Only the main thread changes it,
// and only between frames.
constexpr int kKeptEvents = 50;
// These sizes include the terminating zero: a header keeps at most 511 characters and a gesture's
// script text at most 1023; copyText() cuts the rest.
constexpr std::size_t kHeaderBytes = 512;
constexpr std::size_t kStartBytes = 256;
constexpr std::size_t kEventBytes = 1024;

// A ring of gestures with static storage, so it starts zeroed: no gestures, nothing reported, no
// frame running. Monkey fills it through keep(), and writeLastEvents() reads it from whichever
// thread or handler reports the failure.
struct LastEvents {
    char header[kHeaderBytes];
    // The scene and tilt before each kept gesture, so the script can start at the oldest.
    char start[kKeptEvents][kStartBytes];
    char event[kKeptEvents][kEventBytes];
    // Slot the next gesture goes to. Once count has reached kKeptEvents this is also the oldest
    // slot, the one to be overwritten.
    int next;
    int count;
    // Goes from false to true once and is not cleared, so a process prints at most one report.
    std::atomic<bool> reported;
    // Set after the last visit has passed. A report after that, such as one a sanitizer makes at
    // exit, prints the header but no gestures, since no single gesture led to it.
    std::atomic<bool> finished;
    // Nanoseconds of the steady clock when the running frame began; 0 between frames.
    std::atomic<long long> frameStart;
};

LastEvents gLast;

// Cuts text that does not fit and ends it with a zero in every case, which the strlen() in
// writeAll() relies on. The size must be at least 1, or size - 1 wraps around.
void copyText(char* to, std::size_t size, const std::string& from) {
    std::size_t n = std::min(size - 1, from.size());
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

// write() may take only part of the text, so the loop goes on from where it stopped. An error or a
// zero result ends it, because a failing report has nowhere else to go.
void writeAll(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t written = ::write(STDERR_FILENO, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Async-signal-safe: plain writes of the kept text.
void writeLastEvents(const char* reason) {
    writeAll("monkey: FAILED: ");
    writeAll(reason);
    writeAll("\n");
    writeAll(gLast.header);
    if (gLast.finished.load()) return;
    writeAll("monkey: the last gestures as a play script:\n");
    // Adding kKeptEvents keeps the left side of the remainder from going negative. With 3 kept and
    // next at 3 the oldest is slot 0; with 50 kept and next at 7 it is (7 - 50 + 50) % 50 = 7.
    int oldest = (gLast.next - gLast.count + kKeptEvents) % kKeptEvents;
    // Only the oldest gesture needs its starting scene and tilt; the later ones follow from
    // playing those before them.
    if (gLast.count > 0) writeAll(gLast.start[oldest]);
    for (int i = 0; i < gLast.count; ++i) writeAll(gLast.event[(oldest + i) % kKeptEvents]);
    writeAll("monkey: end of play script\n");
}

// The exchange returns the old value, so exactly one caller gets true even when a crash, the hang
// watch and run() arrive together. An abort that follows a sanitizer report therefore prints no
// second one.
bool claimReport() {
    return !gLast.reported.exchange(true);
}

extern "C" void onSanitizerDeath() {
    if (claimReport()) writeLastEvents("a sanitizer report (above)");
}

extern "C" void onFatalSignal(int signal) {
    if (claimReport()) writeLastEvents(signal == SIGABRT ? "the game aborted" : "the game crashed");
    // SA_RESETHAND has put the default action back by now, so raising the signal again ends the
    // process by that signal, and the parent sees the real cause instead of a normal exit.
    std::raise(signal);
}

void installCrashReports() {
    // The function is declared weak, so its address is null when no sanitizer is linked in. It
    // must be tested before the call.
    bool sanitized = __sanitizer_set_death_callback != nullptr;
    if (sanitized) __sanitizer_set_death_callback(onSanitizerDeath);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&action.sa_mask);
    // A sanitizer reports bad memory access itself; a failed assert aborts in every build.
    sigaction(SIGABRT, &action, nullptr);
    if (!sanitized) {
        for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(s, &action, nullptr);
    }
}

// Uses the steady clock, as the watch subtracts two of these readings; a change of the wall clock
// must not look like a hang.
long long nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// Ends the process when one frame runs past the hang limit: it may never return.
class HangWatch {
public:
    HangWatch() : thread_([this] { watch(); }) {}
    // stop_ is set under the lock so that the watch cannot test it, miss the change and then sleep
    // through the notification. The join comes last because the thread uses the members until it
    // returns.
    ~HangWatch() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Wakes every 50 ms to look at the running frame, so a hang is reported soon after 2 s.
        // The predicate ends the wait as soon as stop_ is set.
        while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; })) {
            long long started = gLast.frameStart.load();
            // Zero means the main thread is between frames, where it may be changing the kept
            // gestures; nothing is timed or printed then.
            if (started == 0) continue;
            double seconds = static_cast<double>(nowNanos() - started) / 1e9;
            if (seconds > kHangSeconds && claimReport()) {
                writeLastEvents("a frame has run for over 2 s (a hang)");
                // The main thread is still inside the frame, so an ordinary exit would run
                // destructors of objects it is using. _Exit ends the process without them and
                // hands over the failure code.
                std::_Exit(static_cast<int>(MonkeyResult::Failed));
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    // Declared last on purpose: members are initialised in order of declaration, and the thread
    // uses the mutex, the condition variable and stop_ as soon as it starts.
    std::thread thread_;
};

// Error lines as they are written; ordinary lines are not looked at.
class ErrorTap {
public:
    // The sink holds a pointer to this object, so it must be replaced before the object goes away;
    // the destructor does that. The mutex guards pending_ between the sink and take().
    ErrorTap() {
        log::setSink([this](log::Level level, std::string_view text) {
            if (level != log::Level::Error) return;
            std::lock_guard<std::mutex> lock(mutex_);
            pending_.emplace_back(text);
        });
    }
    ~ErrorTap() {
        log::setSink([](log::Level level, std::string_view text) {
            if (level == log::Level::Error) std::cerr << text << "\n";
        });
    }
    // Hands over the lines gathered since the last call and leaves the list empty, so each line is
    // judged once.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(pending_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::string> pending_;
};

std::string fixed(double value, int decimals) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

std::string scriptText(const std::vector<Command>& commands) {
    std::string text;
    for (const Command& c : commands) text += script::describe(c) + "\n";
    return text;
}

struct VisitFigures {
    long long events = 0;
    long long frames = 0;
    long long slowFrames = 0;
    double longestFrame = 0;
    // Starts at the largest value so that the first count replaces it. The summary prints 0 if it
    // is still there, as when a visit ends before any gesture.
    std::size_t fewestObjects = SIZE_MAX;
    std::size_t mostObjects = 0;
    long long expectedErrors = 0;
    bool capped = false;
    std::vector<std::string> scenesSeen;
};

// Plays the visits one after the other. For each gesture visit() gathers targets, keeps the script
// text, plays the commands and then runs the checks; a check reports through fail(), and the loops
// stop once failure_ is set.
class Monkey {
public:
    Monkey(Session& session, const MonkeySettings& settings)
        : session_(session),
          settings_(settings),
          events_(settings.seed),
          sceneTable_(ScenesManager::levelAssociation().begin(),
                      ScenesManager::levelAssociation().end()) {}

    MonkeyResult run();

private:
    bool visit(const std::string& scene);
    void play(const Command& c);
    void frames(int count);
    void frame();
    bool loadScene(const std::string& name);
    std::vector<Vec2> aims();
    // Keeps a gesture for the report; `start` is the script that sets the game up for it.
    void keep(const std::vector<Command>& commands, const std::string& start);
    void checkErrors();
    void checkObjects(VisitFigures& figures);
    // The first reason wins: later errors are often consequences of it, and the report has room
    // for one.
    void fail(const std::string& reason) {
        if (failure_.empty()) failure_ = reason;
    }
    void noteScene(VisitFigures& figures);

    Session& session_;
    const MonkeySettings& settings_;
    MonkeyEvents events_;
    // Every scene a door can lead to; a build may lack any of them.
    std::vector<std::string> sceneTable_;
    ErrorTap errors_;
    std::optional<std::ofstream> replay_;
    std::string failure_;
    std::map<std::string, long long> expectedSeen_;
    long long totalSlow_ = 0;
    long long totalEvents_ = 0;
    // Points at the local figures of the running visit() and is null outside it, so frame() and
    // checkErrors() test it before counting.
    VisitFigures* figures_ = nullptr;
    // The world's load count when noteScene() last looked. It tells a reload of the same scene
    // from no change, which the name alone could not.
    long long sceneLoads_ = 0;
    // The lowest object count of each growth window since the scene last loaded.
    std::vector<std::size_t> windowLows_;
    std::size_t windowLow_ = SIZE_MAX;
    int windowEvents_ = 0;
};

// The watch catches a frame that never returns; the check at the end catches one that does return
// but took too long, for example 2.02 s when the watch happened to look at 1.99 s.
void Monkey::frame() {
    Clock::time_point begin = Clock::now();
    gLast.frameStart.store(nowNanos());
    session_.frame();
    gLast.frameStart.store(0);
    double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    if (figures_) {
        ++figures_->frames;
        figures_->longestFrame = std::max(figures_->longestFrame, seconds);
        if (seconds > kSlowSeconds) ++figures_->slowFrames;
    }
    if (seconds > kSlowSeconds) ++totalSlow_;
    if (seconds > kHangSeconds) fail("a frame took " + fixed(seconds, 2) + " s (a hang)");
}

void Monkey::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

bool Monkey::loadScene(const std::string& name) {
    // As the script runner does: until the request is carried out, then one whole frame more.
    World& world = session_.world();
    if (!session_.requestScene(name)) return false;
    // The request is carried out during a later frame, so the load shows as a change from this
    // count.
    long long before = world.sceneLoadCount();
    for (int i = 0; i < kSceneFrameLimit; ++i) {
        frame();
        if (world.sceneLoadCount() != before) {
            frame();
            return true;
        }
    }
    return false;
}

// Each command plays the frames the script runner gives it, so the printed script replays.
void Monkey::play(const Command& c) {
    ScriptedInputSource& in = session_.scriptedInput();
    switch (c.kind) {
        // A tap takes two frames, one with the finger down and one with it up, so the game sees
        // both states.
        case CommandKind::Tap:
            in.fingerDown(0, *c.target.point);
            frame();
            in.fingerUp(0, *c.target.point);
            frame();
            return;
        case CommandKind::Press:
            in.fingerDown(c.finger, *c.target.point);
            frame();
            return;
        case CommandKind::Move:
            in.fingerMove(c.finger, *c.target.point);
            frame();
            return;
        case CommandKind::Release:
            if (c.target.point) {
                in.fingerUp(c.finger, *c.target.point);
            } else {
                in.fingerUp(c.finger);
            }
            frame();
            return;
        case CommandKind::Drag:
        case CommandKind::Swipe: {
            Vec2 from = *c.target.point;
            Vec2 to = c.kind == CommandKind::Drag ? *c.to.point
                                                  : script::swipeEnd(from, c.direction, c.pixels);
            // The move count comes from the script module, and the whole drag takes that many
            // frames plus one for the press and one for the release.
            int moves = script::dragMoveFrames(c.kind == CommandKind::Drag ? c.seconds
                                                                           : script::kSwipeSeconds);
            in.fingerDown(0, from);
            frame();
            for (int k = 1; k <= moves; ++k) {
                // Equal steps along the line: with 4 moves the finger is at 1/4, 2/4, 3/4 and then
                // exactly at the end point, where it is also lifted.
                in.fingerMove(0, from + (to - from) * (static_cast<float>(k) / moves));
                frame();
            }
            in.fingerUp(0, to);
            frame();
            return;
        }
        case CommandKind::Key:
            // A key command without an edge is a full stroke: both blocks run, down then up, over
            // two frames. With an edge, one block runs and takes one frame.
            if (!c.edge || *c.edge == script::KeyEdge::Down) {
                in.keyDown(engineKey(c.key));
                frame();
            }
            if (!c.edge || *c.edge == script::KeyEdge::Up) {
                in.keyUp(engineKey(c.key));
                frame();
            }
            return;
        case CommandKind::Tilt:
            // Sets the reading without playing a frame; the next command that plays one delivers
            // it.
            in.setAcceleration(c.tilt);
            return;
        case CommandKind::Frames:
            frames(c.frames);
            return;
        default:
            assert(false && "the random player makes only input commands");
            return;
    }
}

std::vector<Vec2> Monkey::aims() {
    World& world = session_.world();
    // An object can carry several colliders, even of both kinds; the set gives it one aim point,
    // so it is not picked more often for that.
    std::set<SceneObject*> objects;
    for (Collider2D* c : world.findAll<Collider2D>()) {
        if (c->isActiveAndEnabled()) objects.insert(&c->object());
    }
    for (BoxCollider* c : world.findAll<BoxCollider>()) {
        if (c->isActiveAndEnabled()) objects.insert(&c->object());
    }
    std::vector<Vec2> points;
    for (SceneObject* o : objects) {
        std::optional<Vec2> p = session_.screenPointOf(*o);
        // Off the view nothing can be touched; the set's order is by address, so sort below.
        if (p && p->x >= 0 && p->x < 540 && p->y >= 0 && p->y < 900) points.push_back(*p);
    }
    // Addresses differ from run to run; the gestures must not.
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return points;
}

void Monkey::keep(const std::vector<Command>& commands, const std::string& start) {
    std::string text = scriptText(commands);
    if (replay_) {
        *replay_ << text;
        // Flushed before the gesture plays; text left in the stream's buffer would be lost if the
        // gesture ended the process.
        replay_->flush();
    }
    // The slot is filled before next and count move on, and before the gesture plays, so a crash
    // inside it finds its script already in the ring.
    copyText(gLast.start[gLast.next], kStartBytes, start);
    copyText(gLast.event[gLast.next], kEventBytes, text);
    gLast.next = (gLast.next + 1) % kKeptEvents;
    gLast.count = std::min(gLast.count + 1, kKeptEvents);
}

void Monkey::checkErrors() {
    for (const std::string& line : errors_.take()) {
        const char* expected = expectedErrorMatching(line);
        // Asked only when the list of expected errors has no match: a door may lead to a scene
        // from the table that this build does not hold.
        if (!expected && isMissingFromBuild(line, settings_.buildScenes, sceneTable_)) {
            expected = "a level this build does not hold";
        }
        if (expected) {
            ++expectedSeen_[expected];
            if (figures_) ++figures_->expectedErrors;
        } else {
            fail("an error line no gesture should cause: " + line);
        }
    }
}

void Monkey::noteScene(VisitFigures& figures) {
    World& world = session_.world();
    // Compares load counts, so going from a scene back into the same one also starts the growth
    // windows afresh.
    if (world.sceneLoadCount() == sceneLoads_) return;
    sceneLoads_ = world.sceneLoadCount();
    const std::string& name = world.sceneName();
    if (std::find(figures.scenesSeen.begin(), figures.scenesSeen.end(), name) ==
        figures.scenesSeen.end()) {
        figures.scenesSeen.push_back(name);
    }
    // A new scene brings its own objects: growth is judged within one scene.
    windowLows_.clear();
    windowLow_ = SIZE_MAX;
    windowEvents_ = 0;
    if (replay_) *replay_ << "# the game went to scene " << name << "\n";
}

void Monkey::checkObjects(VisitFigures& figures) {
    std::size_t count = session_.world().objectCount();
    figures.fewestObjects = std::min(figures.fewestObjects, count);
    figures.mostObjects = std::max(figures.mostObjects, count);
    windowLow_ = std::min(windowLow_, count);
    // A window closes with its 200th gesture; until then only its lowest count is updated.
    if (++windowEvents_ < kGrowthWindowEvents) return;
    windowLows_.push_back(windowLow_);
    windowLow_ = SIZE_MAX;
    windowEvents_ = 0;
    if (windowLows_.size() <= static_cast<std::size_t>(kGrowthWindows)) return;
    // Takes the newest 16 lows: with 16 stored, first is 0 and the loop compares 15 neighbouring
    // pairs. One low that is equal to or below the one before it ends the check without a failure.
    std::size_t first = windowLows_.size() - kGrowthWindows - 1;
    for (std::size_t i = first + 1; i < windowLows_.size(); ++i) {
        if (windowLows_[i] <= windowLows_[i - 1]) return;
    }
    fail("the object count only grows: its lowest value rose in each of the last " +
         std::to_string(kGrowthWindows) + " windows of " + std::to_string(kGrowthWindowEvents) +
         " gestures, from " + std::to_string(windowLows_[first]) + " to " +
         std::to_string(windowLows_.back()));
}

bool Monkey::visit(const std::string& scene) {
    VisitFigures figures;
    figures_ = &figures;
    // Shared by both command lines in the header, because a rerun and a script replay each need
    // the same seed and advertisement setting.
    const std::string seed =
        " --seed " + std::to_string(settings_.seed) + (settings_.ads ? " --ads" : "");
    std::string header = "monkey: seed " + std::to_string(settings_.seed) + ", visit of " + scene +
                         "; rerun: latchkey --headless --monkey " +
                         std::to_string(settings_.eventsPerScene) + seed + " --scene " + scene +
                         "; the script below plays with latchkey --headless" + seed +
                         " --script FILE\n";
    copyText(gLast.header, kHeaderBytes, header);

    Command load;
    load.kind = CommandKind::Scene;
    load.name = scene;
    // The load is kept like a gesture, with no start text because its own line already names the
    // scene.
    keep({load}, "");
    Clock::time_point begin = Clock::now();
    // A failed load does not return at once: the error lines it caused are still collected, and
    // the loop below does not start because failure_ is set.
    if (!loadScene(scene)) fail("the scene " + scene + " did not load within 10 frames");
    noteScene(figures);
    checkErrors();
    for (long long i = 0; i < settings_.eventsPerScene && failure_.empty(); ++i) {
        double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
        // The time limit is tested between gestures, so a visit can run over by the length of one
        // gesture.
        if (settings_.secondsPerScene > 0 && elapsed >= settings_.secondsPerScene) {
            figures.capped = true;
            break;
        }
        // Built before the gesture is chosen, so it describes the state the gesture starts from.
        // The game may have changed scene by itself, hence the world's current name and not the
        // visit's.
        std::string start = "scene " + session_.world().sceneName() + "\n";
        Vec3 tilt = events_.tiltReading();
        // A reading of (0, 0, -1) is left out of the start text; any other is written as a tilt
        // line.
        if (tilt.x != 0 || tilt.y != 0 || tilt.z != -1) {
            Command reading;
            reading.kind = CommandKind::Tilt;
            reading.tilt = tilt;
            start += script::describe(reading) + "\n";
        }
        std::vector<Command> gesture = events_.next(aims());
        keep(gesture, start);
        for (const Command& c : gesture) play(c);
        ++figures.events;
        ++totalEvents_;
        // Errors come first, so that a fault is reported before anything else. The scene is noted
        // before the objects are counted, so that a new scene's first count opens a new window.
        checkErrors();
        noteScene(figures);
        checkObjects(figures);
    }
    double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    std::cout << "monkey: " << scene << ": " << figures.events << " events, " << figures.frames
              << " frames in " << fixed(seconds, 1) << " s ("
              << fixed(static_cast<double>(figures.events) / std::max(seconds, 1e-9), 0)
              << " events/s)" << (figures.capped ? ", stopped at the time limit" : "")
              << "; slow frames over 50 ms: " << figures.slowFrames << " (longest "
              << fixed(figures.longestFrame, 3) << " s); objects "
              << (figures.fewestObjects == SIZE_MAX ? 0 : figures.fewestObjects) << ".."
              << figures.mostObjects << "; expected error lines: " << figures.expectedErrors
              << "; scenes played:";
    for (const std::string& s : figures.scenesSeen) std::cout << " " << s;
    std::cout << std::endl;
    // The figures are a local of this function, so the pointer must not outlive it.
    figures_ = nullptr;
    return failure_.empty();
}

// Stops at the first visit that fails. The replay file is opened before anything plays, so a path
// that cannot be written ends the run with BadSetup and no gestures.
MonkeyResult Monkey::run() {
    if (settings_.replayFile) {
        replay_.emplace(*settings_.replayFile);
        if (!*replay_) {
            std::cerr << "monkey: cannot write " << settings_.replayFile->string() << "\n";
            return MonkeyResult::BadSetup;
        }
        *replay_ << "# Random play, seed " << settings_.seed
                 << ": play with latchkey --headless --seed " << settings_.seed
                 << (settings_.ads ? " --ads" : "") << " --script FILE\n";
    }
    for (const std::string& scene : settings_.scenes) {
        if (!visit(scene)) {
            char reason[kHeaderBytes];
            copyText(reason, sizeof reason, failure_);
            if (claimReport()) writeLastEvents(reason);
            std::cerr << "monkey: slow frames over 50 ms: " << totalSlow_ << std::endl;
            return MonkeyResult::Failed;
        }
    }
    gLast.finished.store(true);
    std::cout << "monkey: passed: seed " << settings_.seed << ", " << settings_.scenes.size()
              << " scenes, " << totalEvents_ << " events, slow frames over 50 ms: " << totalSlow_
              << "\n";
    for (const auto& [text, count] : expectedSeen_) {
        std::cout << "monkey: expected error line \"" << text << "\": " << count << " times\n";
    }
    return MonkeyResult::Passed;
}

}  // namespace

// If the directory cannot be opened the error code takes the failure, the loop has nothing to
// visit and the list comes back empty. Sorting is needed because directory order is unspecified.
std::vector<std::string> sceneNamesIn(const std::filesystem::path& assetDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(assetDir / "scenes", ec)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

MonkeyResult playMonkey(Session& session, const MonkeySettings& settings) {
    installCrashReports();
    // Destroyed after the monkey, as locals go in reverse order, so frames stay watched for as
    // long as the monkey exists.
    HangWatch watch;
    Monkey monkey(session, settings);
    return monkey.run();
}

}  // namespace lk
