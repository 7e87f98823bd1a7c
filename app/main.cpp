// The latchkey binary: the desktop game, or a play script run headless.
#include <cstdio>
#include <iostream>

#include "app/command_line.h"
#include "app/runner/script_runner.h"
#include "app/session.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/system_services.h"

namespace {

constexpr int kBadCommandLine = 2;

int runScript(const lk::Options& options) {
    const std::string fileName = options.script->string();
    lk::script::ParseResult parsed = lk::script::readPlayScript(*options.script);
    if (auto* error = std::get_if<lk::script::ParseError>(&parsed)) {
        std::cerr << lk::script::formatMessage(fileName, error->line, error->message) << "\n";
        return static_cast<int>(lk::ScriptResult::ScriptError);
    }

    // A scripted run never touches the player's store unless told to.
    std::optional<lk::TemporaryDataDir> temporary;
    std::filesystem::path dataDir;
    if (options.dataDir) {
        dataDir = *options.dataDir;
    } else {
        std::string error;
        temporary = lk::TemporaryDataDir::create(&error);
        if (!temporary) {
            std::cerr << fileName << ":0: cannot make a temporary data folder: " << error << "\n";
            return static_cast<int>(lk::ScriptResult::ScriptError);
        }
        dataDir = temporary->path();
    }

    lk::SessionConfig config;
    config.headless = true;
    config.assetDir = LATCHKEY_ASSET_DIR;
    config.dataDir = dataDir;
    config.language = lk::languageFromLocale(options.language.value_or("en"));
    config.seed = options.seed;
    config.ads = options.ads;
    std::string error;
    std::unique_ptr<lk::Session> session = lk::Session::open(config, error);
    if (!session) {
        std::cerr << fileName << ":0: " << error << "\n";
        return static_cast<int>(lk::ScriptResult::ScriptError);
    }

    auto& script = std::get<lk::script::ParsedScript>(parsed);
    if (options.scene) {
        lk::script::Command scene;
        scene.kind = lk::script::CommandKind::Scene;
        scene.line = 0;
        scene.name = *options.scene;
        script.commands.insert(script.commands.begin(), scene);
    }
    lk::ScriptRunner runner(*session, fileName);
    return static_cast<int>(runner.run(script));
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = lk::parseCommandLine(argc, argv);
    if (auto* error = std::get_if<lk::CommandLineError>(&parsed)) {
        std::cerr << "latchkey: " << error->message << "\n\n" << lk::usageText();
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
    if (options.script) {
        if (!options.headless) {
            std::cerr << "latchkey: the desktop window is not built yet; add --headless\n";
            return kBadCommandLine;
        }
        return runScript(options);
    }
    std::cerr << "latchkey: the desktop window is not built yet; try --headless --script FILE\n";
    return 1;
}
