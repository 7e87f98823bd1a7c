// The latchkey binary: the desktop game, or a play script, in the window or headless.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/command_line.h"
#include "app/monkey/monkey_player.h"
#include "app/recorder/play_recording.h"
#include "app/runner/script_runner.h"
#include "app/session.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/system_services.h"
#include "engine/render/raster_disk_cache.h"
#include "game/hints/text_language.h"

namespace {

constexpr int kBadCommandLine = 2;
constexpr const char* kFirstScene = "MainMenu";

// Installed, the assets sit in ../share/latchkey/assets beside the binary; in a build tree
// they are the source tree's.
std::filesystem::path findAssetDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path installed =
            exe.parent_path().parent_path() / "share" / "latchkey" / "assets";
        if (std::filesystem::is_directory(installed / "scenes", ec)) return installed;
    }
    return LATCHKEY_ASSET_DIR;
}

struct DataFolder {
    std::optional<lk::TemporaryDataDir> temporary;
    std::filesystem::path path;
};

// Scripted runs never touch the player's store unless told to; the game uses the player's.
std::optional<DataFolder> dataFolderFor(const lk::Options& options, std::string& error) {
    DataFolder folder;
    if (options.dataDir) {
        folder.path = *options.dataDir;
    } else if (options.script || options.monkeyEvents) {
        folder.temporary = lk::TemporaryDataDir::create(&error);
        if (!folder.temporary) return std::nullopt;
        folder.path = folder.temporary->path();
    } else {
        std::optional<std::filesystem::path> home = lk::resolveDataDirFromEnvironment({});
        if (!home) {
            error = "no folder for saved progress: set HOME or XDG_DATA_HOME, or pass --data-dir";
            return std::nullopt;
        }
        folder.path = *home;
    }
    return folder;
}

// Ends a run that opened a session. Every preference write is committed as it is made, so the
// teardown (waiting for music workers, draining the sound card, closing the window) saves
// nothing: the process ends at once, leaving only the scripted run's own folder to remove.
// Sanitizer builds tear down in order, so that leaks stay checked.
int endRun(std::unique_ptr<lk::Session>& session, std::optional<DataFolder>& folder, int code) {
#if LATCHKEY_ORDERLY_EXIT
    (void)folder;
    session.reset();
    return code;
#else
    (void)session;
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    if (folder) folder->temporary.reset();
    std::_Exit(code);
#endif
}

lk::SessionConfig configFor(const lk::Options& options, const DataFolder& folder) {
    lk::SessionConfig config;
    config.headless = options.headless;
    config.scripted = options.script.has_value() || options.monkeyEvents.has_value();
    config.assetDir = findAssetDir();
    config.dataDir = folder.path;
    if (options.language) config.language = lk::languageFromLocale(*options.language);
    config.seed = options.seed;
    config.ads = (options.script || options.monkeyEvents) ? options.ads : !options.noAds;
    config.recording = options.record.has_value();
    config.renderer = options.renderer;
    // Only the game as played keeps rasters between runs; scripted and headless runs (the
    // tests among them) start from nothing every time.
    if (!config.headless && !config.scripted) config.rasterCache = lk::defaultRasterCacheFolder();
    return config;
}

int runScript(const lk::Options& options) {
    const std::string fileName = options.script->string();
    lk::script::ParseResult parsed = lk::script::readPlayScript(*options.script);
    if (auto* error = std::get_if<lk::script::ParseError>(&parsed)) {
        std::cerr << lk::script::formatMessage(fileName, error->line, error->message) << "\n";
        return static_cast<int>(lk::ScriptResult::ScriptError);
    }
    std::string error;
    std::optional<DataFolder> folder = dataFolderFor(options, error);
    if (!folder) {
        std::cerr << lk::script::formatMessage(fileName, 0, error) << "\n";
        return static_cast<int>(lk::ScriptResult::ScriptError);
    }
    std::unique_ptr<lk::Session> session = lk::Session::open(configFor(options, *folder), error);
    if (!session) {
        std::cerr << lk::script::formatMessage(fileName, 0, error) << "\n";
        return static_cast<int>(lk::ScriptResult::ScriptError);
    }
    auto& script = std::get<lk::script::ParsedScript>(parsed);
    if (options.scene) {
        lk::script::Command scene;
        scene.kind = lk::script::CommandKind::Scene;
        scene.name = *options.scene;
        script.commands.insert(script.commands.begin(), scene);
    }
    lk::ScriptRunner runner(*session, fileName);
    int result = static_cast<int>(runner.run(script));
    return endRun(session, folder, result);
}

int runMonkey(const lk::Options& options) {
    lk::MonkeySettings settings;
    settings.seed = options.seed;
    settings.eventsPerScene = *options.monkeyEvents;
    settings.secondsPerScene = options.monkeySeconds;
    settings.replayFile = options.replay;
    settings.ads = options.ads;
    settings.buildScenes = lk::sceneNamesIn(findAssetDir());
    settings.scenes =
        options.scene ? std::vector<std::string>{*options.scene} : settings.buildScenes;
    std::string error;
    std::optional<DataFolder> folder = dataFolderFor(options, error);
    std::unique_ptr<lk::Session> session =
        folder ? lk::Session::open(configFor(options, *folder), error) : nullptr;
    if (!session) {
        std::cerr << "latchkey: " << lk::script::escapeControlBytes(error) << "\n";
        return static_cast<int>(lk::MonkeyResult::BadSetup);
    }
    int result = static_cast<int>(lk::playMonkey(*session, settings));
    return endRun(session, folder, result);
}

// The state a recorded play starts from, read before its first frame.
lk::RecordingStart recordingStart(lk::Session& session, const lk::Options& options,
                                  const std::string& scene) {
    lk::RecordingStart start;
    session.world().makeCurrent();
    // The language the texts are in, which a stored choice may have decided.
    start.language = lk::chosenTextLanguage();
    start.seed = options.seed;
    start.ads = !options.noAds;
    start.preferences = session.preferences().allInts();
    start.scene = scene;
    return start;
}

// Holds a recording's input until the first scene has loaded and run one whole frame, the
// frames a replay's `scene` command runs; returns those frames once they are over.
class FirstSceneWatch {
public:
    explicit FirstSceneWatch(lk::World& world) : world_(world), loads_(world.sceneLoadCount()) {}

    std::optional<long long> afterFrame(long long frame) {
        if (done_) return std::nullopt;
        if (loadedIn_ == 0 && world_.sceneLoadCount() != loads_) loadedIn_ = frame;
        if ((loadedIn_ != 0 && frame > loadedIn_) || frame >= kSceneFrameLimit) {
            done_ = true;
            return frame;
        }
        return std::nullopt;
    }

private:
    static constexpr long long kSceneFrameLimit = 10;
    lk::World& world_;
    long long loads_;
    // The frame the scene loaded in; 0 until it has (frames count from 1).
    long long loadedIn_ = 0;
    bool done_ = false;
};

int runGame(const lk::Options& options) {
    std::string error;
    std::optional<DataFolder> folder = dataFolderFor(options, error);
    std::unique_ptr<lk::Session> session =
        folder ? lk::Session::open(configFor(options, *folder), error) : nullptr;
    if (!session) {
        std::cerr << "latchkey: " << lk::script::escapeControlBytes(error) << "\n";
        return 1;
    }
    const std::string first = options.scene.value_or(kFirstScene);
    lk::RecordingInputSource* recording = session->recording();
    std::optional<lk::RecordingStart> start;
    if (recording) {
        start = recordingStart(*session, options, first);
        recording->setHeld(true);
    }
    if (!session->requestScene(first)) {
        std::cerr << "latchkey: the scene \"" << first << "\" is not part of this build\n";
        return 1;
    }
    FirstSceneWatch watch(session->world());
    using Clock = std::chrono::steady_clock;
    // A recorded play steps exactly 1/60 s a frame, paced to the clock, so that it replays; a
    // window without vsync keeps to the same pace.
    const auto frameLength =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    Clock::time_point last = Clock::now();
    Clock::time_point due = last;
    while (!session->windowClosed()) {
        Clock::time_point now = Clock::now();
        if (!session->windowActive()) {
            // Minimised or in the background: no frames, no sound, and no jump in game time
            // when the player comes back.
            session->idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            last = Clock::now();
            due = last;
            continue;
        }
        if (!recording) {
            session->frame(std::chrono::duration<double>(now - last).count());
            last = now;
            // A present that does not wait for the display would draw as fast as the processor
            // allows: the frames keep to 60 a second instead.
            if (!session->presentWaitsForDisplay()) {
                due = std::max(due + frameLength, Clock::now() - frameLength);
                std::this_thread::sleep_until(due);
            }
            continue;
        }
        session->frame(1.0 / 60.0);
        if (std::optional<long long> frames = watch.afterFrame(recording->frames())) {
            start->sceneFrames = *frames;
            recording->setHeld(false);
        }
        due += frameLength;
        now = Clock::now();
        // Far behind (a slow frame, a debugger) the pace starts again rather than racing.
        if (now - due > std::chrono::milliseconds(250)) due = now;
        std::this_thread::sleep_until(due);
    }
    if (recording) {
        std::string text = lk::recordedPlayScript(*start, recording->steps(), recording->frames());
        if (!lk::writeRecordedPlay(*options.record, text, error)) {
            std::cerr << "latchkey: " << lk::script::escapeControlBytes(error) << "\n";
            return endRun(session, folder, 1);
        }
    }
    return endRun(session, folder, 0);
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = lk::parseCommandLine(argc, argv);
    if (auto* error = std::get_if<lk::CommandLineError>(&parsed)) {
        std::cerr << "latchkey: " << lk::script::escapeControlBytes(error->message) << "\n\n"
                  << lk::usageText();
        return kBadCommandLine;
    }
    const lk::Options& options = std::get<lk::Options>(parsed);
    if (options.help) {
        std::cout << lk::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "latchkey " << LATCHKEY_VERSION << "\n";
        return 0;
    }
    if (options.monkeyEvents) return runMonkey(options);
    return options.script ? runScript(options) : runGame(options);
}
